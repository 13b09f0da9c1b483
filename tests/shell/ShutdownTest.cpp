// The questions before the program ends, box by box.
#include "Shutdown.h"
#include "ScriptedPrompts.h"
#include "StopSignals.h"
#include "TransferHistory.h"

#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {
struct Box {
    QString text, title;
    Buttons buttons;
    Icon icon;
};
const Box kNotSaved{QStringLiteral("Current data not saved!\r\nQuit program anyway?"),
                    QStringLiteral("Data Not Saved"), Buttons::YesNo, Icon::Exclamation};
const Box kSure{QStringLiteral("  Are you sure you want to Quit?  "), QStringLiteral("ZEV200"),
                Buttons::YesNo, Icon::None};
const Box kQuit{QStringLiteral("Quit program?"), QStringLiteral("ZEV200"), Buttons::YesNo, Icon::Exclamation};

// A program's data at its end, unsaved unless told, with a history folder of its own.
struct EndingProgram {
    QTemporaryDir dir;
    MemoryImage image;
    ProgramState state;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    QString history;
    AppContext ctx{image, state, settings, prompts, QString(), history};

    explicit EndingProgram(char nameLetter, bool saved = false, const QString& folder = QString())
        : history(folder.isEmpty() ? dir.filePath(QStringLiteral("history")) : folder) {
        image.setByte(mm::FileNameOffset, static_cast<std::uint8_t>(nameLetter));
        state.DataSaved = saved;
    }
    QStringList kept() const {
        return QDir(history).entryList({QStringLiteral("*_unsaved.ZE2")}, QDir::Files);
    }
    QByteArray keptBytes() const {
        QFile f(QDir(history).filePath(kept().value(0)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray imageBytes() const {
        return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), mm::ImageSize);
    }
};

void expectBoxes(const ScriptedPrompts& p, const std::vector<Box>& boxes) {
    ASSERT_EQ(p.messages.size(), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(p.messages[i].text, boxes[i].text) << i;
        EXPECT_EQ(p.messages[i].title, boxes[i].title) << i;
        EXPECT_EQ(p.messages[i].buttons, boxes[i].buttons) << i;
        EXPECT_EQ(p.messages[i].icon, boxes[i].icon) << i;
    }
}
} // namespace

TEST(Shutdown, ClosingAsksInOrder) {
    struct Case {
        const char* what;
        bool saved;
        std::vector<Answer> answers;
        bool closes;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {"saved, Yes", true, {Answer::Yes}, true, {kSure}},
        {"saved, No", true, {Answer::No}, false, {kSure}},
        {"unsaved, Yes Yes", false, {Answer::Yes, Answer::Yes}, true, {kNotSaved, kSure}},
        {"unsaved, No stops at once", false, {Answer::No}, false, {kNotSaved}},
        {"unsaved, Yes No", false, {Answer::Yes, Answer::No}, false, {kNotSaved, kSure}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts p;
        p.answers.assign(c.answers.begin(), c.answers.end());
        ProgramState s;
        s.DataSaved = c.saved;
        EXPECT_EQ(ConfirmClose(p, s), c.closes);
        expectBoxes(p, c.boxes);
    }
}

TEST(Shutdown, ExitAsksItsOwnQuestionFirst) {
    struct Case {
        const char* what;
        bool saved;
        Answer answer;
        bool goesOn;
        Box box;
    };
    const std::vector<Case> cases{
        {"saved, Yes", true, Answer::Yes, true, kQuit},
        {"saved, No", true, Answer::No, false, kQuit},
        {"unsaved, Yes", false, Answer::Yes, true, kNotSaved},
        {"unsaved, No", false, Answer::No, false, kNotSaved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts p;
        p.answers = {c.answer};
        ProgramState s;
        s.DataSaved = c.saved;
        EXPECT_EQ(ConfirmExit(p, s), c.goesOn);
        expectBoxes(p, {c.box});
    }
}

// Ended with no one to ask: unsaved data goes into the transfer history, saved data leaves none.
TEST(Shutdown, TheSystemsEndKeepsUnsavedDataInTheHistory) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "unsaved");
        const EndingProgram p('Q', saved);
        EXPECT_TRUE(KeepUnsavedAtTheEnd(p.ctx));
        EXPECT_TRUE(p.prompts.messages.empty());
        if (saved) {
            EXPECT_TRUE(p.kept().isEmpty());
            continue;
        }
        ASSERT_EQ(p.kept().size(), 1);
        EXPECT_EQ(p.keptBytes(), p.imageBytes());
    }
    // Nowhere to keep it: told by the result.
    MemoryImage image;
    ProgramState state;
    state.DataSaved = false;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    EXPECT_FALSE(KeepUnsavedAtTheEnd(AppContext{image, state, settings, prompts, QString(), QString()}));
}

// Ended by a stop signal with unsaved data that cannot be kept (the history's place is a file):
// a line on standard error says so and the status is 1; kept or saved, the status is 0.
TEST(Shutdown, AStopSignalTellsWhenUnsavedDataCouldNotBeKept) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const struct {
        bool saved;
        QString history;
        int status;
    } cases[] = {{false, dir.filePath(QStringLiteral("not-a-folder/history")), 1},
                 {false, dir.filePath(QStringLiteral("history")), 0},
                 {true, dir.filePath(QStringLiteral("not-a-folder/history")), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history.toStdString());
        MemoryImage image;
        ProgramState state;
        state.DataSaved = c.saved;
        MemorySettingsStore settings;
        ScriptedPrompts prompts;
        std::FILE* err = std::tmpfile();
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(EndByStopSignal(AppContext{image, state, settings, prompts, QString(), c.history}, err),
                  c.status);
        std::rewind(err);
        char line[512] = {};
        const bool said = std::fgets(line, sizeof line, err) != nullptr;
        std::fclose(err);
        EXPECT_EQ(said, c.status != 0);
        if (said) {
            EXPECT_TRUE(std::string(line).find("could not be kept") != std::string::npos) << line;
        }
        EXPECT_TRUE(prompts.messages.empty());
    }
}

// A stop signal reaches the event loop as a Qt signal; the former handling comes back after.
TEST(Shutdown, StopSignalsComeThroughTheEventLoop) {
    struct sigaction before {};
    ::sigaction(SIGHUP, nullptr, &before);
    {
        StopSignals stops;
        QSignalSpy spy(&stops, &StopSignals::stopRequested);
        for (const int number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
            spy.clear();
            std::raise(number);
            ASSERT_TRUE(spy.wait(2000)) << number;
            EXPECT_EQ(spy.first().first().toInt(), number);
        }
    }
    struct sigaction after {};
    ::sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// Stop signals faster than the event loop reads them: the handler wrote into a socket that fills,
// and then waited there for good, with the program's main thread; and it may change errno under
// the code it interrupts. Now each signal either goes through or is dropped, errno as it was.
TEST(Shutdown, AFloodOfStopSignalsNeitherHoldsTheProgramNorChangesErrno) {
    StopSignals stops;
    QSignalSpy spy(&stops, &StopSignals::stopRequested);
    auto flood = std::make_shared<std::promise<int>>();
    std::thread([flood] {
        int changed = 0;
        for (int i = 0; i < 20000; ++i) {
            errno = EDOM;
            std::raise(SIGHUP);
            changed += errno != EDOM;
        }
        flood->set_value(changed);
    }).detach();
    std::future<int> done = flood->get_future();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the handler waits";
    EXPECT_EQ(done.get(), 0);
    ASSERT_TRUE(spy.wait(2000));
    EXPECT_EQ(spy.first().first().toInt(), SIGHUP);
}

// Once the program has decided to end, a stop signal is ignored, also after the handling is gone:
// one that came then (of thousands at once) ended the program by the signal (status 129 for
// SIGHUP) instead of with its own status.
TEST(Shutdown, StopSignalsAfterTheEndIsDecidedAreIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            {
                StopSignals stops;
                stops.ignoreFromNowOn();
            }
            std::raise(SIGHUP);
            std::raise(SIGTERM);
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

// Qt ends the program with exit() when the connection to the display breaks, past main's return:
// the unsaved data was lost without a word. While the guard lives such an end keeps it, or says
// that it could not; once the guard is gone (main returned after the user's answers) it keeps
// nothing.
TEST(Shutdown, AnEndByExitKeepsUnsavedDataWhileTheGuardLives) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EndingProgram p('X');

    EXPECT_EXIT(
        {
            KeepUnsavedAtExit guard(p.ctx);
            std::exit(1);
        },
        testing::ExitedWithCode(1), "");
    ASSERT_EQ(p.kept().size(), 1);
    EXPECT_EQ(p.keptBytes(), p.imageBytes());

    EXPECT_EXIT(
        {
            { KeepUnsavedAtExit guard(p.ctx); }
            std::exit(1);
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ(p.kept().size(), 1) << "nothing kept after the guard";

    const AppContext nowhere{p.image, p.state, p.settings, p.prompts, QString(), QString()};
    EXPECT_EXIT(
        {
            KeepUnsavedAtExit guard(nowhere);
            std::exit(1);
        },
        testing::ExitedWithCode(1),
        "ZEV200: ended by the system; the unsaved data could not be kept \\(no history folder\\)");
}

// The same in a fresh process where Qt formats its first date only after the guard is made, at the
// first transfer: the entry was named "_unsaved.ZE2", without its time, and never pruned. The
// child runs the test again from its start (the threadsafe style) and is told the parent's folder.
TEST(Shutdown, AnEndByExitAfterATransferNamesTheEntryByItsTime) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const QByteArray given = qgetenv("ZEV_TEST_EXIT_HISTORY");
    EndingProgram p('Y', false,
                    given.isEmpty() ? dir.filePath(QStringLiteral("history"))
                                    : QString::fromLocal8Bit(given));
    qputenv("ZEV_TEST_EXIT_HISTORY", p.history.toLocal8Bit());
    EXPECT_EXIT(
        {
            KeepUnsavedAtExit guard(p.ctx);
            RecordHistory(p.history, p.image.bytes(), HistoryKind::Send);
            std::exit(1);
        },
        testing::ExitedWithCode(1), "");
    qunsetenv("ZEV_TEST_EXIT_HISTORY");
    ASSERT_EQ(p.kept().size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d{6}_unsaved\\.ZE2$"))
                    .match(p.kept().first())
                    .hasMatch())
        << p.kept().first().toStdString();
    EXPECT_EQ(p.keptBytes(), p.imageBytes());
}
