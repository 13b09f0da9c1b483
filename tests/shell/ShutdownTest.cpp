// The questions before the program ends, box by box.
#include "Shutdown.h"
#include "ScriptedPrompts.h"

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
