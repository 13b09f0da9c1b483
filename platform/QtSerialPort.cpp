#include "QtSerialPort.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaMethod>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QtSerialPort::QtSerialPort(qint32 baud, QObject* parent) : SerialPort(parent), baud_(baud) {
    // Whatever the far end sends, memory stays flat: the port holds at most this much, and bytes
    // that come while nothing listens (a box open before a transfer) go as they come.
    port_.setReadBufferSize(ReadBufferBytes);
    // Looked up once: this runs for every byte that comes.
    static const QMetaMethod readyReadSignal = QMetaMethod::fromSignal(&SerialPort::readyRead);
    connect(&port_, &QSerialPort::readyRead, this, [this] {
        if (isSignalConnected(readyReadSignal))
            emit readyRead();
        else
            port_.readAll();
    });
    // A line that hangs up or fails keeps telling the port that it can be read (a read then gives
    // nothing or an error), so the port is closed at the first failure and the transfer told at
    // once: no loop of empty reads until a time limit notices.
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        const bool lineFailed =
            e == QSerialPort::ResourceError || e == QSerialPort::ReadError || e == QSerialPort::WriteError;
        if (lineFailed && port_.isOpen()) {
            error_ = port_.errorString();
            port_.close();
            emit failed();
        }
    });
}

QtSerialPort::~QtSerialPort() {
    close();
}

namespace {
// The port open when the program ends by exit(), past main's end and this port's destructor (Qt
// ends so when the display goes away). Its lock would stay behind and keep every other user off
// the line.
QtSerialPort* openAtExit = nullptr;
void closeAtExit() {
    if (openAtExit) openAtExit->close();
}
} // namespace

QString PermissionReason(const QString& path, bool denied, const DeviceGroup& group) {
    if (!denied) return QStringLiteral("%1 is in use by another program.").arg(path);
    if (group.readWrite && !group.name.isEmpty() && group.name != QLatin1String("root"))
        return QStringLiteral("Permission denied on %1. Members of the group \"%2\" may use it: "
                              "sudo usermod -aG %2 $USER, then log in again.")
            .arg(path, group.name);
    return QStringLiteral("Permission denied on %1. This user has no access to the device; an "
                          "administrator can grant it (a udev rule for the cable).")
        .arg(path);
}

QStringList PortLockFolders() {
    return {QStringLiteral("/var/lock"),
            QStringLiteral("/etc/locks"),
            QStringLiteral("/var/spool/locks"),
            QStringLiteral("/var/spool/uucp"),
            QStringLiteral("/tmp"),
            QStringLiteral("/var/tmp"),
            QStringLiteral("/var/lock/lockdev"),
            QStringLiteral("/run/lock"),
            QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
}

PortLock FindPortLock(const QString& device, const QStringList& folders) {
    // Named as Qt names it: the device without "/dev/", each "/" as "_".
    QString name = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : device;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const QString& folder : folders) {
        const QFileInfo where(folder);
        const QString lock = folder + QStringLiteral("/LCK..") + name;
        if (!where.isReadable()) continue;
        if (!QFile::exists(lock)) {
            if (where.isWritable()) return {PortLock::State::None, lock};
            continue;
        }
        QFile file(lock);
        bool number = false;
        const qint64 pid = file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toLongLong(&number) : 0;
        const bool ended = number && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
        return {ended ? PortLock::State::Left : PortLock::State::Held, lock};
    }
    return {};
}

namespace {
#ifdef Q_OS_UNIX
// Only a device that opens and says it is no terminal counts; anything unclear keeps Qt's reason.
bool IsNoTerminal(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool terminal = ::isatty(fd) == 1;
    ::close(fd);
    return !terminal;
}
#endif

// A user without a name (an account gone) by number.
QString ownerOf(const QString& file) {
    const QFileInfo info(file);
    return info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner();
}

QString reasonFor(QSerialPort::SerialPortError e, const QString& path, const QString& detail) {
    switch (e) {
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("There is no serial device %1.").arg(path);
    case QSerialPort::PermissionError: {
        const QFileInfo device(path);
        const bool denied = device.exists() && !device.isWritable();
        const bool groupReadWrite = device.permission(QFile::ReadGroup | QFile::WriteGroup);
        if (denied) return PermissionReason(path, true, {device.group(), groupReadWrite});
        // Qt tells three things alike as a lack of rights: a lock it could not take (its own
        // words), a device another program holds for itself (the system's "busy"), and a device
        // the system refuses otherwise (a file system without devices, a security policy).
        const bool lockRefused = detail == QSerialPort::tr("Permission error while locking the device") ||
                                 detail == QSerialPort::tr("Permission error while creating lock file");
        if (!lockRefused) {
            if (detail == QString::fromLocal8Bit(std::strerror(EBUSY)))
                return PermissionReason(path, false, {});
            return QStringLiteral("%1: %2").arg(path, detail);
        }
        const PortLock lock = FindPortLock(device.canonicalFilePath(), PortLockFolders());
        switch (lock.state) {
        case PortLock::State::Left:
            return QStringLiteral("%1 is free, but a program of the user %2 that has ended left its lock "
                                  "on it, %3, which only %2 or an administrator may remove.")
                .arg(path, ownerOf(lock.file), lock.file);
        case PortLock::State::None:
            return QStringLiteral("%1 is free, but the lock file that keeps other programs off it, %2, "
                                  "could not be made.")
                .arg(path, lock.file);
        case PortLock::State::NoFolder:
            return QStringLiteral("%1 is free, but no folder takes the lock file that keeps other programs "
                                  "off it.")
                .arg(path);
        case PortLock::State::Held:
            break;
        }
        return PermissionReason(path, false, {});
    }
    case QSerialPort::OpenError:
        return QStringLiteral("%1 is already open.").arg(path);
    default:
#ifdef Q_OS_UNIX
        // A device that is no terminal (/dev/null) refuses the line settings with the system's
        // words ("Inappropriate ioctl for device"); it is no serial line.
        if (IsNoTerminal(path)) return QStringLiteral("%1 is not a serial device.").arg(path);
#endif
        return QStringLiteral("%1: %2").arg(path, detail);
    }
}
// The longest a closing port waits for the bytes the system still holds to leave.
constexpr qint64 DrainLimitMs = 1000;
} // namespace

bool QtSerialPort::open(const QString& portText) {
    close();
    error_.clear();
    const QString path = PortDevicePath(portText);
    if (path.isEmpty()) {
        error_ = QStringLiteral("\"%1\" is not a port number or a device path.").arg(portText.trimmed());
        return false;
    }
#ifdef Q_OS_UNIX
    // A line is a character device. Anything else under the name (a file, a folder, a named pipe)
    // is said to be none, not refused for rights or settings that would not help.
    struct stat info {};
    const int found = ::stat(QFile::encodeName(path).constData(), &info);
    if (found == 0 && !S_ISCHR(info.st_mode)) {
        error_ = QStringLiteral("%1 is not a serial device.").arg(path);
        return false;
    }
    // A name that names nothing is told so before Qt tries it: Qt makes its lock file first, whose
    // name is longer still, and reports that failure for a long name as a port in use.
    if (found != 0 && (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)) {
        error_ = reasonFor(QSerialPort::DeviceNotFoundError, path, {});
        return false;
    }
    // A folder on the way that this user may not enter hides what is there: a matter of rights,
    // which Qt would tell as a port in use, and not of the device's own.
    if (found != 0 && errno == EACCES) {
        error_ =
            QStringLiteral("Permission denied on %1: this user may not enter a folder on its way.").arg(path);
        return false;
    }
#endif
    // Qt keeps two programs off one line by a lock named after the port: the device's own name,
    // so that a link to it (/dev/serial/by-id/...) finds the line in use as well.
    const QString device = QFileInfo(path).canonicalFilePath();
    port_.setPortName(device.isEmpty() ? path : device);
    port_.setBaudRate(baud_);
    port_.setParity(QSerialPort::NoParity);
    port_.setDataBits(QSerialPort::Data8);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        error_ = reasonFor(port_.error(), path, port_.errorString());
        return false;
    }
    // Settings applied again once open; a pseudo-terminal has no modem lines, so a refused DTR
    // alone is no failure.
    port_.setBaudRate(baud_);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setDataTerminalReady(true);
    port_.clearError();
    static const bool closedAtExit = std::atexit(closeAtExit) == 0;
    if (closedAtExit) openAtExit = this;
    return true;
}

void QtSerialPort::close() {
    if (openAtExit == this) openAtExit = nullptr;
    if (!port_.isOpen()) return;
    // Bytes written just before the end (the second half of a row that was answered early) go
    // out on the line; Qt's close alone would drop them. Closing also gives the port back its
    // former settings at once, which would garble what the system still sends at 300 baud: it
    // waits until those bytes have left, a second at most (a half row takes 267 ms).
    port_.flush();
#ifdef Q_OS_UNIX
    QElapsedTimer waited;
    waited.start();
    int queued = 0;
    while (waited.elapsed() < DrainLimitMs && ::ioctl(port_.handle(), TIOCOUTQ, &queued) == 0 && queued > 0)
        QThread::msleep(10);
#endif
    port_.close();
}

bool QtSerialPort::isOpen() const {
    return port_.isOpen();
}

// A port that closed itself on a failure takes no more calls; the transfer has been told.
void QtSerialPort::write(const QByteArray& bytes) {
    if (port_.isOpen()) port_.write(bytes);
}

qint64 QtSerialPort::bytesAvailable() const {
    return port_.bytesAvailable();
}

QByteArray QtSerialPort::readAll() {
    return port_.isOpen() ? port_.readAll() : QByteArray();
}

void QtSerialPort::discardInput() {
    if (!port_.isOpen()) return;
    port_.clear(QSerialPort::Input);
    port_.readAll();
}
