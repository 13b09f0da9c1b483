// The help command and the help window, in the main window on the offscreen platform.
#include "ProgramWorld.h"
#include "frmHelp.h"
#include "frmMain.h"

#include <QAction>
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
