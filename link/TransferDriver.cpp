/*
 * Runs one LinkEngine transfer on a serial port. The timer's expiry, the port's readyRead and the
 * port's failure signal each become an engine call, and run carries out the returned actions in
 * order. Until start is called, and once the engine has finished or abort was called, no signal
 * reaches the engine. While holds are taken, the finished event is stored and the last release
 * delivers it.
 */
#include "TransferDriver.h"

#include "SerialPort.h"

TransferDriver::TransferDriver(SerialPort& port, LinkEngine engine, Events events,
                               std::unique_ptr<LinkTimer> timer, QObject* parent)
    : QObject(parent), port_(port), engine_(std::move(engine)), events_(std::move(events)),
      timer_(timer ? std::move(timer) : std::make_unique<QtLinkTimer>()) {
    // running() guards each signal, so a late expiry or failure after the end does nothing.
    connect(timer_.get(), &LinkTimer::expired, this, [this] {
        if (running()) run(engine_.timedOut());
    });
    connect(&port_, &SerialPort::readyRead, this, &TransferDriver::onReadyRead);
    connect(&port_, &SerialPort::failed, this, [this] {
        if (running()) run(engine_.portFailed());
    });
}

TransferDriver::~TransferDriver() {
    timer_->stop();
}

void TransferDriver::start() {
    // A second call to start does nothing, so the handshake is never sent twice.
    if (started_) return;
    started_ = true;
    run(engine_.start());
    // The line may have failed while the cable prompt was open: the port closed itself then.
    if (running() && !port_.isOpen()) run(engine_.portFailed());
    // Bytes may have come between the discard and now.
    if (running() && port_.bytesAvailable() > 0) onReadyRead();
}

void TransferDriver::abort() {
    // The port is left open and the timer stopped; run drops any remaining actions, and release
    // never reports a held result after this.
    aborted_ = true;
    timer_->stop();
}

void TransferDriver::hold() {
    ++holds_;
}

void TransferDriver::release() {
    // A release without a matching hold is ignored; the result goes out only when the count
    // reaches zero and a result was held.
    if (holds_ > 0) --holds_;
    if (holds_ > 0 || !heldResult_) return;
    const LinkResult result = *heldResult_;
    heldResult_.reset();
    if (!aborted_ && events_.finished) events_.finished(result, engine_.received());
}

void TransferDriver::onReadyRead() {
    if (!running()) return;
    const QByteArray bytes = port_.readAll();
    // Everything that was waiting goes in together; the engine takes it one byte at a time.
    run(engine_.bytesArrived(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
}

void TransferDriver::run(const LinkActions& actions) {
    for (const LinkAction& a : actions) {
        // This is checked before each action, so an abort made while the loop runs, from an event
        // callback for example, drops every later action.
        if (aborted_) return;
        switch (a.kind) {
        case LinkAction::Kind::Discard:
            port_.discardInput();
            break;
        case LinkAction::Kind::Write:
            port_.write(QByteArray(reinterpret_cast<const char*>(a.bytes.data()),
                                   static_cast<qsizetype>(a.bytes.size())));
            break;
        case LinkAction::Kind::StartTimeOut:
            timer_->start(a.value);
            break;
        case LinkAction::Kind::Progress:
            if (events_.progress) events_.progress(a.value);
            break;
        case LinkAction::Kind::Accepted:
            if (events_.accepted) events_.accepted();
            break;
        case LinkAction::Kind::RowsDone:
            if (events_.rowsDone) events_.rowsDone();
            break;
        case LinkAction::Kind::Finished:
            timer_->stop();
            // A held result waits in heldResult_ for release; engine_.received() is read again at
            // delivery.
            if (holds_ > 0)
                heldResult_ = a.result;
            else if (events_.finished)
                events_.finished(a.result, engine_.received());
            break;
        }
    }
}
