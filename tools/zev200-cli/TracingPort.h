#pragma once
#include "SerialPort.h"

#include <QElapsedTimer>

#include <functional>

// A serial port that passes everything to another one and tells each byte written and read, with
// the time since the port was made: the --trace of the transfers. Times of written bytes are
// when they were queued, not when the line carried them.
class TracingPort : public SerialPort {
    Q_OBJECT
  public:
    using Sink = std::function<void(const QString& line)>;
    TracingPort(SerialPort& inner, Sink sink, QObject* parent = nullptr);

    bool open(const QString& portText) override;
    void close() override;
    bool isOpen() const override { return inner_.isOpen(); }
    QString lastError() const override { return inner_.lastError(); }

    void write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override { return inner_.bytesAvailable(); }
    QByteArray readAll() override;
    void discardInput() override;

  private:
    void tell(const char* what, const QByteArray& bytes);
    QString stamp() const; // milliseconds since the port was made, to the microsecond

    SerialPort& inner_;
    Sink sink_;
    QElapsedTimer clock_;
};
