#pragma once
#include "SerialPort.h"

#include <QSerialPort>

class QtSerialPort : public SerialPort {
    Q_OBJECT
  public:
    // The most the port keeps of what has come and not been read: far more than a transfer waits for.
    static constexpr qint64 ReadBufferBytes = 4096;

    // `baud` is the line's speed: the protocol's fact, set on every opening with 8 data bits, no
    // parity and 1 stop bit.
    explicit QtSerialPort(qint32 baud, QObject* parent = nullptr);
    ~QtSerialPort() override;

    bool open(const QString& portText) override;
    void close() override;
    bool isOpen() const override;
    QString lastError() const override { return error_; }

    void write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override;
    QByteArray readAll() override;
    void discardInput() override;

  private:
    QSerialPort port_;
    qint32 baud_;
    QString error_;
};

// Who may use a device besides its owner: its group, and whether that group may read and write it.
struct DeviceGroup {
    QString name;
    bool readWrite = false;
};

// The reason shown when a port refuses to open for want of rights (denied) or because another
// program holds it. Joining the device's group is offered only where that group may read and write
// the device and is not root; otherwise the user learns that an administrator can grant access.
QString PermissionReason(const QString& path, bool denied, const DeviceGroup& group);

// The folders where Qt keeps the locks of serial lines, in the order it tries them.
QStringList PortLockFolders();
// The lock file that keeps programs off `device`, as Qt keeps it: named after the device, in the
// first of `folders` that holds one or may take one. Left: the program that made it has ended (a
// tool killed mid-transfer leaves it, and only its user may remove it). None: there is none, so a
// refusal came from making it (a full disk). NoFolder: no folder may take one.
struct PortLock {
    enum class State { NoFolder, None, Held, Left };
    State state = State::NoFolder;
    QString file;
};
PortLock FindPortLock(const QString& device, const QStringList& folders);
