// The program on a small screen: the workspace scrolls to a child window that does not fit, and
// boxes show each line break once whichever way a text splits its lines.
#include "ProgramWorld.h"
#include "QtPrompts.h"
#include "frmChanData14.h"
#include "frmMain.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(SmallScreen, WorkspaceScrollsToTheButtonsOfA14ChannelEditor) {
    ProgramWorld w;
    frmMain main(w.ctx, w.port);
    main.Form_Load();
    w.data.state.NumChannels = 14;
    w.data.image.setByte(1, 14);
    main.resize(640, 480);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.mnuChanData_Click();
    auto* editor = main.findChild<frmChanData14*>();
    ASSERT_NE(editor, nullptr);
    QMdiArea* area = main.workspace();
    QApplication::processEvents();
    auto* ok = editor->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    const QRect view = area->viewport()->rect();
    auto seen = [&] {
        const QRect r(ok->mapTo(area->viewport(), QPoint(0, 0)), ok->size());
        return view.contains(r);
    };
    ASSERT_GT(editor->parentWidget()->height(), view.height()) << "the editor is taller than the workspace";
    EXPECT_FALSE(seen()) << "at first OK lies below the workspace";
    QScrollBar* bar = area->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(seen()) << "scrolled down, OK can be reached";

    // The keyboard reaches it too: the focus taken to a control out of sight brings it into view.
    bar->setValue(0);
    QApplication::processEvents();
    ASSERT_FALSE(seen());
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ok->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_TRUE(seen()) << "the focus brought OK into view";
    auto* first = editor->findChild<QWidget*>(QStringLiteral("mbTxChan_0"));
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::BacktabFocusReason);
    QApplication::processEvents();
    const QRect r(first->mapTo(area->viewport(), QPoint(0, 0)), first->size());
    EXPECT_TRUE(view.contains(r)) << "and back up to the first row";
}

TEST(BoxText, EachLineBreakShowsOnce) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Channel # 9:\n\rTx out of band", "Channel # 9:\nTx out of band"},
        {"Current data not saved!\r\nQuit program anyway?", "Current data not saved!\nQuit program anyway?"},
        {"a\n\r\n\rb", "a\n\nb"},
        {"a\nb\rc", "a\nb\nc"},
        {"a\n\nb", "a\n\nb"},
        {"no break", "no break"},
        {"end\n\r", "end\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownLineBreaks(QString::fromLatin1(c.text)), QString::fromLatin1(c.shown));
}

TEST(BoxText, TheRealBoxShowsOneBreakAndTheTextStaysAsGiven) {
    QtPrompts prompts;
    Message m;
    m.text = QStringLiteral("Channel # 9:\n\rTx out of band");
    const QString given = m.text;
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        box->accept();
    });
    prompts.message(m);
    EXPECT_EQ(shown, QStringLiteral("Channel # 9:\nTx out of band"));
    EXPECT_EQ(m.text, given);
}

// A box with a short text is still wide enough that a window frame shows its whole title beside
// its icon and buttons.
TEST(BoxText, AShortTextLeavesRoomForTheWholeTitle) {
    QtPrompts prompts;
    for (const char* title : {"ZEV200", "Receive Data", "Programming Error"}) {
        SCOPED_TRACE(title);
        Message m;
        m.title = QString::fromLatin1(title);
        m.text = QStringLiteral("OK");
        int titleRoom = 0;
        QTimer::singleShot(0, [&titleRoom, &m] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            titleRoom = box->width() - box->fontMetrics().horizontalAdvance(m.title);
            box->accept();
        });
        prompts.message(m);
        EXPECT_GE(titleRoom, 150);
    }
}

// A detail line such as a device's path is kept on one line where it fits: the box wrapped it at
// its own width, after "/dev/".
TEST(BoxText, ADetailLineIsKeptWholeWhereItFits) {
    QtPrompts prompts;
    Message m;
    m.text = QStringLiteral("Error Opening Com Port");
    m.detail = QStringLiteral("There is no serial device /dev/ttyS6.");
    int shown = 0;
    int oneLine = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* detail = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        ASSERT_NE(detail, nullptr);
        shown = detail->heightForWidth(detail->width());
        oneLine = detail->heightForWidth(10000);
        box->accept();
    });
    prompts.message(m);
    ASSERT_GT(oneLine, 0);
    EXPECT_EQ(shown, oneLine);
}

// A port text or path far wider than the screen (a hand-edited settings file) made the box wider
// than the screen, its buttons out of reach: such a word is shown with its middle left out.
TEST(BoxText, AWordWiderThanTheScreenIsShortenedInItsMiddle) {
    QtPrompts prompts;
    Message m;
    m.text = QStringLiteral("Error Opening Com Port");
    m.detail = QStringLiteral("There is no serial device /dev/") + QString(20000, QLatin1Char('x')) +
               QStringLiteral("end.\nSecond line stays.");
    QString shown;
    int boxWidth = 0;
    int screenWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))->text();
        boxWidth = box->frameGeometry().width();
        screenWidth = box->screen()->availableGeometry().width();
        box->accept();
    });
    prompts.message(m);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("There is no serial device /dev/xxx")))
        << shown.left(80).toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("xxend.\nSecond line stays.")))
        << shown.right(80).toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_LT(shown.size(), 1000);
    EXPECT_GT(boxWidth, 0);
    EXPECT_LE(boxWidth, screenWidth);
}

TEST(BoxText, WordsThatFitStayAsGiven) {
    const QFontMetrics metrics(QApplication::font());
    const QString text =
        QStringLiteral("Permission denied on /dev/ttyUSB0.\n\nMembers of  \"dialout\" may use it.");
    EXPECT_EQ(ShownWords(text, metrics, 400), text);
    const QString cut = ShownWords(
        QStringLiteral("a ") + QString(500, QLatin1Char('y')) + QStringLiteral(" b"), metrics, 200);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("a y")));
    EXPECT_TRUE(cut.endsWith(QStringLiteral("y b")));
    EXPECT_LE(metrics.horizontalAdvance(cut.mid(2, cut.size() - 4)), 200);
}
