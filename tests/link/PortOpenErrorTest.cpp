// Why a port would not open, in words a dealer can act on.
#include "LinkProtocol.h"
#include "QtSerialPort.h"
#include "RawPty.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST(PortOpenError, ReasonsName) {
    QtSerialPort port(LineBaud);
    EXPECT_FALSE(port.open(QStringLiteral("/dev/no-such-serial-device")));
    EXPECT_EQ(port.lastError(), QStringLiteral("There is no serial device /dev/no-such-serial-device."));
    EXPECT_FALSE(port.open(QStringLiteral("COM1")));
    EXPECT_EQ(port.lastError(), QStringLiteral("\"COM1\" is not a port number or a device path."));
    // Names longer than the system takes (a whole name, one part of it), or a name longer than Qt's
    // lock file can carry, were told "in use".
    for (const QString& name :
         {QStringLiteral("/dev/") + QString(300, QLatin1Char('x')),
          QStringLiteral("/dev/") + QString(252, QLatin1Char('x')), QStringLiteral("/etc/hostname/ttyS0"),
          QStringLiteral("/dev/") + QStringLiteral("d/").repeated(2100) + QStringLiteral("x")}) {
        EXPECT_FALSE(port.open(name));
        EXPECT_EQ(port.lastError(), QStringLiteral("There is no serial device %1.").arg(name));
    }
}

// A name that holds something other than a device: a file a user may read (but not write) was
// told "Permission denied ... an administrator can grant it (a udev rule for the cable)".
TEST(PortOpenError, SomethingElseThanADeviceIsNoSerialDevice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    const QString readOnly = dir.filePath(QStringLiteral("passwd"));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    for (const QString& name : {file, readOnly}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text\n");
    }
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A device that is no terminal was told in the system's words ("Inappropriate ioctl for device").
    for (const QString& name : {file, readOnly, pipe, dir.path(), QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(name.toStdString());
        QtSerialPort port(LineBaud);
        EXPECT_FALSE(port.open(name));
        EXPECT_EQ(port.lastError().toStdString(),
                  (name + QStringLiteral(" is not a serial device.")).toStdString());
        EXPECT_FALSE(port.isOpen());
    }
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("text\n")) << "the file is left as it was";
}

TEST(PortOpenError, GroupIsNamedOnlyWhereJoiningItHelps) {
    const QString noAccess =
        QStringLiteral("Permission denied on %1. This user has no access to the device; an "
                       "administrator can grant it (a udev rule for the cable).");
    const struct {
        const char* what;
        const char* path;
        DeviceGroup group;
        QString reason;
    } cases[] = {
        {"a group that may read and write",
         "/dev/ttyUSB0",
         {"dialout", true},
         QStringLiteral("Permission denied on /dev/ttyUSB0. Members of the group \"dialout\" may use it: "
                        "sudo usermod -aG dialout $USER, then log in again.")},
        {"another such group",
         "/dev/ttyS1",
         {"uucp", true},
         QStringLiteral("Permission denied on /dev/ttyS1. Members of the group \"uucp\" may use it: "
                        "sudo usermod -aG uucp $USER, then log in again.")},
        {"root, even with read and write", "/dev/ttyACM0", {"root", true}, noAccess.arg("/dev/ttyACM0")},
        {"a group that may only read", "/dev/ttyUSB1", {"dialout", false}, noAccess.arg("/dev/ttyUSB1")},
        {"no group known", "/dev/ttyUSB2", {"", true}, noAccess.arg("/dev/ttyUSB2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PermissionReason(QString::fromLatin1(c.path), true, c.group), c.reason);
    }
    EXPECT_EQ(PermissionReason("/dev/ttyUSB0", false, {"dialout", true}),
              QStringLiteral("/dev/ttyUSB0 is in use by another program."));
}

TEST(PortOpenError, PortHeldByAnotherProgram) {
    const RawPty pty;
    const QString& path = pty.path;
    ASSERT_FALSE(path.isEmpty());
    QtSerialPort first(LineBaud), second(LineBaud);
    ASSERT_TRUE(first.open(path)) << first.lastError().toStdString();
    EXPECT_FALSE(second.open(path));
    EXPECT_EQ(second.lastError(), path + QStringLiteral(" is in use by another program."));
    first.close();
    EXPECT_TRUE(second.open(path)) << "free again once the other lets go";
    second.close();
}

// The lock that keeps two programs off one line goes by the device, not by the name it was
// reached by: a link such as /dev/serial/by-id/... names the same line as /dev/ttyUSB0.
TEST(PortOpenError, ALinkToAPortInUseFindsItInUse) {
    const RawPty pty;
    ASSERT_FALSE(pty.path.isEmpty());
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("cable"));
    ASSERT_TRUE(QFile::link(pty.path, link));
    QtSerialPort first(LineBaud), second(LineBaud);
    ASSERT_TRUE(first.open(pty.path)) << first.lastError().toStdString();
    EXPECT_FALSE(second.open(link));
    EXPECT_EQ(second.lastError(), link + QStringLiteral(" is in use by another program."));
    first.close();
    ASSERT_TRUE(second.open(link)) << second.lastError().toStdString();
    EXPECT_FALSE(first.open(pty.path)) << "and the other way round";
    second.close();
}

// The line's lock is found as Qt keeps it, in the first of its folders that holds one or may take
// one: left by a program that has ended (killed mid-transfer), held by one that runs, or none.
TEST(PortOpenError, TheLinesLockIsFoundAsQtKeepsIt) {
    QTemporaryDir first, second;
    const QString lock = second.filePath(QStringLiteral("LCK..pts_77"));
    // The number of a program that has ended (and that no other has taken in this short while).
    QProcess ended;
    ended.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
    ASSERT_TRUE(ended.waitForStarted(5000));
    const qint64 gone = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(5000));
    ASSERT_GT(gone, 0);
    using State = PortLock::State;
    struct Case {
        const char* what;
        QByteArray content; // empty: no lock file
        State state;
    };
    const std::vector<Case> cases{
        {"no lock", {}, State::None},
        {"its program has ended", QByteArray::number(gone) + "\nzev200-cli\nhost\n", State::Left},
        {"its program runs", QByteArray::number(::getpid()) + "\nzev200\nhost\n", State::Held},
        {"no number in it: not to be taken for left", "garbage\n", State::Held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(lock);
        if (!c.content.isEmpty()) {
            QFile f(lock);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        const PortLock found = FindPortLock(QStringLiteral("/dev/pts/77"),
                                            {QStringLiteral("/nonexistent-lock-folder"), second.path()});
        EXPECT_EQ(found.state, c.state);
        EXPECT_EQ(found.file, lock);
        // A folder before it that may take a lock but holds none is where Qt would make it.
        const PortLock before = FindPortLock(QStringLiteral("/dev/pts/77"), {first.path(), second.path()});
        EXPECT_EQ(before.state, State::None);
        EXPECT_EQ(before.file, first.filePath(QStringLiteral("LCK..pts_77")));
    }
    EXPECT_EQ(
        FindPortLock(QStringLiteral("/dev/ttyUSB0"), {QStringLiteral("/nonexistent-lock-folder")}).state,
        State::NoFolder);
}
