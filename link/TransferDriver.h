#pragma once
#include "LinkEngine.h"
#include "LinkTimer.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class SerialPort;

// Runs a LinkEngine on a real port and one timer: bytes are handed over as the port announces
// them, the timer fires once per arming, and the program sleeps in between. Nothing here waits in
// a loop of its own, so the windows stay live for the whole transfer.
class TransferDriver : public QObject {
    Q_OBJECT
  public:
    struct Events {
        std::function<void()> accepted;
        std::function<void(int)> progress;
        std::function<void()> rowsDone;
        // The transfer is over; received holds the bytes of a complete receive.
        std::function<void(LinkResult, const MemoryImage::Bytes& received)> finished;
    };

    // The timer defaults to a real single-shot one.
    TransferDriver(SerialPort& port, LinkEngine engine, Events events,
                   std::unique_ptr<LinkTimer> timer = nullptr, QObject* parent = nullptr);
    ~TransferDriver() override;

    void start();
    // Ends the transfer without any event: nothing more is written or read.
    void abort();
    bool running() const { return started_ && !engine_.finished() && !aborted_; }
    // While held, the line goes on but the end of the transfer waits: its result, and the boxes
    // that tell it, come when the last hold is released, and never after an abort. A question
    // about quitting is open then, and a second box must not open over it.
    void hold();
    void release();
    const LinkEngine& engine() const { return engine_; }

  private:
    void onReadyRead();
    void run(const LinkActions& actions);

    SerialPort& port_;
    LinkEngine engine_;
    Events events_;
    std::unique_ptr<LinkTimer> timer_;
    bool started_ = false;
    bool aborted_ = false;
    int holds_ = 0;
    std::optional<LinkResult> heldResult_;
};

// Holds a transfer's end back for as long as it lives; a transfer that is gone or none is fine.
class TransferHold {
  public:
    explicit TransferHold(TransferDriver* driver) : driver_(driver) {
        if (driver_) driver_->hold();
    }
    ~TransferHold() {
        if (driver_) driver_->release();
    }
    TransferHold(const TransferHold&) = delete;
    TransferHold& operator=(const TransferHold&) = delete;

  private:
    QPointer<TransferDriver> driver_;
};
