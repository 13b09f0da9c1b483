// The command-line tool over every kind of target: writers replace only regular files, readers
// read only regular files and never wait, and a receive makes sure of its file before the line
// is used.
#include "CliRunner.h"
#include "RawPty.h"
#include "TargetKinds.h"

#include "CheckSum.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class CliTargets : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
    // A good band 0 image, as `new` writes it.
    QByteArray goodImage() {
        const QString path = file(QStringLiteral("good.ZE2"));
        EXPECT_EQ(RunCli({QStringLiteral("new"), path}).status, 0);
        return FileBytes(path);
    }
};

// A line nobody answers on: whatever the tool writes stays readable at this end.
struct QuietLine : RawPty {
    QuietLine() : RawPty(true) {}
    QByteArray written() const {
        char buf[256];
        const ssize_t n = ::read(master, buf, sizeof buf);
        return n > 0 ? QByteArray(buf, n) : QByteArray();
    }
};
} // namespace

TEST_F(CliTargets, WritersReplaceOnlyRegularFiles) {
    for (const char* command : {"new", "receive"}) {
        SCOPED_TRACE(command);
        QTemporaryDir kinds;
        const auto made = MakeTargetKinds(kinds.path(), QByteArray("old"));
        for (const TargetKind& k : made) {
            if (std::string(command) == "receive" && k.regular) continue; // a good receive is tested apart
            SCOPED_TRACE(k.what);
            const QString target = kinds.filePath(k.name);
            const mode_t before = KindOf(target);
            QuietLine line;
            QStringList args{QLatin1String(command), QStringLiteral("--force"), target};
            if (std::string(command) == "receive") args << QStringLiteral("--port") << line.path;
            const CliRun r = RunCli(args);
            EXPECT_EQ(r.status, k.regular ? 0 : 2) << r.err.toStdString();
            EXPECT_EQ(KindOf(target), before);
            if (k.regular) {
                EXPECT_EQ(FileBytes(target).size(), 128);
            } else {
                EXPECT_TRUE(r.err.contains(QStringLiteral("cannot write"))) << r.err.toStdString();
                EXPECT_TRUE(line.written().isEmpty()) << "refused before the line is used";
            }
        }
        EXPECT_EQ(FileBytes(kinds.filePath(QStringLiteral("named.ZE2"))).size(),
                  std::string(command) == "new" ? 128 : 3);
    }
}

TEST_F(CliTargets, ReadersTakeOnlyRegularFilesAndNeverWait) {
    const QByteArray image = goodImage();
    const auto kinds = MakeTargetKinds(dir.path(), image + QByteArray(64, 'x'));
    for (const TargetKind& k : kinds) {
        SCOPED_TRACE(k.what);
        const QString path = file(k.name);
        const std::vector<QStringList> commands{
            {QStringLiteral("show"), path},
            {QStringLiteral("hexdump"), path},
            {QStringLiteral("diff"), path, path},
            {QStringLiteral("send"), path, QStringLiteral("--port"), file(QStringLiteral("no-port"))},
        };
        for (const QStringList& args : commands) {
            SCOPED_TRACE(args.first().toStdString());
            QElapsedTimer clock;
            clock.start();
            const CliRun r = RunCli(args);
            EXPECT_LT(clock.elapsed(), 1000);
            if (k.regular) {
                // send reads the file and then finds no port.
                EXPECT_EQ(r.status, args.first() == QLatin1String("send") ? 1 : 0) << r.err.toStdString();
            } else {
                EXPECT_EQ(r.status, 2);
                EXPECT_TRUE(r.err.contains(QStringLiteral("cannot read"))) << r.err.toStdString();
            }
        }
        // The practice repeater's starting image.
        QProcess sim;
        QElapsedTimer clock;
        clock.start();
        sim.start(SimProgram, {QStringLiteral("--image"), path});
        ASSERT_TRUE(sim.waitForStarted(5000));
        if (k.regular) {
            // Longer than 128 bytes, as File > Open takes it: the repeater opens its line at once.
            ASSERT_TRUE(sim.waitForReadyRead(5000)) << sim.readAllStandardError().toStdString();
            EXPECT_TRUE(sim.readLine().startsWith("/dev/"));
            sim.terminate();
            ASSERT_TRUE(sim.waitForFinished(5000));
        } else {
            ASSERT_TRUE(sim.waitForFinished(5000)) << "the repeater waits on what it reads";
            EXPECT_EQ(sim.exitCode(), 2);
            EXPECT_TRUE(sim.readAllStandardError().startsWith("zev200-sim: cannot use "));
        }
        EXPECT_LT(clock.elapsed(), 1000);
    }
    // One shorter than an image is no data file, for the repeater as for File > Open.
    const QString shortFile = file(QStringLiteral("short.ZE2"));
    ASSERT_TRUE(WriteBytes(shortFile, image.left(127)));
    QProcess sim;
    sim.start(SimProgram, {QStringLiteral("--image"), shortFile});
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 2);
    EXPECT_EQ(sim.readAllStandardError(), "zev200-sim: cannot use " + shortFile.toLocal8Bit() +
                                              ": it is shorter than a 128-byte data file\n");
}

// A file the tool writes is one that send, set and File > Open take: named by its ".ZE2"
// extension, in any case.
TEST_F(CliTargets, WritersMakeOnlyFilesNamedAsDataFiles) {
    struct Case {
        const char* command;
        const char* name;
        const char* says; // empty: written
    };
    for (const Case& c :
         {Case{"new", "unit.txt", "unit.txt is not a .ZE2 data file; nothing written"},
          Case{"new", "unit", "unit is not a .ZE2 data file; nothing written"}, Case{"new", "unit.ze2", ""},
          Case{"receive", "in.bin", "in.bin is not a .ZE2 data file; nothing received"}}) {
        SCOPED_TRACE(std::string(c.command) + " " + c.name);
        const QString target = file(QLatin1String(c.name));
        QuietLine line;
        QStringList args{QLatin1String(c.command), target};
        if (std::string(c.command) == "receive") args << QStringLiteral("--port") << line.path;
        const CliRun r = RunCli(args);
        if (!*c.says) {
            EXPECT_EQ(r.status, 0) << r.err.toStdString();
            EXPECT_EQ(FileBytes(target).size(), 128);
            continue;
        }
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.endsWith(QLatin1String(c.says) + QLatin1Char('\n'))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_TRUE(line.written().isEmpty());
    }
}

TEST_F(CliTargets, ReceiveMakesSureOfItsFileBeforeTheLineIsUsed) {
    ASSERT_TRUE(WriteBytes(file(QStringLiteral("plain")), "x"));
    struct Case {
        const char* what;
        QString target;
        QString shell; // what runs before the tool in the shell
    };
    const std::vector<Case> cases{
        {"a folder that is not there", file(QStringLiteral("plain/in.ZE2")), {}},
        // No room for a single byte: the disk is as good as full.
        {"a full disk", file(QStringLiteral("in.ZE2")), QStringLiteral("trap '' XFSZ; ulimit -f 0; ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuietLine line;
        QProcess p;
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), c.shell + QStringLiteral("exec \"$0\" receive \"$1\" --port \"$2\""),
                 CliProgram, c.target, line.path});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_TRUE(err.startsWith(QStringLiteral("zev200-cli receive: cannot write "))) << err.toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(line.written().isEmpty()) << "nothing went onto the line";
        EXPECT_FALSE(QFile::exists(c.target));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plain")});
}

// A file-size limit stands in for a full disk; nothing in the shell keeps its signal from the tools.
TEST_F(CliTargets, AFileSizeLimitIsAFailedWriteNotAnEnd) {
    QuietLine line;
    QProcess p;
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("ulimit -f 0; exec \"$0\" new \"$1\""), CliProgram,
             file(QStringLiteral("new.ZE2"))});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().startsWith("zev200-cli new: cannot write "));

    // The practice repeater keeps the image it had on disk whole.
    const QString saved = file(QStringLiteral("held.ZE2"));
    const QByteArray old(128, '\x11');
    ASSERT_TRUE(WriteBytes(saved, old));
    ASSERT_TRUE(WriteBytes(file(QStringLiteral("out.ZE2")), goodImage()));
    SimProcess sim({QStringLiteral("--save"), saved}, QStringLiteral("ulimit -f 0; "));
    ASSERT_FALSE(sim.path().isEmpty());
    const CliRun r = RunCli(
        {QStringLiteral("send"), file(QStringLiteral("out.ZE2")), QStringLiteral("--port"), sim.path()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(sim.errorsAtEnd().contains("zev200-sim: cannot write " + saved.toLocal8Bit() + ": "));
    EXPECT_EQ(FileBytes(saved), old);
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        (QStringList{QStringLiteral("good.ZE2"), QStringLiteral("held.ZE2"), QStringLiteral("out.ZE2")}));
}

// A save the practice repeater could never make is told at once, before the line is opened: the
// sends would succeed and the file would never come.
TEST_F(CliTargets, TheRepeaterTellsAtOnceWhatItCouldNeverWrite) {
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("folder.ZE2"))));
    const QString missing = file(QStringLiteral("no-such-folder/x.ZE2"));
    const QString folder = file(QStringLiteral("folder.ZE2"));
    for (const QString& target : {missing, folder}) {
        SCOPED_TRACE(target.toStdString());
        QProcess sim;
        sim.start(SimProgram, {QStringLiteral("--save"), target});
        ASSERT_TRUE(sim.waitForFinished(5000));
        EXPECT_EQ(sim.exitCode(), 2);
        EXPECT_TRUE(sim.readAllStandardOutput().isEmpty()) << "no line opened";
        EXPECT_TRUE(
            sim.readAllStandardError().startsWith("zev200-sim: cannot write " + target.toLocal8Bit() + ": "));
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Its help and version into a full disk are no success either.
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        QProcess sim;
        sim.setStandardOutputFile(QStringLiteral("/dev/full"));
        sim.start(SimProgram, {QLatin1String(option)});
        ASSERT_TRUE(sim.waitForFinished(5000));
        EXPECT_EQ(sim.exitCode(), 2);
    }
}

// The practice repeater's save replaces its file and keeps its permissions: a private file
// stays private.
TEST_F(CliTargets, TheRepeatersSaveKeepsTheFilesPermissions) {
    const QString saved = file(QStringLiteral("private.ZE2"));
    ASSERT_TRUE(WriteBytes(saved, QByteArray(128, '\x11')));
    const auto privateOnly = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(saved, privateOnly));
    const QByteArray image = goodImage();
    ASSERT_TRUE(WriteBytes(file(QStringLiteral("out.ZE2")), image));
    SimProcess sim({QStringLiteral("--save"), saved});
    ASSERT_FALSE(sim.path().isEmpty());
    const CliRun r = RunCli(
        {QStringLiteral("send"), file(QStringLiteral("out.ZE2")), QStringLiteral("--port"), sim.path()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return FileBytes(saved) == image; }, 2000));
    EXPECT_EQ(QFile::permissions(saved) & ~(QFile::ReadUser | QFile::WriteUser), privateOnly);
}

// A file its user may only read is not replaced behind its rights, though its folder would let a
// new file in: the window's Save and the tool refuse it, and so does the practice repeater, at its
// start and at a save.
TEST_F(CliTargets, TheRepeaterLeavesAFileItMayOnlyReadAlone) {
    const QString folder = file(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString kept = folder + QStringLiteral("/kept.ZE2");
    const QByteArray old(128, '\x11');
    ASSERT_TRUE(WriteBytes(kept, old));
    ASSERT_TRUE(WriteBytes(file(QStringLiteral("out.ZE2")), goodImage()));
    // As an ordinary user: rights do not hold back the superuser.
    QString asUser;
    if (::geteuid() == 0) {
        const uid_t nobody = 65534;
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), nobody, nobody), 0);
        ASSERT_EQ(::chown(QFile::encodeName(kept).constData(), nobody, nobody), 0);
        asUser = QStringLiteral("exec setpriv --reuid=65534 --regid=65534 --clear-groups \"$0\" \"$@\"; ");
    }
    const QByteArray told = "zev200-sim: cannot write " + kept.toLocal8Bit() + ": Permission denied\n";
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0444), 0);
    {
        QProcess sim;
        sim.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), asUser + QStringLiteral("exec \"$0\" \"$@\""), SimProgram,
                   QStringLiteral("--save"), kept});
        ASSERT_TRUE(sim.waitForFinished(5000));
        EXPECT_EQ(sim.exitCode(), 2);
        EXPECT_TRUE(sim.readAllStandardOutput().isEmpty()) << "no line opened";
        EXPECT_EQ(sim.readAllStandardError(), told);
    }
    // Writable when the repeater starts, read-only by the time an image comes.
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0644), 0);
    SimProcess sim({QStringLiteral("--save"), kept}, asUser);
    ASSERT_FALSE(sim.path().isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0444), 0);
    const CliRun r = RunCli(
        {QStringLiteral("send"), file(QStringLiteral("out.ZE2")), QStringLiteral("--port"), sim.path()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(sim.errorsAtEnd().contains(told));
    EXPECT_EQ(FileBytes(kept), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.ZE2")});
}

TEST_F(CliTargets, ANameThatCannotBeKeptIsRefused) {
    // Bytes that are no text in UTF-8 reach the tool as a name it could only write as another.
    struct Case {
        const char* command;
        const char* rest; // the arguments after the name
    };
    for (const Case& c : {Case{"new", ""}, Case{"receive", " --port \"$2\""}}) {
        SCOPED_TRACE(c.command);
        QuietLine line;
        QProcess p;
        p.setProgram(QStringLiteral("/bin/sh"));
        p.setArguments({QStringLiteral("-c"),
                        QStringLiteral("exec \"$0\" %1 \"$(printf '%s/bad\\377\\376.ZE2' \"$1\")\"%2")
                            .arg(QLatin1String(c.command), QLatin1String(c.rest)),
                        CliProgram, dir.path(), line.path});
        p.start();
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.readAllStandardError().contains("the file cannot be reached by it"));
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
            << "nothing under another name";
        EXPECT_TRUE(line.written().isEmpty()) << "refused before the line is used";
    }
}

TEST_F(CliTargets, SendRefusesWhatOpenWouldNotTakeAndImagesItCannotTrust) {
    const QByteArray good = goodImage();
    QByteArray badSum = good;
    badSum[7] = static_cast<char>(good[7] ^ 0x5A);
    // A divider of 0 outside the VHF group gives no band; the checksum is made right again, so
    // that only the band is at fault.
    MemoryImage image;
    image.setBytes([&good] {
        MemoryImage::Bytes b{};
        std::memcpy(b.data(), good.constData(), b.size());
        return b;
    }());
    image.setDivider(0);
    image.setByte(mm::SysFlags2, 0x20);
    UpdateCheckSum(image);
    const QByteArray noBand = ImageBytes(image.bytes());
    struct Case {
        const char* what;
        QString name;
        QByteArray bytes;
        const char* says;
        bool forceSends; // with --force it goes to the line (here: finds no port)
    };
    const std::vector<Case> cases{
        {"another extension", QStringLiteral("image.bin"), good, "not a .ZE2 data file", false},
        {"too short", QStringLiteral("short.ZE2"), good.left(100), "shorter than the 128 bytes", false},
        {"a wrong stored checksum", QStringLiteral("sum.ZE2"), badSum, "stored checksum", true},
        {"no band", QStringLiteral("band.ZE2"), noBand, "gives no band", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuietLine line;
        ASSERT_TRUE(WriteBytes(file(c.name), c.bytes));
        const CliRun r = RunCli({QStringLiteral("send"), file(c.name), QStringLiteral("--port"), line.path});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(line.written().isEmpty());
        const CliRun forced = RunCli({QStringLiteral("send"), file(c.name), QStringLiteral("--port"),
                                      file(QStringLiteral("no-port")), QStringLiteral("--force")});
        EXPECT_EQ(forced.status, c.forceSends ? 1 : 2) << forced.err.toStdString();
    }
}

// A script that sends the output to a file on a full disk must not take a cut-off file for a whole one.
// A file the user may write in a folder the user may not: a save makes its new file beside the old
// one, so the folder refuses it, and the message says so instead of blaming the file.
TEST_F(CliTargets, AFolderThatCannotBeWrittenIsNamedAsTheReason) {
    const QString folder = file(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/F.ZE2");
    ASSERT_EQ(RunCli({QStringLiteral("new"), path}).status, 0);
    const QByteArray before = FileBytes(path);
    // As root, as an ordinary user: root may write any folder.
    QStringList run{CliProgram};
    if (::geteuid() == 0) {
        const uid_t nobody = 65534;
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), nobody, nobody), 0);
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody, nobody), 0);
        run = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                          QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"), CliProgram};
    }
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    QProcess p;
    p.start(run.first(),
            run.mid(1) + QStringList{QStringLiteral("set"), path, QStringLiteral("name=FOLDER")});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(
        QString::fromLocal8Bit(p.readAllStandardError()),
        QStringLiteral("zev200-cli set: cannot write %1: its folder %2 cannot be written (a save makes the "
                       "new file there, beside the old one)\n")
            .arg(path, folder));
    EXPECT_EQ(FileBytes(path), before);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST_F(CliTargets, OutputThatCannotBeWrittenEndsWithStatusTwo) {
    const QString image = file(QStringLiteral("image.ZE2"));
    ASSERT_TRUE(WriteBytes(image, goodImage()));
    const QString other = file(QStringLiteral("other.ZE2"));
    ASSERT_TRUE(
        RunCli({QStringLiteral("new"), QStringLiteral("--band"), QStringLiteral("3"), other}).status == 0);
    SimProcess sim({});
    ASSERT_FALSE(sim.path().isEmpty());
    const QString received = file(QStringLiteral("received.ZE2"));
    struct Case {
        QStringList args;
        int status;        // 0 where nothing is written to standard output
        QString done = {}; // what the message adds: done beyond the output
    };
    const std::vector<Case> cases{
        {{QStringLiteral("show"), QStringLiteral("--json"), image}, 2},
        {{QStringLiteral("show"), image}, 2},
        {{QStringLiteral("hexdump"), image}, 2},
        {{QStringLiteral("diff"), image, other}, 2},
        {{QStringLiteral("--help")}, 2},
        {{QStringLiteral("--version")}, 2},
        {{QStringLiteral("set"), QStringLiteral("--help")}, 2},
        {{QStringLiteral("send"), image, QStringLiteral("--port"), sim.path()},
         2,
         QStringLiteral("; the image was sent")},
        {{QStringLiteral("receive"), received, QStringLiteral("--port"), sim.path()},
         2,
         QStringLiteral("; the image was received and %1 written").arg(received)},
        {{QStringLiteral("diff"), image, image}, 0},
        {{QStringLiteral("set"), image, QStringLiteral("name=FULL")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(CliProgram, c.args);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.status);
        const QByteArray err = p.readAllStandardError();
        EXPECT_EQ(err.contains(": the output could not be written: " + QByteArray(std::strerror(ENOSPC)) +
                               c.done.toLocal8Bit() + "\n"),
                  c.status == 2)
            << err.toStdString();
    }
}

// Qt would read a name that is no UTF-8 ("caf" 0xE9) as the name beside it (U+FFFD in UTF-8): every
// file argument of every command refuses it instead of reading or writing that other file.
TEST_F(CliTargets, EveryFileArgumentRefusesANameThatCannotBeKept) {
    const QByteArray image = goodImage();
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    auto writeRaw = [&folder](const QByteArray& name, const QByteArray& bytes) {
        FILE* f = std::fopen((folder + name).constData(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), f),
                  static_cast<std::size_t>(bytes.size()));
        std::fclose(f);
    };
    const QByteArray config = "{\"name\": \"OTHER\"}";
    writeRaw("caf\xE9.ZE2", image);
    writeRaw("caf\xEF\xBF\xBD.ZE2", image);
    writeRaw("caf\xE9.json", config);
    writeRaw("caf\xEF\xBF\xBD.json", config);
    const QString twin = dir.filePath(QStringLiteral("caf\uFFFD.ZE2"));
    {
        QFile f(twin);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const QDateTime twinTime = QFileInfo(twin).lastModified();
    QuietLine line;
    // $bad and $badjson are names that are no text; $twin and $twinjson the ones Qt would take
    // for them.
    const std::vector<const char*> commands{
        R"(show "$bad")",
        R"(show --json "$bad")",
        R"(hexdump "$bad")",
        R"(diff "$bad" "$twin")",
        R"(diff "$twin" "$bad")",
        R"(set "$bad" name=OTHER)",
        R"(apply "$bad" "$twinjson")",
        R"(apply "$twin" "$badjson")",
        R"(new --force --from "$badjson" "$twin")",
        R"(new --force "$bad")",
        R"(send "$bad" --port "$port")",
        R"(send "$twin" --port "$port$bad")",
        R"(receive --force "$bad" --port "$port")",
    };
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("bad=$(printf 'caf\\351.ZE2'); badjson=$(printf 'caf\\351.json'); "
                                "twin=$(printf 'caf\\357\\277\\275.ZE2'); "
                                "twinjson=$(printf 'caf\\357\\277\\275.json'); port=\"$1\"; exec \"$0\" %1")
                     .arg(QLatin1String(command)),
                 CliProgram, line.path});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 2);
        const QByteArray err = p.readAllStandardError();
        EXPECT_TRUE(err.contains(
            "is not UTF-8 text, as this tool reads file names; the file cannot be reached by it"))
            << err.toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        EXPECT_EQ(FileBytes(twin), image);
        EXPECT_EQ(QFileInfo(twin).lastModified(), twinTime);
        EXPECT_TRUE(line.written().isEmpty()) << "refused before the line is used";
    }
}
