#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

// The programming cable's port. Opening configures 300 baud, no parity, 8 data bits, 1 stop
// bit, DTR on and no flow control of any kind (image bytes may be XON and XOFF).
class SerialPort : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~SerialPort() override = default;

    // portText is the stored port: "1".."8" or a device path. False on any failure, with a
    // reason that a user can act on in lastError().
    virtual bool open(const QString& portText) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString lastError() const = 0;

    virtual void write(const QByteArray& bytes) = 0;
    virtual qint64 bytesAvailable() const = 0;
    // Takes everything that has arrived; the link consumes it one byte at a time.
    virtual QByteArray readAll() = 0;
    virtual void discardInput() = 0;

  signals:
    void readyRead();
    // The device went away or failed while open (a cable pulled out of a USB adapter).
    void failed();
};

// "1".."8" name /dev/ttyS0../dev/ttyS7 (other whole numbers n up to 256, /dev/ttyS<n-1>); a text that
// starts with "/" is a device path. Anything else maps to an empty text: no such port.
QString PortDevicePath(const QString& portText);

// The ports offered by number: 1 to 8.
constexpr int NumberedPorts = 8;
// A port as one is chosen: a number 1 to NumberedPorts or a device path, blanks around it aside.
bool IsChosenPort(const QString& portText);
