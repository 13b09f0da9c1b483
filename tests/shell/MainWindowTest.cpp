// The main window as a user meets it: start-up, menus, toolbar, closing.
#include "ProgramWorld.h"
#include "frmMain.h"

#include "CenterForm.h"
#include "ChildWindow.h"
#include "Shutdown.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace {
// A list that would like more room than any screen gives.
struct Roomy : QListWidget {
    QSize sizeHint() const override { return {1400, 1000}; }
};

struct Fixture : ProgramWorld {

    void writeHelpFile(const QString& name = QStringLiteral("ZEV200.HLP")) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("~ABOUT\r\nZEV200 Programmer\r\n");
    }
};
} // namespace

TEST(MainWindow, StartUpWithHelpFileAndPort) {
    Fixture f;
    f.writeHelpFile(QStringLiteral("zev200.hlp")); // any case of the name is found
    f.settings.WriteSetting(AppName, "ComPort", "Port", "3");
    f.settings.WriteSetting(AppName, "FreqBand", "Band", "3");
    frmMain w(f.ctx, f.port);
    w.Form_Load();
    EXPECT_TRUE(f.prompts.messages.empty());
    EXPECT_TRUE(f.ctx.shell.HelpFileOpen);
    EXPECT_EQ(f.ctx.shell.HelpTopic, "~ABOUT");
    EXPECT_EQ(f.port.lastPortText, "3");
    EXPECT_EQ(f.port.openCount, 1);
    EXPECT_FALSE(f.port.isOpen()); // tested, then closed again
    EXPECT_EQ(f.data.image.byte(2), 0x04);
    EXPECT_EQ(f.data.image.byte(3), 0x88);
    EXPECT_EQ(f.data.state.IfOffset, -45);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZEV200  Programmer"));
}

TEST(MainWindow, StartUpReportsMissingHelpAndPortInOrder) {
    Fixture f;
    f.port.opens = false;
    frmMain w(f.ctx, f.port);
    w.Form_Load();
    ASSERT_EQ(f.prompts.messages.size(), 2u);
    EXPECT_EQ(f.prompts.messages[0].text, QStringLiteral("File: ZEV200.hlp not found!"));
    EXPECT_EQ(f.prompts.messages[0].title, QStringLiteral("ZEV200"));
    EXPECT_EQ(f.prompts.messages[1].text, QStringLiteral("Error Opening Com Port"));
    EXPECT_EQ(f.prompts.messages[1].title, QStringLiteral("ZEV200"));
    EXPECT_EQ(f.prompts.messages[1].buttons, Buttons::Ok);
    EXPECT_EQ(f.prompts.messages[1].icon, Icon::None);
    EXPECT_FALSE(f.prompts.messages[1].detail.isEmpty());
    EXPECT_FALSE(f.ctx.shell.HelpFileOpen);
    EXPECT_EQ(f.ctx.shell.HelpTopic, "");
    EXPECT_FALSE(f.port.isOpen());
}

TEST(MainWindow, MenusWithCaptionsAndShortcuts) {
    Fixture f;
    frmMain w(f.ctx, f.port);
    QStringList menus;
    for (QAction* a : w.menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Data", "&Transfer", "&Help"}));
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    const std::vector<Item> items{
        {"mnuOpen", "&Open", "Ctrl+O"},
        {"mnuSave", "&Save", "Ctrl+S"},
        {"mnuPrint", "&Print", "Ctrl+P"},
        {"mnuExit", "E&xit", "Ctrl+X"},
        {"mnuCommonData", "&Common Data", "Ctrl+C"},
        {"mnuChanData", "&Frequencies", "Ctrl+F"},
        {"mnuDownload", "Send &Upload", "Ctrl+U"},
        {"mnuUpload", "Receive &Download", "Ctrl+D"},
        {"mnuCommport", "&Comm Port", ""},
        {"mnuHelp2", "Help", ""},
        {"mnuSupport", "Remote Technical Support", ""},
    };
    for (const auto& it : items) {
        QAction* a = w.menuAction(QString::fromLatin1(it.name));
        ASSERT_NE(a, nullptr) << it.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(it.caption));
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(it.shortcut));
    }
}

TEST(MainWindow, ToolbarKeysTooltipsAndGaps) {
    Fixture f;
    frmMain w(f.ctx, f.port);
    QStringList layout;
    for (QAction* a : w.toolbar()->actions()) {
        if (QWidget* gap = w.toolbar()->widgetForAction(a); gap && a->data().toString().isEmpty())
            layout << QStringLiteral("|");
        else
            layout << a->data().toString() + QLatin1Char('=') + a->toolTip();
    }
    EXPECT_EQ(layout,
              (QStringList{"Open=Open File", "Save=Save File", "Print=Print", "|",
                           "Frequencies=Edit Frequencies", "Common Data=Edit Common Data",
                           "Upload=Read From ZEV-200", "Download=Send Data to ZEV-200", "|", "Help=Help"}));
}

// A right click on the menu bar or the toolbar offers nothing: no menu that could hide the
// toolbar with its buttons and its service spot.
TEST(MainWindow, RightClickOnTheBarsOffersNoMenu) {
    Fixture f;
    frmMain w(f.ctx, f.port);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (QWidget* bar : {static_cast<QWidget*>(w.menuBar()), static_cast<QWidget*>(w.toolbar())}) {
        const QPoint spot(bar->width() - 4, bar->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, spot, bar->mapToGlobal(spot));
        QApplication::sendEvent(bar, &click);
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, nullptr) << bar->objectName().toStdString();
        if (popup) popup->close();
    }
    EXPECT_TRUE(w.toolbar()->isVisible());
}

TEST(MainWindow, CloseBoxAsksAndCanBeRefused) {
    Fixture f;
    frmMain w(f.ctx, f.port);
    w.show();
    f.data.state.DataSaved = false;
    f.prompts.answers = {Answer::No};
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(f.prompts.messages.size(), 1u);
    f.prompts.answers = {Answer::Yes, Answer::Yes};
    EXPECT_TRUE(w.close());
    EXPECT_EQ(f.prompts.messages.size(), 3u);
}

TEST(MainWindow, ExitWithUnsavedDataAsksTheSameBoxTwice) {
    Fixture f;
    frmMain w(f.ctx, f.port);
    w.show();
    f.data.state.DataSaved = false;
    f.prompts.answers = {Answer::Yes, Answer::Yes, Answer::No};
    w.menuAction(QStringLiteral("mnuExit"))->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(f.prompts.texts(), (QStringList{"Current data not saved!\r\nQuit program anyway?",
                                              "Current data not saved!\r\nQuit program anyway?",
                                              "  Are you sure you want to Quit?  "}));
}

// As a desktop session ends the program asks its closing questions, where a No can still keep the
// session; the session then ends the application (Qt's Quit closes the windows), which asks
// nothing more after a Yes. Any other close asks again: the close box after a session that only
// saved itself, or after the user pressed a key or clicked in the program (another program
// stopped the logout). With saved data only the last question is asked. Where the session lets
// no one be asked, unsaved data is kept in the history and the end asks nothing; where it cannot
// be kept, the end asks.
TEST(MainWindow, AtASessionsEndTheClosingQuestionsComeOnce) {
    const QString unsaved = QStringLiteral("Current data not saved!\r\nQuit program anyway?");
    const QString quit = QStringLiteral("  Are you sure you want to Quit?  ");
    enum class Then { Quit, KeyThenQuit, CloseBox };
    struct Case {
        const char* what;
        bool saved;
        bool mayAsk;
        std::vector<Answer> answers; // at the session's end, then at the close
        bool endMayGoOn;
        Then then;
        QStringList asked;
        bool closes;
    };
    const Answer Y = Answer::Yes;
    const Answer N = Answer::No;
    const std::vector<Case> cases{
        {"Yes, Yes: the end asks nothing", false, true, {Y, Y}, true, Then::Quit, {unsaved, quit}, true},
        {"saved, Yes: the end asks nothing", true, true, {Y}, true, Then::Quit, {quit}, true},
        {"saved, No: the session is kept", true, true, {N, N}, false, Then::CloseBox, {quit, quit}, false},
        {"No: the close asks", false, true, {N, N}, false, Then::CloseBox, {unsaved, unsaved}, false},
        {"a key: asks again",
         false,
         true,
         {Y, Y, N},
         true,
         Then::KeyThenQuit,
         {unsaved, quit, unsaved},
         false},
        {"close box: asks again",
         false,
         true,
         {Y, Y, N},
         true,
         Then::CloseBox,
         {unsaved, quit, unsaved},
         false},
        {"no one to ask, saved: the end asks nothing", true, false, {}, true, Then::Quit, {}, true},
        {"no one to ask, not kept: the end asks", false, false, {N}, true, Then::Quit, {unsaved}, false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f; // no history folder: unsaved data cannot be kept
        ForgetQuitAnswer forget(f.ctx.shell);
        qApp->installEventFilter(&forget);
        frmMain w(f.ctx, f.port);
        w.show();
        f.data.state.DataSaved = c.saved;
        f.prompts.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(SessionMayEnd(f.ctx, c.mayAsk), c.endMayGoOn);
        if (c.then == Then::KeyThenQuit) QTest::keyClick(&w, Qt::Key_Shift);
        if (c.then == Then::CloseBox) {
            EXPECT_EQ(w.close(), c.closes);
        } else {
            // What the application's Quit does: the filter sees it, then the windows close within
            // it (not sent to the application itself, which would end every later event loop).
            QEvent quitEvent(QEvent::Quit);
            forget.eventFilter(qApp, &quitEvent);
            EXPECT_EQ(w.close(), c.closes);
        }
        EXPECT_EQ(f.prompts.texts(), c.asked);
        QTest::qWait(1); // the end of the application's Quit
    }
}

TEST(CenterForm, PositionInTheMainWindow) {
    EXPECT_EQ(CenterFormPosition({800, 600}, {200, 100}), QPoint(300, 150));
    // Halves go to the even neighbour.
    EXPECT_EQ(CenterFormPosition({801, 600}, {200, 100}), QPoint(300, 150));
    EXPECT_EQ(CenterFormPosition({803, 600}, {200, 100}), QPoint(302, 150));
    // A negative top becomes 500 twips.
    EXPECT_EQ(CenterFormPosition({800, 300}, {200, 400}), QPoint(300, 33));
}

// On a small screen, or at scale 2, the main window starts no larger than the screen's room,
// frame included, so its workspace can scroll to what does not fit.
TEST(CenterForm, TheFirstSizeFitsTheScreen) {
    EXPECT_EQ(FirstMainWindowSize({1920, 1050}), QSize(800, 600));
    EXPECT_EQ(FirstMainWindowSize({800, 600}), QSize(784, 552));
    EXPECT_EQ(FirstMainWindowSize({960, 516}), QSize(800, 468)); // 1920 x 1080 at scale 2
    Fixture f;
    frmMain w(f.ctx, f.port);
    EXPECT_EQ(w.size(), FirstMainWindowSize(w.screen()->availableGeometry().size()));
}

// A dialog (the file and print dialogs) opens no larger than the screen's room, frame included, so
// that its buttons are on the screen; one that fits keeps its size.
TEST(CenterForm, ADialogFitsTheScreen) {
    Fixture f;
    frmMain w(f.ctx, f.port);
    const QSize room = w.screen()->availableGeometry().size();
    QDialog roomy(&w);
    (new QVBoxLayout(&roomy))->addWidget(new Roomy);
    roomy.resize(roomy.sizeHint()); // as the file dialog sizes itself
    FitOnScreen(&roomy);
    EXPECT_LT(roomy.width(), room.width());
    EXPECT_LT(roomy.height(), room.height());
    EXPECT_GT(roomy.height(), room.height() / 2); // made smaller, not small

    QDialog small(&w);
    small.resize(300, 200);
    FitOnScreen(&small);
    EXPECT_EQ(small.size(), QSize(300, 200));
}

// A child window is placed by the main window's outer size, menus and toolbar included, not by
// the workspace's: it sits lower than a third of the workspace.
TEST(CenterForm, AChildWindowIsPlacedByTheMainWindowsSize) {
    Fixture f;
    frmMain w(f.ctx, f.port);
    w.resize(800, 600);
    w.show();
    auto* child = new QWidget;
    child->setFixedSize(300, 150);
    QMdiSubWindow* sub = ShowChildWindow(w.workspace(), child);
    ASSERT_NE(sub, nullptr);
    const QSize outer = w.frameGeometry().size();
    EXPECT_LT(w.workspace()->viewport()->height(), outer.height());
    // Halves go to the even neighbour.
    EXPECT_EQ(sub->pos(),
              QPoint(static_cast<int>(std::nearbyint(outer.width() / 2.0 - sub->width() / 2.0)),
                     static_cast<int>(std::nearbyint(outer.height() / 3.0 - sub->height() / 2.0))));
}

// On a small screen a child window whose contents can scroll (the help text, the hexdump) keeps its
// title bar and its buttons within the workspace; one of fixed controls keeps its size, and the
// workspace's scroll bars reach it.
TEST(CenterForm, AChildWindowThatCanScrollFitsTheWorkspace) {
    Fixture f;
    frmMain w(f.ctx, f.port);
    w.resize(520, 400);
    w.show();
    const QRect view = w.workspace()->viewport()->rect();

    QMdiSubWindow* scrolling = ShowChildWindow(w.workspace(), new Roomy);
    ASSERT_NE(scrolling, nullptr);
    EXPECT_TRUE(view.contains(scrolling->geometry()))
        << scrolling->geometry().x() << "," << scrolling->geometry().y() << " " << scrolling->width() << "x"
        << scrolling->height();
    EXPECT_GT(scrolling->height(), view.height() / 2); // made smaller, not small

    auto* fixed = new QWidget;
    fixed->setFixedSize(700, 500);
    QMdiSubWindow* whole = ShowChildWindow(w.workspace(), fixed);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(fixed->size(), QSize(700, 500));
}
