// The remote-support command: the access code decides; the program is found beside ours.
#include "RemoteSupport.h"
#include "QtPrompts.h"
#include "ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// The exact text every refused code and every cancel must show. Each test compares the whole
// message against it, so any change in wording has to be made here as well.
const QString kWrongCode = QStringLiteral("Wrong password. Please call technical support for assistance.");

// Makes the missing folders, then writes the script. By default the script exits with 0 and only
// its owner may run it. Passing executable=false plants a file that the program search must skip.
// A failing ASSERT_TRUE here returns only from this helper, not from the test that called it.
void putProgram(const QString& path, const QByteArray& script = "#!/bin/sh\nexit 0\n",
                bool executable = true) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script);
    f.close();
    // Only owner bits are set, so the ExeOwner bit alone decides whether the file can be run.
    QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) perms |= QFile::ExeOwner;
    f.setPermissions(perms);
}

// Holds one run of the command against scripted prompts. Each call queues the answer as the next
// input. The launcher it passes only records the program path and reports success, so nothing
// really starts and no failure path is taken.
struct SupportRun {
    ScriptedPrompts prompts;
    QStringList started;
    void operator()(const QString& folder, const QString& answer) {
        prompts.inputs.push_back(answer);
        RemoteSupport(prompts, folder, [this](const QString& program) {
            started << program;
            return true;
        });
    }
};

TEST(RemoteSupport, OnlyTheExactCodeStartsTheProgram) {
    QTemporaryDir folder;
    putProgram(folder.filePath(QStringLiteral("remhelp/remhelp")));
    const QString program = QFileInfo(folder.filePath(QStringLiteral("remhelp/remhelp"))).absoluteFilePath();

    struct Case {
        const char* answer;
        bool starts;
    };
    // An empty text is a wrong code like any other.
    const Case cases[] = {{"kiwi", true},   {"KIWI", false}, {"Kiwi", false}, {"kiwi ", false},
                          {" kiwi", false}, {"", false},     {"kiw", false},  {"kiwis", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A fresh run for each case, so a message or start from one answer never counts for the
        // next. The match is case- and space-sensitive: "kiwi " with a trailing space is refused.
        SupportRun run;
        run(folder.path(), QString::fromLatin1(c.answer));
        // Each prompt is recorded as title and text joined by "|". ASSERT stops this case if the
        // box was asked for more or fewer times than once.
        ASSERT_EQ(run.prompts.inputPrompts, std::vector<QString>{"Password Required|Enter Password"});
        EXPECT_EQ(run.prompts.inputEchoes, std::vector<InputEcho>{InputEcho::Masked});
        if (c.starts) {
            EXPECT_EQ(run.started, QStringList{program});
            EXPECT_TRUE(run.prompts.messages.empty());
        } else {
            EXPECT_TRUE(run.started.isEmpty());
            ASSERT_EQ(run.prompts.messages.size(), 1u);
            const Message& m = run.prompts.messages[0];
            EXPECT_EQ(m.text, kWrongCode);
            EXPECT_EQ(m.title, QStringLiteral("ZEV200"));
            EXPECT_EQ(m.buttons, Buttons::Ok);
            EXPECT_EQ(m.icon, Icon::None);
        }
    }
}

TEST(RemoteSupport, CancelIsAnEmptyCodeAndGetsTheWrongCodeMessage) {
    QTemporaryDir folder;
    putProgram(folder.filePath(QStringLiteral("remhelp/remhelp")));
    SupportRun run;
    // Cancel is scripted as std::nullopt. The run is written out here because SupportRun's call
    // operator only queues text answers.
    run.prompts.inputs.push_back(std::nullopt);
    RemoteSupport(run.prompts, folder.path(), [&run](const QString& program) {
        run.started << program;
        return true;
    });
    EXPECT_EQ(run.prompts.inputPrompts.size(), 1u);
    ASSERT_EQ(run.prompts.messages.size(), 1u);
    EXPECT_EQ(run.prompts.messages[0].text, kWrongCode);
    EXPECT_EQ(run.prompts.messages[0].title, QStringLiteral("ZEV200"));
    EXPECT_EQ(run.prompts.messages[0].buttons, Buttons::Ok);
    EXPECT_TRUE(run.started.isEmpty());
}

// The real box: the code is masked as it is typed, and Cancel gives no answer at all.
TEST(RemoteSupport, RealBoxMasksTheCodeAndCancelGivesNothing) {
    QtPrompts prompts;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString title;
    int titleRoom = 0;
    // A zero-delay shot runs once the event loop inside inputBox spins, when the modal box already
    // exists. Checked any earlier, there would be no active modal widget to find.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        echo = box->textEchoMode();
        title = box->windowTitle();
        // Wide enough that a window frame shows the whole title beside its icon and buttons.
        titleRoom = box->width() - box->fontMetrics().horizontalAdvance(title);
        // Text is typed before rejecting, so an empty answer proves it came from the cancel and
        // not from a blank field.
        box->setTextValue(QStringLiteral("kiwi"));
        box->reject();
    });
    const std::optional<QString> answer = prompts.inputBox(
        QStringLiteral("Enter Password"), QStringLiteral("Password Required"), InputEcho::Masked);
    EXPECT_EQ(echo, QLineEdit::Password);
    EXPECT_EQ(title, QStringLiteral("Password Required"));
    // For example, a title 120 pixels wide needs a box at least 270 pixels wide.
    EXPECT_GE(titleRoom, 150);
    EXPECT_FALSE(answer.has_value());
}

TEST(RemoteSupport, MissingOrFailingProgramIsSilent) {
    QTemporaryDir folder;
    SupportRun missing;
    // No remhelp folder exists yet, so even the right code starts nothing, and no message is
    // shown.
    missing(folder.path(), QStringLiteral("kiwi"));
    EXPECT_TRUE(missing.started.isEmpty());
    EXPECT_TRUE(missing.prompts.messages.empty());

    putProgram(folder.filePath(QStringLiteral("remhelp/remhelp")));
    ScriptedPrompts prompts;
    prompts.inputs.push_back(QStringLiteral("kiwi"));
    int tries = 0;
    // A launcher that fails is tried once only, and its failure is not reported to the user.
    RemoteSupport(prompts, folder.path(), [&](const QString&) {
        ++tries;
        return false;
    });
    EXPECT_EQ(tries, 1);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST(RemoteSupport, FindsTheProgramInItsFolder) {
    QTemporaryDir folder;
    // An empty string means no runnable file was found. Otherwise the result is a path ending in
    // remhelp/remhelp or remhelp/remhelp.exe.
    EXPECT_EQ(RemoteSupportProgram(folder.path()), QString());
    // A file that cannot be run is not a program.
    putProgram(folder.filePath(QStringLiteral("remhelp/remhelp")), "data", false);
    EXPECT_EQ(RemoteSupportProgram(folder.path()), QString());
    putProgram(folder.filePath(QStringLiteral("remhelp/remhelp")));
    EXPECT_TRUE(RemoteSupportProgram(folder.path()).endsWith(QStringLiteral("/remhelp/remhelp")));
    // Where both are there, the name of the original delivery comes first.
    putProgram(folder.filePath(QStringLiteral("remhelp/remhelp.exe")));
    EXPECT_TRUE(RemoteSupportProgram(folder.path()).endsWith(QStringLiteral("/remhelp/remhelp.exe")));
    // The folder itself is no program.
    QTemporaryDir other;
    QDir().mkpath(other.filePath(QStringLiteral("remhelp/remhelp")));
    EXPECT_EQ(RemoteSupportProgram(other.path()), QString());
}

TEST(RemoteSupport, AnInstalledProgramFindsItInItsDataFolder) {
    QTemporaryDir root;
    const QDir usr(root.path());
    ASSERT_TRUE(usr.mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(usr.mkpath(QStringLiteral("share/zev200")));
    // The program's bin folder is what is passed in. Helpers are found beside it first, then under
    // lib/zev200, then under share/zev200. Paths are compared in canonical form, so any spelling
    // of the same file matches.
    const QString bin = usr.filePath(QStringLiteral("bin"));
    EXPECT_EQ(RemoteSupportProgram(bin), QString());
    putProgram(usr.filePath(QStringLiteral("share/zev200/remhelp/remhelp")));
    EXPECT_EQ(QFileInfo(RemoteSupportProgram(bin)).canonicalFilePath(),
              QFileInfo(usr.filePath(QStringLiteral("share/zev200/remhelp/remhelp"))).canonicalFilePath());
    // Where a system keeps a program's own helpers comes before the data folder.
    putProgram(usr.filePath(QStringLiteral("lib/zev200/remhelp/remhelp")));
    EXPECT_EQ(QFileInfo(RemoteSupportProgram(bin)).canonicalFilePath(),
              QFileInfo(usr.filePath(QStringLiteral("lib/zev200/remhelp/remhelp"))).canonicalFilePath());
    // One beside the program still comes first.
    putProgram(usr.filePath(QStringLiteral("bin/remhelp/remhelp")));
    EXPECT_EQ(QFileInfo(RemoteSupportProgram(bin)).canonicalFilePath(),
              QFileInfo(usr.filePath(QStringLiteral("bin/remhelp/remhelp"))).canonicalFilePath());
}

TEST(RemoteSupport, StartsARealProgramWithoutWaitingForIt) {
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("started"));
    // The program notes its working folder, then stays a while: the command must not wait.
    putProgram(folder.filePath(QStringLiteral("remhelp/remhelp")),
               QByteArray("#!/bin/sh\npwd > '") + marker.toLocal8Bit() + "'\nsleep 3\n");
    const QString program = RemoteSupportProgram(folder.path());
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(LaunchDetachedMinimised(program));
    EXPECT_LT(clock.elapsed(), 2000);
    // Polls for up to 5000 ms while the event loop runs. It tests size rather than existence
    // because the shell creates the file before pwd writes to it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(marker).size() > 0; }, 5000));
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The program runs with its own remhelp folder as its working folder, not the test's.
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(f.readAll().trimmed())).canonicalFilePath(),
              QFileInfo(folder.filePath(QStringLiteral("remhelp"))).canonicalFilePath());

    // A path with no file behind it gives false instead of a started process.
    EXPECT_FALSE(LaunchDetachedMinimised(folder.filePath(QStringLiteral("remhelp/none"))));
}
} // namespace
