/*
 * Stands between a transfer and the real port: every call is passed on to the inner port, and each
 * byte written or read becomes its own line to the sink, stamped with the time since construction.
 * Opening, closing and discarding input are told as lines too.
 */
#include "TracingPort.h"

#include "Hexdump.h"

TracingPort::TracingPort(SerialPort& inner, Sink sink, QObject* parent)
    : SerialPort(parent), inner_(inner), sink_(std::move(sink)) {
    clock_.start();
    // The driver connects to this port, so the inner port's signals are passed on as this port's
    // own.
    connect(&inner_, &SerialPort::readyRead, this, &SerialPort::readyRead);
    connect(&inner_, &SerialPort::failed, this, &SerialPort::failed);
}

bool TracingPort::open(const QString& portText) {
    const bool ok = inner_.open(portText);
    // Gives "open 3" on success, or "open 3 failed: " with the inner port's error when it fails.
    sink_(QStringLiteral("%1  open %2%3")
              .arg(stamp())
              .arg(portText, ok ? QString() : QStringLiteral(" failed: ") + inner_.lastError()));
    return ok;
}

void TracingPort::close() {
    if (inner_.isOpen()) sink_(stamp() + QStringLiteral("  close"));
    inner_.close();
}

void TracingPort::write(const QByteArray& bytes) {
    tell("out", bytes);
    inner_.write(bytes);
}

QByteArray TracingPort::readAll() {
    const QByteArray bytes = inner_.readAll();
    tell("in ", bytes);
    return bytes;
}

void TracingPort::discardInput() {
    const qint64 waiting = inner_.bytesAvailable();
    inner_.discardInput();
    sink_(QStringLiteral("%1  discard %2 byte(s) waiting").arg(stamp()).arg(waiting));
}

QString TracingPort::stamp() const {
    // 1234567 ns elapsed gives 1.234567, padded to width 10 with three decimals: "     1.235 ms".
    return QStringLiteral("%1 ms").arg(static_cast<double>(clock_.nsecsElapsed()) / 1e6, 10, 'f', 3);
}

void TracingPort::tell(const char* what, const QByteArray& bytes) {
    // A single stamp serves every byte of one call, so a read of five bytes gives five lines with
    // the same time; "in " is padded to line up with "out".
    const QString time = stamp();
    for (const char b : bytes) {
        const QString hex = QString::fromStdString(ByteToHex(static_cast<std::uint8_t>(b)));
        sink_(QStringLiteral("%1  %2 %3").arg(time, QLatin1String(what), hex));
    }
}
