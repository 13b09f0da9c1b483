// The one-copy rule: in this process with lock files of its own, and with real copies of the
// program.
#include "SingleInstance.h"
#include "FileHandOver.h"
#include "RawPty.h"
#include "StartUp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <pwd.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {
// A process id that no process has: one of a process that has just ended.
qint64 deadProcessId() {
    QProcess p;
    p.start(QStringLiteral("/bin/true"));
    if (!p.waitForStarted()) return 0;
    const qint64 id = p.processId();
    p.waitForFinished();
    return id;
}

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZEV200.lock"));
    {
        SingleInstance first(path);
        ASSERT_TRUE(first.acquired());
        SingleInstance second(path);
        EXPECT_FALSE(second.acquired());
        EXPECT_TRUE(first.acquired());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    SingleInstance third(path);
    EXPECT_TRUE(third.acquired());
}

TEST(SingleInstance, LockOfADeadProcessDoesNotBlock) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZEV200.lock"));
    // A lock file as a live copy writes it, then given the id of a process that has gone.
    QByteArray contents;
    {
        SingleInstance model(dir.filePath(QStringLiteral("model.lock")));
        ASSERT_TRUE(model.acquired());
        QFile f(dir.filePath(QStringLiteral("model.lock")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        contents = f.readAll();
    }
    QList<QByteArray> lines = contents.split('\n');
    ASSERT_EQ(lines[0], QByteArray::number(QCoreApplication::applicationPid()));
    const qint64 dead = deadProcessId();
    ASSERT_NE(dead, 0);
    lines[0] = QByteArray::number(dead);
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(lines.join('\n'));
    stale.close();
    // Old as well: a lock is stale for its dead process, not for its age.
    SingleInstance next(path);
    EXPECT_TRUE(next.acquired());
}

TEST(SingleInstance, OldLockOfALiveProcessStillBlocks) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZEV200.lock"));
    SingleInstance first(path);
    ASSERT_TRUE(first.acquired());
    // As if the first copy had run for a day.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    f.close();
    SingleInstance second(path);
    EXPECT_FALSE(second.acquired());
}

TEST(SingleInstance, OnlyALiveCopyKeepsTheNextOneOut) {
    // Lock files no running copy holds, and folders where none can be made: the copy starts.
    struct Case {
        const char* what;
        std::function<QString(QTemporaryDir&)> make; // gives the lock path
        bool replaced;                               // the copy holds a fresh lock afterwards
    };
    auto garbled = [](const QByteArray& contents) {
        return [contents](QTemporaryDir& d) {
            QFile f(d.filePath(QStringLiteral("ZEV200.lock")));
            if (f.open(QIODevice::WriteOnly)) f.write(contents);
            return f.fileName();
        };
    };
    std::vector<Case> cases{
        {"an empty lock file", garbled(QByteArray()), true},
        {"a garbled lock file", garbled(QByteArray("\xff\xfe not a process\n\n")), true},
        {"a folder that cannot be made",
         [](QTemporaryDir& d) {
             QFile f(d.filePath(QStringLiteral("plain")));
             if (f.open(QIODevice::WriteOnly)) f.write("x");
             return d.filePath(QStringLiteral("plain/ZEV200.lock"));
         },
         false},
        // Reading a named pipe would wait for a writer that never comes.
        {"a named pipe",
         [](QTemporaryDir& d) {
             const QString path = d.filePath(QStringLiteral("ZEV200.lock"));
             ::mkfifo(QFile::encodeName(path).constData(), 0600);
             return path;
         },
         false},
    };
    if (::geteuid() != 0) // rights do not hold back the superuser
        cases.push_back({"a read-only folder",
                         [](QTemporaryDir& d) {
                             QFile::setPermissions(d.path(), QFile::ReadOwner | QFile::ExeOwner);
                             return d.filePath(QStringLiteral("ZEV200.lock"));
                         },
                         false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = c.make(dir);
        {
            SingleInstance copy(path);
            EXPECT_TRUE(copy.acquired());
            EXPECT_EQ(LiveCopyHoldsLock(path), c.replaced);
            if (c.replaced) {
                SingleInstance next(path);
                EXPECT_FALSE(next.acquired()) << "the replaced lock keeps the rule working";
            }
        }
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// Copies started together (a file manager opens several files at once): whatever the timing,
// exactly one of them takes the lock, also where an empty lock file was left behind.
TEST(SingleInstance, CopiesStartedTogetherLeaveOneHolder) {
    for (int round = 0; round < 100; ++round) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ZEV200.lock"));
        if (round % 2 == 1) {
            QFile left(path);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly)); // empty: left by no copy
        }
        constexpr int copies = 4;
        std::vector<std::unique_ptr<SingleInstance>> held(copies);
        std::vector<std::thread> starts;
        std::atomic<int> ready{0};
        for (int i = 0; i < copies; ++i)
            starts.emplace_back([&, i] {
                ++ready;
                while (ready < copies) {
                }
                held[static_cast<std::size_t>(i)] = std::make_unique<SingleInstance>(path);
            });
        for (std::thread& t : starts) t.join();
        int acquired = 0;
        for (const auto& h : held) acquired += h->acquired() ? 1 : 0;
        ASSERT_EQ(acquired, 1) << "round " << round;
    }
}

// A copy that took the lock a moment ago listens only once its windows are made: a request sent
// in that moment is tried again until it arrives.
TEST(FileHandOver, ACopyThatListensAMomentLaterGetsTheRequest) {
    QTemporaryDir dir;
    const QString socketPath = HandOverSocketPath(dir.filePath(QStringLiteral("ZEV200.lock")));
    const QByteArray request("/x/A.ZE2\0token-7\0", 17);
    QByteArray got;
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QLocalServer server;
        if (!server.listen(socketPath) || !server.waitForNewConnection(3000)) return;
        QLocalSocket* socket = server.nextPendingConnection();
        while (socket->bytesAvailable() < request.size() && socket->waitForReadyRead(3000)) {
        }
        got = socket->readAll();
    });
    EXPECT_TRUE(HandOverFile(socketPath, {QStringLiteral("/x/A.ZE2"), QStringLiteral("token-7")}, 1000));
    late.join();
    EXPECT_EQ(got, request);
}

// The running copy's end of the hand-over, in a folder of its own: what it was asked, as file and
// token.
struct RunningCopysEnd {
    RunningCopysEnd() {
        QObject::connect(&server, &HandOverServer::requested,
                         [this](const QString& file, const QString& token) {
                             got.append({file, token});
                         });
    }
    bool listening() { return server.listen(socketPath); }

    QTemporaryDir dir;
    const QString socketPath = HandOverSocketPath(dir.filePath(QStringLiteral("ZEV200.lock")));
    HandOverServer server;
    QList<QStringList> got;
};

// What the running copy is asked, for the requests a second copy sends: a name may hold a line
// feed (the running copy gets it whole, never the part before it, which may name another file);
// the desktop's leave to come to the front comes with the file, or alone.
TEST(FileHandOver, TheRunningCopyGetsTheFileAndTheLeaveToComeToTheFront) {
    const HandOverRequest cases[] = {
        {QStringLiteral("/x/b2.ZE2\nb5.ZE2"), QString()},
        {QStringLiteral("/x/TOWER.ZE2"), QStringLiteral("mutter-1-42_TIME1234")},
        {QString(), QStringLiteral("kwin-token")},
    };
    for (const HandOverRequest& request : cases) {
        SCOPED_TRACE(request.file.toStdString());
        RunningCopysEnd running;
        ASSERT_TRUE(running.listening());
        std::thread sender([&] { HandOverFile(running.socketPath, request, 3000); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !running.got.isEmpty(); }, 3000));
        sender.join();
        QTest::qWait(50);
        EXPECT_EQ(running.got, (QList<QStringList>{{request.file, request.activationToken}}));
    }
}

// A copy of an earlier version, still running when the program was brought up to date, sends the
// path alone and goes: the request is taken once it has gone; one that is cut off before its path
// ends, or that runs on past any path's length, is none.
TEST(FileHandOver, ARequestWithoutALeaveIsTakenOnceItsSenderHasGone) {
    const struct {
        QByteArray sent;
        QStringList expected; // file and token, or nothing
    } cases[] = {
        {QByteArray("/x/OLD.ZE2\0", 11), {QStringLiteral("/x/OLD.ZE2"), QString()}},
        {QByteArray("/x/CUT.ZE2\0tok", 14), {QStringLiteral("/x/CUT.ZE2"), QString()}},
        {QByteArray("/x/HALF.Z"), {}},
        // Longer than any path and still not ended: no request, whatever came before its zero.
        {QByteArray("/x/BIG.ZE2\0", 11) + QByteArray(70000, 'x'), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent.left(20).toStdString());
        RunningCopysEnd running;
        ASSERT_TRUE(running.listening());
        std::atomic<bool> written = false;
        std::atomic<bool> go = false;
        std::thread sender([&] {
            QLocalSocket socket;
            socket.connectToServer(running.socketPath, QIODevice::WriteOnly);
            if (socket.waitForConnected(3000)) {
                socket.write(c.sent);
                while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(3000)) {
                }
                written = true;
                // Still there until told: nothing is taken before the sender has gone.
                for (int i = 0; i < 300 && !go; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            socket.abort();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return written.load(); }, 3000));
        QTest::qWait(150);
        EXPECT_TRUE(running.got.isEmpty()) << "taken while the sender may still send its token";
        go = true;
        QTest::qWait(600);
        sender.join();
        if (c.expected.isEmpty())
            EXPECT_TRUE(running.got.isEmpty());
        else
            EXPECT_EQ(running.got, QList<QStringList>{c.expected});
    }
}

TEST(SingleInstance, LockLivesInTheUsersRuntimeFolder) {
    const QString path = SingleInstance::DefaultLockPath();
    EXPECT_TRUE(path.endsWith(QStringLiteral(".lock")));
    EXPECT_TRUE(QFileInfo(path).dir().exists());
}

// Without a runtime folder the lock goes into a folder of the user's own in the temporary folder;
// one that others may enter, that another user made or that is no folder is not taken.
TEST(SingleInstance, AFolderOfTheUsersOwnOrNone) {
    QTemporaryDir base;
    const QString own = QDir(base.path()).filePath(QStringLiteral("ZEV200-%1").arg(::getuid()));
    const QString made = PrivateFolderIn(base.path());
    EXPECT_EQ(made, own);
    EXPECT_EQ(QFileInfo(own).permissions() & 0x0077, 0) << "neither group nor others may enter";
    EXPECT_EQ(PrivateFolderIn(base.path()), own) << "the same folder the next time";

    struct Case {
        const char* what;
        std::function<bool()> make;
    };
    const QByteArray name = QFile::encodeName(own);
    const std::vector<Case> refused{
        {"open to others", [&] { return ::chmod(name.constData(), 0777) == 0; }},
        {"a link to a folder of the user's",
         [&] {
             return ::rmdir(name.constData()) == 0 &&
                    ::symlink(QFile::encodeName(base.path()).constData(), name.constData()) == 0;
         }},
        {"a file", [&] { return ::unlink(name.constData()) == 0 && QFile(own).open(QIODevice::WriteOnly); }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        EXPECT_EQ(PrivateFolderIn(base.path()), QString());
    }
    if (::geteuid() == 0) { // only root can give a folder to someone else
        ASSERT_TRUE(QFile::remove(own));
        ASSERT_EQ(::mkdir(name.constData(), 0700), 0);
        ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
        EXPECT_EQ(PrivateFolderIn(base.path()), QString()) << "another user's folder";
    }
}

// Real copies of the program, each with its own runtime and settings folders so that the test
// neither meets nor disturbs a copy the user runs.
class ProgramCopies : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    }
    void TearDown() override {
        for (QProcess* p : {&first, &second})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
    }

    void start(QProcess& p, const QStringList& arguments = {}) {
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        ASSERT_TRUE(p.waitForStarted());
    }
    // Started by a shell that runs `shell` first (a limit to set, a signal to ignore).
    void startAfter(QProcess& p, const QString& shell) {
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), shell + QStringLiteral("exec \"$0\""), program});
        ASSERT_TRUE(p.waitForStarted());
    }
    QString lockPath() const { return QDir(runtime.path()).filePath(QStringLiteral("ZEV200.lock")); }
    // Waits until the copy holds the lock: its lock file names its process.
    bool holdsLock(const QProcess& p) {
        return QTest::qWaitFor(
            [&] {
                QFile f(lockPath());
                return f.open(QIODevice::ReadOnly) &&
                       f.readLine().trimmed() == QByteArray::number(p.processId());
            },
            10000);
    }

    const QString program = QStringLiteral(ZEV_BINARY_DIR "/shell/zev200");
    QTemporaryDir runtime;
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcess first;
    QProcess second;
};

TEST_F(ProgramCopies, SecondCopyEndsAtOnce) {
    start(first);
    ASSERT_TRUE(holdsLock(first));
    QElapsedTimer clock;
    clock.start();
    start(second);
    ASSERT_TRUE(second.waitForFinished(5000));
    // Well within the splash window's two seconds: it never showed.
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(second.readAllStandardError().isEmpty());
    // No setting was read or written by it, and the first copy runs on, still holding the lock.
    EXPECT_TRUE(QDir(config.path()).isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_FALSE(first.waitForFinished(300));
    EXPECT_TRUE(QFileInfo::exists(lockPath()));
}

// Under a tight limit of open files (`ulimit -Sn 16`) Qt's X11 connection waited for good once
// the program ran out of them, its first box unpainted; the program takes what the system lets it.
TEST_F(ProgramCopies, ATightLimitOfOpenFilesIsRaisedAtTheStart) {
    startAfter(first, QStringLiteral("ulimit -Sn 16; "));
    ASSERT_TRUE(holdsLock(first));
    QFile limits(QStringLiteral("/proc/%1/limits").arg(first.processId()));
    ASSERT_TRUE(limits.open(QIODevice::ReadOnly));
    const QString line = QString::fromLatin1(limits.readAll())
                             .split(QLatin1Char('\n'))
                             .filter(QStringLiteral("Max open files"))
                             .value(0);
    const QStringList fields =
        line.mid(QStringLiteral("Max open files").size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(fields.size(), 2) << line.toStdString();
    const qlonglong hard = fields[1] == QLatin1String("unlimited") ? 1024 : fields[1].toLongLong();
    EXPECT_EQ(fields[0].toLongLong(), std::min<qlonglong>(1024, hard)) << line.toStdString();
}

// A copy started to ignore the terminal's hang-up (nohup) runs on when that terminal goes.
TEST_F(ProgramCopies, AHangUpTheCopyWasStartedToIgnoreStaysIgnored) {
    startAfter(first, QStringLiteral("trap '' HUP; "));
    ASSERT_TRUE(holdsLock(first));
    QTest::qWait(1000); // its window up, its stop signals taken
    ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGHUP), 0);
    EXPECT_FALSE(first.waitForFinished(1500));
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(ProgramCopies, AGarbledLockLetsTheCopyStartAndSaysSo) {
    {
        QFile f(lockPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("garbage");
    }
    start(first);
    ASSERT_TRUE(holdsLock(first));
    EXPECT_FALSE(first.waitForFinished(1500));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(first.readAllStandardError().contains("lock file")) << "told on standard error";
}

// A session without a runtime folder (su, a bare ssh login): Qt's own fallback folder may be
// someone else's, so the lock goes into a folder of the user's own; where even that is not to be
// had, the copy starts without the one-copy check and listens for no other copy.
TEST_F(ProgramCopies, WithoutARuntimeFolderTheLockGoesIntoAFolderOfTheUsersOwn) {
    QTemporaryDir temp;
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    // Where Qt would make its fallback runtime folder stands a file: Qt gives none.
    ASSERT_TRUE(QFile(QDir(temp.path())
                          .filePath(QStringLiteral("runtime-%1").arg(QString::fromLocal8Bit(user->pw_name))))
                    .open(QIODevice::WriteOnly));
    const QString own = QDir(temp.path()).filePath(QStringLiteral("ZEV200-%1").arg(::getuid()));
    const QString lock = QDir(own).filePath(QStringLiteral("ZEV200.lock"));

    start(first);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(lock);
            return f.open(QIODevice::ReadOnly) &&
                   f.readLine().trimmed() == QByteArray::number(first.processId());
        },
        10000));
    start(second);
    EXPECT_TRUE(second.waitForFinished(10000)) << "the second copy ends at once";
    first.kill();
    first.waitForFinished();
    const QString socket = QDir(own).filePath(QStringLiteral("ZEV200.socket"));
    QFile::remove(socket); // a killed copy leaves its socket behind

    ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::Permissions(0x7777)));
    start(first);
    EXPECT_FALSE(first.waitForFinished(1500));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(first.readAllStandardError().contains("starting without the one-copy check"));
    EXPECT_FALSE(QFileInfo::exists(socket)) << "no copy listens in a folder others may enter";
}

TEST_F(ProgramCopies, KilledCopyDoesNotBlockTheNext) {
    start(first);
    ASSERT_TRUE(holdsLock(first));
    first.kill();
    ASSERT_TRUE(first.waitForFinished());
    // The killed copy could not clean up.
    ASSERT_TRUE(QFileInfo::exists(lockPath()));

    start(second);
    ASSERT_TRUE(holdsLock(second));
    // Still running well past the time a refused copy needs to end.
    EXPECT_FALSE(second.waitForFinished(1500));
    EXPECT_EQ(second.state(), QProcess::Running);
}
// Ended by the system (a logout or shutdown sends SIGTERM): the copy ends on its own terms,
// keeping what it must and giving up its lock, instead of dying on the spot; with its main window
// up, too, where closing the window would ask its questions with no one there to answer.
TEST_F(ProgramCopies, AStopSignalEndsTheCopyInOrder) {
    for (const int upFor : {0, 3000}) {
        SCOPED_TRACE(upFor);
        start(first);
        ASSERT_TRUE(holdsLock(first));
        // Up: it listens for later copies.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFileInfo::exists(QDir(runtime.path()).filePath(QStringLiteral("ZEV200.socket"))); },
            10000));
        EXPECT_FALSE(first.waitForFinished(upFor));
        first.terminate();
        ASSERT_TRUE(first.waitForFinished(5000));
        EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first.exitCode(), 0);
        EXPECT_FALSE(QFileInfo::exists(lockPath()));
    }
}

// ---- Files for a running copy: real copies of the program on a port that opens (a
// pseudo-terminal), so that start-up runs without a box and the main window comes up.
class HandOver : public ProgramCopies {
  protected:
    void SetUp() override {
        ProgramCopies::SetUp();
        ASSERT_FALSE(pty.path.isEmpty());
        QDir(config.path()).mkpath(QStringLiteral("ZEV200"));
        QFile ini(settingsFile());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[ComPort]\nPort=" + pty.path.toLocal8Bit() + "\n");
        ini.close();
        // A band-3 configuration: once it is opened, the running copy stores band 3.
        writeConfiguration(QStringLiteral("TOWER.ZE2"), "3");
    }
    // The start-up configuration of a band, as a data file among the files.
    void writeConfiguration(const QString& name, const char* band) {
        ProgramData data;
        MemorySettingsStore settings;
        settings.WriteSetting(AppName, "FreqBand", "Band", band);
        StartUpImage(data.image, data.state, settings);
        QFile file(files.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(data.image.bytes().data()), mm::ImageSize);
    }
    void TearDown() override {
        if (first.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
        ProgramCopies::TearDown();
    }
    QString settingsFile() const { return config.filePath(QStringLiteral("ZEV200/ZEV200.ini")); }
    // Whether the running copy opened the band-3 file: it stores the band it derived.
    bool openedTheFile(int ms) {
        return QTest::qWaitFor(
            [&] {
                QFile ini(settingsFile());
                return ini.open(QIODevice::ReadOnly) && ini.readAll().contains("Band=3");
            },
            ms);
    }
    bool listening() {
        return QTest::qWaitFor(
            [&] { return QFileInfo::exists(QDir(runtime.path()).filePath(QStringLiteral("ZEV200.socket"))); },
            10000);
    }
    // Starts a second copy from the files' folder with a name relative to it; it must end at once.
    void handOver(qint64 withinMs) {
        second.setWorkingDirectory(files.path());
        QElapsedTimer clock;
        clock.start();
        start(second, {QStringLiteral("TOWER.ZE2")});
        ASSERT_TRUE(second.waitForFinished(5000));
        EXPECT_LT(clock.elapsed(), withinMs);
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
    }

    QTemporaryDir files;
    RawPty pty;
};

TEST_F(HandOver, TheFileArgumentIsOpenedOnceTheWindowIsUp) {
    first.setWorkingDirectory(files.path());
    start(first, {QStringLiteral("TOWER.ZE2")});
    ASSERT_TRUE(holdsLock(first));
    EXPECT_TRUE(openedTheFile(10000));
    EXPECT_EQ(first.state(), QProcess::Running);
}

// Qt's own start options, as a desktop or a test harness may give them, come before the file.
TEST_F(HandOver, TheToolkitsOwnOptionsAreTakenBesideTheFile) {
    first.setWorkingDirectory(files.path());
    start(first, {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style=Fusion"),
                  QStringLiteral("TOWER.ZE2")});
    ASSERT_TRUE(holdsLock(first)) << first.readAllStandardError().toStdString();
    EXPECT_TRUE(openedTheFile(10000));
    EXPECT_EQ(first.state(), QProcess::Running);
}

// A copy started with a file, and another started a moment later with another file while the
// first is still starting: the files open in the order they were named, so the one named last is
// the one left open.
TEST_F(HandOver, FilesNamedWhileTheProgramStartsOpenInTheirOrder) {
    writeConfiguration(QStringLiteral("FIRST.ZE2"), "5");
    first.setWorkingDirectory(files.path());
    start(first, {QStringLiteral("FIRST.ZE2")});
    ASSERT_TRUE(holdsLock(first));
    ASSERT_TRUE(listening()); // while the splash is up
    handOver(1000);
    EXPECT_TRUE(openedTheFile(10000)) << "TOWER.ZE2, named last, is open";
    QTest::qWait(500);
    QFile ini(settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("Band=3"));
}

TEST_F(HandOver, SecondCopyHandsItsFileToTheRunningOne) {
    start(first);
    ASSERT_TRUE(holdsLock(first));
    ASSERT_TRUE(listening());
    handOver(1000);
    EXPECT_TRUE(openedTheFile(10000)) << "the running copy opened the file";
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(HandOver, ARunningCopyThatHangsDoesNotHoldTheSecondBack) {
    start(first);
    ASSERT_TRUE(holdsLock(first));
    ASSERT_TRUE(listening());
    // Past the splash window, so the main window is up when the copy wakes again.
    QTest::qWait(2500);
    ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGSTOP), 0);
    handOver(1000);
    EXPECT_FALSE(openedTheFile(300));
    ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGCONT), 0);
    EXPECT_TRUE(openedTheFile(10000)) << "the request waited for it";
}

TEST_F(HandOver, ARunningCopyThatCannotBeReachedIsToldOf) {
    start(first);
    ASSERT_TRUE(holdsLock(first));
    ASSERT_TRUE(listening());
    ASSERT_TRUE(QFile::remove(QDir(runtime.path()).filePath(QStringLiteral("ZEV200.socket"))));
    second.setWorkingDirectory(files.path());
    start(second, {QStringLiteral("TOWER.ZE2")});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    const QByteArray said = second.readAllStandardError();
    EXPECT_TRUE(said.contains("could not be reached; ") && said.contains("TOWER.ZE2 was not opened"))
        << said.toStdString();
    EXPECT_FALSE(openedTheFile(300));
}

TEST_F(ProgramCopies, HelpAndVersionNeedNoDisplayNorLock) {
    QProcessEnvironment bare = env;
    bare.remove(QStringLiteral("QT_QPA_PLATFORM"));
    bare.remove(QStringLiteral("DISPLAY"));
    bare.remove(QStringLiteral("WAYLAND_DISPLAY"));
    start(first);
    ASSERT_TRUE(holdsLock(first)); // a copy runs: these still answer
    const struct {
        const char* option;
        const char* contains;
    } cases[] = {
        {"--help", "Usage:"}, {"--version", "zev200 4.0.11"}, {"-h", "[FILE]"}, {"--help-all", "Usage:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        QProcess p;
        p.setProcessEnvironment(bare);
        p.start(program, {QString::fromLatin1(c.option)});
        ASSERT_TRUE(p.waitForFinished(5000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(p.readAllStandardOutput().contains(c.contains));
    }
    QProcess styled;
    styled.setProcessEnvironment(bare);
    styled.start(program, {QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--version")});
    ASSERT_TRUE(styled.waitForFinished(5000));
    EXPECT_EQ(styled.exitCode(), 0);
    EXPECT_TRUE(styled.readAllStandardOutput().contains("zev200 4.0.11"));
    QProcess bad;
    bad.setProcessEnvironment(bare);
    bad.start(program, {QStringLiteral("--no-such-option")});
    ASSERT_TRUE(bad.waitForFinished(5000));
    EXPECT_EQ(bad.exitCode(), 1);
    EXPECT_TRUE(bad.readAllStandardError().contains("no-such-option"));
}
} // namespace
