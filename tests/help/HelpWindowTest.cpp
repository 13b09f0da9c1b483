// The help command and the help window, in the main window on the offscreen platform.
#include "ProgramWorld.h"
#include "frmHelp.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class HelpWindow : public ::testing::Test, protected ProgramWorld {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // A name in other case than the program's spelling: found all the same.
        QFile help(folder.filePath(QStringLiteral("zev200.hlp")));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write("~ABOUT\r\nThe programmer.\r\n~BANDWIDTH\r\nwide\r\n~BAND\r\nPick the band.\r\n\r\n"
                   "~INTERVAL\r\nHow often.\r\n");
    }

    frmMain& start() {
        main = std::make_unique<frmMain>(ctx, port);
        main->Form_Load();
        main->show();
        return *main;
    }

    // The main window started and active, so that focus changes are real.
    bool startActive() {
        start();
        main->activateWindow();
        return QTest::qWaitForWindowActive(main.get());
    }
    QWidget* control(const char* name) const {
        return main->workspace()->findChild<QWidget*>(QString::fromLatin1(name));
    }

    frmHelp* helpWindow() const { return main->workspace()->findChild<frmHelp*>(QStringLiteral("frmHelp")); }
    qsizetype openWindows() const { return main->workspace()->subWindowList().size(); }

    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<frmMain> main;
};

TEST_F(HelpWindow, ShowsTheSectionOfTheCurrentTopic) {
    start();
    ASSERT_TRUE(ctx.shell.HelpFileOpen);
    EXPECT_EQ(ctx.shell.HelpTopic, "~ABOUT");
    ctx.shell.HelpTopic = "~INTERVAL";
    main->menuAction(QStringLiteral("mnuHelp2"))->trigger();
    frmHelp* help = helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("ZEV-200 Help:   INTERVAL"));
    EXPECT_EQ(help->parentWidget()->windowTitle(), QStringLiteral("ZEV-200 Help:   INTERVAL"));
    auto* list = help->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("How often."));
    EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
    const QFontMetrics fm(list->font());
    EXPECT_EQ(fm.horizontalAdvance(QLatin1Char('i')), fm.horizontalAdvance(QLatin1Char('M')));
    auto* close = help->findChild<QPushButton*>(QStringLiteral("btnClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
}

TEST_F(HelpWindow, OpenWindowOnlyComesToTheFrontAndClosingShowsTheNewTopic) {
    start();
    ctx.shell.HelpTopic = "~BAND";
    main->Toolbar1_ButtonClick(QStringLiteral("Help"));
    frmHelp* help = helpWindow();
    ASSERT_NE(help, nullptr);
    // The earlier key line that begins with the same letters wins.
    EXPECT_EQ(help->List1()->item(0)->text(), QStringLiteral("wide"));

    // Another window on top; the topic changes meanwhile.
    auto* other = main->workspace()->addSubWindow(new QWidget);
    other->show();
    main->workspace()->setActiveSubWindow(other);
    ctx.shell.HelpTopic = "~INTERVAL";
    main->mnuHelp2_Click();
    EXPECT_EQ(helpWindow(), help);
    EXPECT_EQ(openWindows(), 2);
    EXPECT_EQ(main->workspace()->activeSubWindow()->widget(), help);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("ZEV-200 Help:   BAND"));
    EXPECT_EQ(help->List1()->item(0)->text(), QStringLiteral("wide"));

    QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    settle();
    EXPECT_EQ(helpWindow(), nullptr);
    EXPECT_EQ(openWindows(), 1);

    main->mnuHelp2_Click();
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_EQ(helpWindow()->windowTitle(), QStringLiteral("ZEV-200 Help:   INTERVAL"));
    EXPECT_EQ(helpWindow()->List1()->item(0)->text(), QStringLiteral("How often."));
}

// Escape closes the window as its Close button does, wherever the focus is in it.
TEST_F(HelpWindow, EscapeClosesIt) {
    ASSERT_TRUE(startActive());
    for (const char* focus : {"List1", "btnClose"}) {
        SCOPED_TRACE(focus);
        main->mnuHelp2_Click();
        frmHelp* help = helpWindow();
        ASSERT_NE(help, nullptr);
        auto* target = help->findChild<QWidget*>(QString::fromLatin1(focus));
        ASSERT_NE(target, nullptr);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        settle();
        EXPECT_EQ(helpWindow(), nullptr);
        EXPECT_EQ(openWindows(), 0);
        EXPECT_EQ(ctx.shell.HelpTopic, "~ABOUT");
    }
}

TEST_F(HelpWindow, MissingTopicGivesCaptionAndEmptyList) {
    start();
    ctx.shell.HelpTopic = "~Encode";
    main->mnuHelp2_Click();
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_EQ(helpWindow()->windowTitle(), QStringLiteral("ZEV-200 Help:   Encode"));
    EXPECT_EQ(helpWindow()->List1()->count(), 0);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(HelpWindow, WithoutTheHelpFileTheCommandDoesNothing) {
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("zev200.hlp"))));
    start();
    EXPECT_EQ(prompts.texts(), QStringList{"File: ZEV200.hlp not found!"});
    EXPECT_FALSE(ctx.shell.HelpFileOpen);
    main->mnuHelp2_Click();
    main->Toolbar1_ButtonClick(QStringLiteral("Help"));
    EXPECT_EQ(openWindows(), 0);
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(HelpWindow, RemoteSupportMenuAsksForTheCode) {
    start();
    prompts.inputs.push_back(QStringLiteral("Kiwi"));
    main->menuAction(QStringLiteral("mnuSupport"))->trigger();
    EXPECT_EQ(prompts.inputPrompts, std::vector<QString>{"Password Required|Enter Password"});
    EXPECT_EQ(prompts.texts(), QStringList{"Wrong password. Please call technical support for assistance."});
}
} // namespace

// The control the user entered last gives the next topic: closing the help window, or going from
// window to window, must not give the focus back to a control the editor had before.
TEST_F(HelpWindow, TheLastControlEnteredGivesTheTopicAfterTheHelpWindowCloses) {
    for (const bool throughTheWindowList : {false, true}) {
        SCOPED_TRACE(throughTheWindowList);
        ASSERT_TRUE(startActive());
        main->mnuCommonData_Click();
        QWidget* band = control("cmbBand");
        QWidget* interval = control("cmbSample");
        ASSERT_NE(band, nullptr);
        ASSERT_NE(interval, nullptr);
        // A click gives the control the focus before its window comes forward; the help window may
        // lie over the control, where a simulated click would land on the help window.
        const auto click = [](QWidget* w) {
            w->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
        };
        click(band);
        EXPECT_EQ(ctx.shell.HelpTopic, "~BAND");
        main->mnuHelp2_Click();
        ASSERT_NE(helpWindow(), nullptr);
        EXPECT_EQ(helpWindow()->windowTitle(), QStringLiteral("ZEV-200 Help:   BAND"));
        if (throughTheWindowList) {
            // Ctrl+Tab twice: back to the help window, the editor in between.
            main->workspace()->activateNextSubWindow();
            main->workspace()->activateNextSubWindow();
        }
        click(interval);
        EXPECT_EQ(ctx.shell.HelpTopic, "~INTERVAL");
        QTest::mouseClick(helpWindow()->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), interval);
        EXPECT_EQ(ctx.shell.HelpTopic, "~INTERVAL");
        main->mnuHelp2_Click();
        ASSERT_NE(helpWindow(), nullptr);
        EXPECT_EQ(helpWindow()->windowTitle(), QStringLiteral("ZEV-200 Help:   INTERVAL"));
        main.reset();
        settle();
    }
}

// The editor gets back the very control that had the focus when another window came and went,
// also after Tab or Shift+Tab has gone round its controls: Enter then presses what the user sees
// focused (Cancel here), not its neighbour.
TEST_F(HelpWindow, AnEditorGetsBackTheControlThatHadTheFocus) {
    for (const bool backwards : {true, false}) {
        SCOPED_TRACE(backwards);
        ASSERT_TRUE(startActive());
        main->mnuChanData_Click();
        QWidget* tx = control("mbTxChan");
        QWidget* ok = control("cmdOK");
        QWidget* cancel = control("cmdCancel");
        ASSERT_NE(tx, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), tx);
        QWidget* target = nullptr;
        if (backwards) {
            QTest::keyClick(tx, Qt::Key_Backtab); // round to the last control
            target = cancel;
        } else {
            // Forwards round the end: from Cancel to the first control again.
            cancel->setFocus(Qt::TabFocusReason);
            QTest::keyClick(cancel, Qt::Key_Tab);
            target = QApplication::focusWidget();
        }
        ASSERT_NE(target, nullptr);
        ASSERT_NE(target, ok);
        const QWidget* before = QApplication::focusWidget();
        ASSERT_EQ(before, target);
        main->mnuHelp2_Click();
        ASSERT_NE(helpWindow(), nullptr);
        QTest::mouseClick(helpWindow()->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), target)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : "none");
        main.reset();
        settle();
    }
}
