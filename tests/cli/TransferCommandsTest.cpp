// send and receive through a pseudo-terminal against the practice repeater.
#include "CliRunner.h"
#include "QtSerialPort.h"
#include "RawPty.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

namespace {
class CliTransfer : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // A band 5 image with a stale checksum byte: a send puts the right one in.
    QString makeImage(const char* name) {
        const QString path = file(name);
        EXPECT_EQ(RunCli({QStringLiteral("new"), QStringLiteral("--band"), QStringLiteral("5"), path}).status,
                  0);
        QByteArray bytes = FileBytes(path);
        bytes[4] = static_cast<char>(0xA5);
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }
    QStringList folderEntries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};
} // namespace

TEST_F(CliTransfer, SendDeliversTheImageWithItsChecksum) {
    const QString image = makeImage("out.ZE2");
    const QString saved = file("repeater.ZE2");
    SimProcess sim({QStringLiteral("--save"), saved});
    ASSERT_TRUE(sim.path().startsWith(QStringLiteral("/dev/")));

    const QByteArray before = FileBytes(image);
    // The stale checksum is on purpose here: --force sends it all the same.
    const CliRun r = RunCli(
        {QStringLiteral("send"), image, QStringLiteral("--port"), sim.path(), QStringLiteral("--force")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Send Data Successful\n"));
    EXPECT_TRUE(r.err.isEmpty()); // not a terminal: no progress bar
    const QByteArray got = FileBytes(saved);
    ASSERT_EQ(got.size(), 128);
    // Everything as in the file but byte 7, which now holds the checksum: 0x33 + 0xA5 - 75.
    EXPECT_EQ(got.left(7), before.left(7));
    EXPECT_EQ(static_cast<std::uint8_t>(got[7]), 0x8D);
    EXPECT_EQ(got.mid(8), before.mid(8));
    EXPECT_EQ(FileBytes(image), before); // the file itself is left as it was
}

// A 14-channel file that the program opened under Westmark (or RDX) and saved: the model byte is
// 1 and the checksum the one the file came with. The program sends it; so does the tool.
TEST_F(CliTransfer, SendTakesAFileSavedAfterAVariantTookTheSingleChannelModel) {
    const QString path = file("westmark.ZE2");
    ASSERT_EQ(RunCli({QStringLiteral("new"), QStringLiteral("--band"), QStringLiteral("5"), path}).status, 0);
    ASSERT_EQ(RunCli({QStringLiteral("set"), path, QStringLiteral("model=14")}).status, 0);
    QByteArray bytes = FileBytes(path);
    bytes[1] = 1;
    ASSERT_TRUE(WriteBytes(path, bytes));

    const CliRun shown = RunCli({QStringLiteral("show"), QStringLiteral("--json"), path});
    ASSERT_EQ(shown.status, 0);
    EXPECT_TRUE(QJsonDocument::fromJson(shown.out.toUtf8())["checksum"]["ok"].toBool())
        << shown.out.toStdString();

    const QString saved = file("repeater.ZE2");
    SimProcess sim({QStringLiteral("--save"), saved});
    const CliRun r = RunCli({QStringLiteral("send"), path, QStringLiteral("--port"), sim.path()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray got = FileBytes(saved);
    ASSERT_EQ(got.size(), 128);
    // The repeater gets the image with its own checksum.
    EXPECT_EQ(got.left(7), bytes.left(7));
    EXPECT_EQ(static_cast<std::uint8_t>(got[7]), static_cast<std::uint8_t>(bytes[7] - 13));
    EXPECT_EQ(got.mid(8), bytes.mid(8));
}

TEST_F(CliTransfer, ReceiveWritesWhatTheRepeaterHolds) {
    const QString start = makeImage("start.ZE2");
    QByteArray held = FileBytes(start);
    held[7] = static_cast<char>(0x8D);
    ASSERT_TRUE(WriteBytes(start, held));
    SimProcess sim({QStringLiteral("--image"), start});
    ASSERT_FALSE(sim.path().isEmpty());

    const QString target = file("in.ZE2");
    const CliRun r = RunCli({QStringLiteral("receive"), target, QStringLiteral("--port"), sim.path()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Receive Data Successful\n"));
    EXPECT_EQ(FileBytes(target), held);

    // An existing file is refused before the line is used, and stays as it was.
    ASSERT_TRUE(WriteBytes(target, QByteArray("keep me")));
    const CliRun refused = RunCli({QStringLiteral("receive"), target, QStringLiteral("--port"), sim.path()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--force"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_EQ(FileBytes(target), QByteArray("keep me"));

    const CliRun forced = RunCli(
        {QStringLiteral("receive"), target, QStringLiteral("--port"), sim.path(), QStringLiteral("--force")});
    EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
    EXPECT_EQ(FileBytes(target), held);
}

TEST_F(CliTransfer, TraceTellsEveryByteWithItsTime) {
    SimProcess sim({});
    const QString target = file("traced.ZE2");
    const CliRun r = RunCli(
        {QStringLiteral("receive"), target, QStringLiteral("--port"), sim.path(), QStringLiteral("--trace")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList out = lines.filter(QStringLiteral(" ms  out "));
    const QStringList in = lines.filter(QStringLiteral(" ms  in  "));
    ASSERT_EQ(out.size(), 1);
    EXPECT_TRUE(out[0].endsWith(QStringLiteral("out 16")));
    // The echo, the acknowledge and the 128 bytes of the image.
    ASSERT_EQ(in.size(), 130);
    EXPECT_TRUE(in[0].endsWith(QStringLiteral("in  16")));
    EXPECT_TRUE(in[1].endsWith(QStringLiteral("in  06")));
    EXPECT_TRUE(in[2].endsWith(QStringLiteral("in  49")));
    bool timed = false;
    const double t = in[129].trimmed().section(QLatin1Char(' '), 0, 0).toDouble(&timed);
    EXPECT_TRUE(timed);
    EXPECT_GT(t, 0.0);
}

// A reader of the trace that goes away (`--trace 2>&1 | head -c 10`) ended the tool by the broken
// pipe in the middle of the send, the repeater half written. The send goes on to its end; the
// status tells of the trace that was not all written, as of any output.
TEST_F(CliTransfer, ATraceNobodyReadsAnyMoreLeavesTheSendWhole) {
    const QString image = makeImage("piped.ZE2");
    const QString saved = file("repeater.ZE2");
    const QString status = file("status");
    SimProcess sim({QStringLiteral("--save"), saved});
    // As from a user's shell: the broken pipe's signal at its default, whatever this test ignores.
    const QString script =
        QStringLiteral("{ env --default-signal=PIPE \"$0\" send \"$1\" --force --trace --port \"$2\" "
                       "2>&1 >/dev/null; echo $? >\"$3\"; } | head -c 10 >/dev/null");
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, CliProgram, image, sim.path(), status});
    ASSERT_TRUE(p.waitForStarted(5000));
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(FileBytes(status).trimmed(), QByteArray("2"));
    const QByteArray got = FileBytes(saved);
    ASSERT_EQ(got.size(), 128);
    EXPECT_EQ(got.mid(8), FileBytes(image).mid(8));
}

// A reader of the result line that is gone by the end of the transfer (`send ... | true`) fails
// only the output: status 2 and a message that says the transfer is done, not the broken pipe's
// signal without a word after a repeater was programmed.
TEST_F(CliTransfer, AResultLineNobodyReadsSaysTheTransferIsDone) {
    const QString image = makeImage("sent.ZE2");
    const QString received = file("received.ZE2");
    const QString status = file("status");
    const QString errors = file("errors");
    struct Case {
        QStringList args;
        QString done;
    };
    const std::vector<Case> cases{
        {{QStringLiteral("send"), image, QStringLiteral("--force")}, QStringLiteral("the image was sent")},
        {{QStringLiteral("receive"), received},
         QStringLiteral("the image was received and %1 written").arg(received)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        SimProcess sim({});
        ASSERT_FALSE(sim.path().isEmpty());
        // As from a user's shell: the broken pipe's signal at its default, whatever this test ignores.
        const QString script = QStringLiteral("{ env --default-signal=PIPE \"$0\" \"$@\" 2>\"$ERRORS\"; "
                                              "echo $? >\"$STATUS\"; } | true");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ERRORS"), errors);
        env.insert(QStringLiteral("STATUS"), status);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, CliProgram} + c.args +
                                               QStringList{QStringLiteral("--port"), sim.path()});
        ASSERT_TRUE(p.waitForStarted(5000));
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(FileBytes(status).trimmed(), QByteArray("2"));
        EXPECT_EQ(QString::fromLocal8Bit(FileBytes(errors)),
                  QStringLiteral("zev200-cli %1: the output could not be written: %2; %3\n")
                      .arg(c.args[0], QString::fromLocal8Bit(std::strerror(EPIPE)), c.done));
    }
    EXPECT_EQ(FileBytes(received).size(), 128);
}

// The byte lines of --trace are output the user asked for: when they cannot be written the
// status says so, as for the result line, and the broken pipe's signal ends no transfer and no
// closing message, also with both streams going into a pipe nobody reads.
TEST_F(CliTransfer, ATraceThatCannotBeWrittenFailsTheOutput) {
    const QString image = makeImage("sent.ZE2");
    const QString status = file("status");
    const QString shown = file("shown");
    const std::vector<QString> scripts{
        QStringLiteral(
            "env --default-signal=PIPE \"$0\" \"$@\" 2>/dev/full >\"$SHOWN\"; echo $? >\"$STATUS\""),
        QStringLiteral("{ env --default-signal=PIPE \"$0\" \"$@\" 2>&1; echo $? >\"$STATUS\"; } | true"),
    };
    for (const QString& script : scripts) {
        SCOPED_TRACE(script.toStdString());
        QFile::remove(status);
        SimProcess sim({});
        ASSERT_FALSE(sim.path().isEmpty());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("STATUS"), status);
        env.insert(QStringLiteral("SHOWN"), shown);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"), script, CliProgram, QStringLiteral("send"), image,
                            QStringLiteral("--force"), QStringLiteral("--trace"), QStringLiteral("--port"),
                            sim.path()});
        ASSERT_TRUE(p.waitForStarted(5000));
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(FileBytes(status).trimmed(), QByteArray("2"));
    }
    // The repeater was programmed all the same, and the result line said so.
    EXPECT_EQ(FileBytes(shown), QByteArray("Send Data Successful\n"));
}

TEST_F(CliTransfer, FailuresGiveTheProgramsMessageAndStatusOne) {
    struct Case {
        const char* name;
        QStringList simArgs;
        bool send;
        const char* message;
    };
    const std::vector<Case> cases{
        {"send refused", {QStringLiteral("--nak")}, true, "ZEV-200 Not Responding!\n"},
        {"row refused",
         {QStringLiteral("--nak-row"), QStringLiteral("3")},
         true,
         "Error Sending Data To ZEV-200!\n"},
        {"send checksum", {QStringLiteral("--bad-checksum")}, true, "Check Sum Error!\n"},
        {"receive refused", {QStringLiteral("--nak")}, false, "ZEV-200 Not Responding!\n"},
        {"receive checksum", {QStringLiteral("--bad-checksum")}, false, "Check Sum Error!\n"},
        {"receive cut off",
         {QStringLiteral("--stop-after"), QStringLiteral("64")},
         false,
         "Error Receiving Data From ZEV-200!\n"},
    };
    const QString image = makeImage("out.ZE2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimProcess sim(c.simArgs);
        ASSERT_FALSE(sim.path().isEmpty());
        const QString target = file("in.ZE2");
        const CliRun r =
            c.send ? RunCli({QStringLiteral("send"), image, QStringLiteral("--port"), sim.path(),
                             QStringLiteral("--force")})
                   : RunCli({QStringLiteral("receive"), target, QStringLiteral("--port"), sim.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, QLatin1String(c.message));
        EXPECT_TRUE(r.out.isEmpty());
        // No file, whole or partial, and no temporary left behind.
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("out.ZE2")});
    }
}

// A repeater that answers a row before it is whole ends the send at once: the half row already
// written still goes out on the line before the port closes, as in the window program.
TEST_F(CliTransfer, TheLastHalfRowGoesOutBeforeThePortCloses) {
    RawPty pty;
    ASSERT_FALSE(pty.path.isEmpty());
    // What the far end reads within `ms`, or until nothing more comes for 300 ms.
    const auto readLine = [&pty](int ms) {
        QByteArray got;
        pollfd p{pty.master, POLLIN, 0};
        char buffer[256];
        while (poll(&p, 1, got.isEmpty() ? ms : 300) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(pty.master, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, n);
        }
        return got;
    };
    const QString image = makeImage("out.ZE2");
    QProcess cli;
    cli.start(CliProgram,
              {QStringLiteral("send"), image, QStringLiteral("--port"), pty.path, QStringLiteral("--force")});
    ASSERT_TRUE(cli.waitForStarted(5000));
    ASSERT_EQ(readLine(5000), QByteArray("\x01"));
    // The echo, the acknowledge, and 21 bytes at once: the first row's echo and a reply that is
    // no acknowledge.
    const QByteArray answer = QByteArray("\x01\x06") + QByteArray(21, '\x55');
    ASSERT_EQ(::write(pty.master, answer.constData(), static_cast<size_t>(answer.size())), answer.size());
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(cli.readAllStandardError()),
              QStringLiteral("Error Sending Data To ZEV-200!\n"));
    EXPECT_EQ(readLine(1000).size(), 16); // both halves of the first row
}

TEST_F(CliTransfer, AFailedReceiveLeavesAForcedTargetAsItWas) {
    SimProcess sim({QStringLiteral("--bad-checksum")});
    const QString target = file("old.ZE2");
    ASSERT_TRUE(WriteBytes(target, QByteArray("old contents")));
    const CliRun r = RunCli(
        {QStringLiteral("receive"), target, QStringLiteral("--port"), sim.path(), QStringLiteral("--force")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(FileBytes(target), QByteArray("old contents"));
}

TEST_F(CliTransfer, APortThatCannotBeOpenedIsTheProgramsPortError) {
    const QString image = makeImage("out.ZE2");
    const CliRun r = RunCli({QStringLiteral("send"), image, QStringLiteral("--port"), file("no-such-port"),
                             QStringLiteral("--force")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Error Opening Com Port\n"))) << r.err.toStdString();
    // The reason quotes the port's name: a line feed or an escape in it reaches no terminal.
    const CliRun odd = RunCli({QStringLiteral("send"), image, QStringLiteral("--port"),
                               file("no-such\nport\x1b[31m"), QStringLiteral("--force")});
    EXPECT_EQ(odd.status, 1);
    EXPECT_EQ(odd.err.count(QLatin1Char('\n')), 2) << odd.err.toStdString();
    EXPECT_FALSE(odd.err.contains(QChar(0x1b))) << odd.err.toStdString();
    // A port that names no port at all is a mistake in the command (status 2, which a script does
    // not retry), told before the line or the file is touched.
    for (const char* port : {"COM1", "0", "-1", "1.0", "ttyS0", "abc", "9", "256"}) {
        SCOPED_TRACE(port);
        const CliRun bad =
            RunCli({QStringLiteral("receive"), file("x.ZE2"), QStringLiteral("--port"), QLatin1String(port)});
        EXPECT_EQ(bad.status, 2);
        EXPECT_TRUE(bad.err.startsWith(
            QStringLiteral("zev200-cli receive: --port %1 is not a port number").arg(QLatin1String(port))))
            << bad.err.toStdString();
        EXPECT_FALSE(QFile::exists(file("x.ZE2")));
    }
}

TEST_F(CliTransfer, SendVerifyReadsTheImageBackAndTellsWhatDiffers) {
    const QString image = makeImage("verified.ZE2");
    const QStringList send{QStringLiteral("send"), image, QStringLiteral("--verify"),
                           QStringLiteral("--force"), QStringLiteral("--port")};
    // A repeater reports its own firmware revision in byte 6, whatever it was sent: no difference.
    for (const QStringList& options : {QStringList{}, QStringList{QStringLiteral("--change-byte"), "6"}}) {
        SCOPED_TRACE(options.join(' ').toStdString());
        SimProcess sim(options);
        const CliRun r = RunCli(send + QStringList{sim.path()});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("Send Data Successful\nVerify: the repeater holds the image sent\n"));
    }
    // A repeater that keeps one byte wrong: the send succeeds, the read-back tells the field.
    struct Changed {
        const char* byte;
        QString line;
    };
    for (const Changed& c : {Changed{"8", QStringLiteral("\nchannel 1 tx: ")},
                             Changed{"120", QStringLiteral("\nname: \"KESTREL \" -> \"LESTREL \"\n")},
                             Changed{"22", QStringLiteral("\nbyte 22: 00 -> ")}}) {
        SCOPED_TRACE(c.byte);
        SimProcess sim({QStringLiteral("--change-byte"), QLatin1String(c.byte)});
        const CliRun r = RunCli(send + QStringList{sim.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Send Data Successful\n"))) << r.out.toStdString();
        EXPECT_TRUE(
            r.err.contains(QStringLiteral("verify: the repeater holds another image than the one sent")))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.line)) << r.err.toStdString();
        // The stored checksum no longer fits the changed byte.
        EXPECT_TRUE(r.err.contains(QStringLiteral("checksum: 8D (good) -> 8D (wrong: computed ")))
            << r.err.toStdString();
    }
}

// A tool stopped mid-transfer (Ctrl+C, a script's time limit) closes the line before it ends by
// the signal: the lock a killed tool leaves would keep every other user off the line.
TEST_F(CliTransfer, AToolStoppedMidTransferLeavesNoLockOnTheLine) {
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(stop);
        SimProcess sim({QStringLiteral("--pace")});
        ASSERT_FALSE(sim.path().isEmpty());
        QProcess cli;
        cli.start(CliProgram, {QStringLiteral("receive"), file("in.ZE2"), QStringLiteral("--port"),
                               sim.path(), QStringLiteral("--force")});
        ASSERT_TRUE(cli.waitForStarted(5000));
        QTest::qWait(1000); // mid-way through the image
        ASSERT_EQ(::kill(static_cast<pid_t>(cli.processId()), stop), 0);
        ASSERT_TRUE(cli.waitForFinished(5000));
        EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit) << "ended by the signal, as a shell expects";
        EXPECT_EQ(FindPortLock(sim.path(), PortLockFolders()).state, PortLock::State::None);
        EXPECT_FALSE(QFile::exists(file("in.ZE2")));
    }
}

// Qt tells a lock it could not make (a full disk, a file size limit) as a lack of rights: the
// line is free, not in use by another program.
TEST_F(CliTransfer, ALockThatCannotBeMadeIsNoPortInUse) {
    SimProcess sim({});
    ASSERT_FALSE(sim.path().isEmpty());
    const QString image = makeImage("out.ZE2");
    QProcess cli;
    cli.start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), QStringLiteral("ulimit -f 0; exec \"$0\" \"$@\""), CliProgram,
               QStringLiteral("send"), image, QStringLiteral("--port"), sim.path(),
               QStringLiteral("--force")});
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 1);
    const PortLock lock = FindPortLock(sim.path(), PortLockFolders());
    EXPECT_EQ(lock.state, PortLock::State::None);
    EXPECT_EQ(
        QString::fromLocal8Bit(cli.readAllStandardError()),
        QStringLiteral("Error Opening Com Port\n%1 is free, but the lock file that keeps other programs off "
                       "it, %2, could not be made.\n")
            .arg(sim.path(), lock.file));
}

// A tool started to ignore a stop signal (nohup, a background job of a script) keeps ignoring
// it: the transfer goes on to its end.
TEST_F(CliTransfer, AStopSignalTheToolWasStartedToIgnoreStaysIgnored) {
    SimProcess sim({QStringLiteral("--pace")});
    ASSERT_FALSE(sim.path().isEmpty());
    QProcess cli;
    cli.start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), QStringLiteral("trap '' HUP INT; exec \"$0\" \"$@\""), CliProgram,
               QStringLiteral("receive"), file("in.ZE2"), QStringLiteral("--port"), sim.path(),
               QStringLiteral("--force")});
    ASSERT_TRUE(cli.waitForStarted(5000));
    QTest::qWait(1000); // mid-way through the image
    ASSERT_EQ(::kill(static_cast<pid_t>(cli.processId()), SIGHUP), 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(cli.processId()), SIGINT), 0);
    ASSERT_TRUE(cli.waitForFinished(15000));
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(FileBytes(file("in.ZE2")).size(), 128);
}

// A line another program holds for itself without a lock file of Qt's kind (the system's
// exclusive use) is in use, not free.
TEST_F(CliTransfer, ALineHeldForItselfByAnotherProgramIsInUse) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the tool as another user";
    RawPty pty;
    ASSERT_FALSE(pty.path.isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(pty.path).constData(), 0666), 0);
    ASSERT_EQ(::ioctl(pty.slave, TIOCEXCL), 0); // the superuser alone may open it besides
    const QString image = makeImage("out.ZE2");
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(image).constData(), 0644), 0);
    const CliRun r = RunCliAsNobody(
        {QStringLiteral("send"), image, QStringLiteral("--port"), pty.path, QStringLiteral("--force")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              QStringLiteral("Error Opening Com Port\n%1 is in use by another program.\n").arg(pty.path));
}

// A port path in a folder this user may not enter names nothing the user can see: a matter of
// the folder's rights, not a line in use nor the device's own rights.
TEST_F(CliTransfer, APortInAFolderTheUserMayNotEnterIsToldSo) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the tool as another user";
    const QString image = makeImage("out.ZE2");
    const QString closed = file("closed");
    ASSERT_TRUE(QDir().mkdir(closed));
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(image).constData(), 0644), 0);
    const QString port = closed + QStringLiteral("/cable");
    const CliRun r = RunCliAsNobody(
        {QStringLiteral("send"), image, QStringLiteral("--port"), port, QStringLiteral("--force")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, QStringLiteral(
                         "Error Opening Com Port\nPermission denied on %1: this user may not enter a folder "
                         "on its way.\n")
                         .arg(port));
}
