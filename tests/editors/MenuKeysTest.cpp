// The menu's shortcut keys reach their commands while the focus is in a text box of an editor.
#include "MainProgramFixture.h"
#include "frmChanData1.h"
#include "frmDebug.h"
#include "frmSysData.h"

#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace {
struct MenuKeysProgram : MainProgram {
    // Opens an editor from the menu and puts the focus into one of its boxes.
    QLineEdit* focusBox(const char* command, const char* box) {
        main.menuAction(QString::fromLatin1(command))->trigger();
        Settle();
        auto* edit = main.findChild<QLineEdit*>(QString::fromLatin1(box));
        if (!edit) return nullptr;
        edit->setFocus();
        QCoreApplication::processEvents();
        return edit;
    }
};
} // namespace

TEST(MenuKeys, RunTheirCommandsFromATextBoxAndLeaveItsTextAlone) {
    struct Case {
        const char* editor;
        const char* box;
        Qt::Key key;
        const char* firstBox; // the first box the command shows
    };
    const Case cases[] = {
        {"mnuCommonData", "MB_File", Qt::Key_X, "Quit program?"},
        {"mnuCommonData", "MB_File", Qt::Key_U,
         "Make Sure Programming Cable is Connected to Programming Port On ZEV-200"},
        {"mnuChanData", "mbTxChan", Qt::Key_X, "Quit program?"},
        {"mnuChanData", "mbTxChan", Qt::Key_D,
         "Make Sure Programming Cable is Connected to Programming Port On ZEV-200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " Ctrl+" + QKeySequence(c.key).toString().toStdString());
        MenuKeysProgram m;
        m.state.NumChannels = 1;
        // Send closes the editors; the box may be gone afterwards.
        QPointer<QLineEdit> box = m.focusBox(c.editor, c.box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->hasFocus());
        const QString before = box->text();
        m.prompts.answers = {Answer::No, Answer::No, Answer::Cancel};
        QTest::keyClick(box, c.key, Qt::ControlModifier);
        ASSERT_FALSE(m.prompts.messages.empty());
        EXPECT_EQ(m.prompts.messages.front().text, QString::fromLatin1(c.firstBox));
        if (box) {
            EXPECT_EQ(box->text(), before);
        }
    }
}

TEST(MenuKeys, CtrlCInAFrequencyBoxOpensTheCommonData) {
    MenuKeysProgram m;
    m.state.NumChannels = 1;
    QLineEdit* box = m.focusBox("mnuChanData", "mbTxChan");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(m.open<frmChanData1>(), nullptr);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    Settle();
    EXPECT_NE(m.open<frmSysData>(), nullptr);
    EXPECT_EQ(m.open<frmChanData1>(), nullptr);
}

// Ctrl+F4 (or Ctrl+W) closes the child window in front as its close box does, also while others
// are open: Common Data without storing what was typed, and the hexdump, which has no button.
TEST(MenuKeys, CtrlF4ClosesTheWindowInFrontAsItsCloseBoxDoes) {
    MenuKeysProgram m;
    m.main.openHexdump();
    Settle();
    QPointer<QLineEdit> name = m.focusBox("mnuCommonData", "MB_File");
    ASSERT_NE(name, nullptr);
    const auto before = m.image.bytes();
    QTest::keyClicks(name, "ab");
    QTest::keyClick(name, Qt::Key_F4, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(m.open<frmSysData>(), nullptr);
    EXPECT_EQ(m.image.bytes(), before);
    EXPECT_TRUE(m.prompts.messages.empty());

    ASSERT_NE(m.open<frmDebug>(), nullptr);
    m.main.openHexdump(); // to the front
    Settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(m.open<frmDebug>(), nullptr);
}
