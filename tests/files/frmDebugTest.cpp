/*
 * Checks the hexdump window: it takes a snapshot of the memory image when it is built and shows it
 * read-only in a fixed-pitch box under a column header. Each row is laid out so its hex digits
 * line up with that header and fit without scrolling. The main window keeps at most one of these
 * windows, brings an open one forward, and builds a fresh one from the current image only after
 * the old one is deleted.
 */
#include "FilesFixture.h"

#include "FakeSerialPort.h"
#include "Hexdump.h"
#include "frmDebug.h"
#include "frmMain.h"

#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

using HexdumpWindow = FilesFixture;

namespace {
// Turns HexdumpRowTexts into Latin-1 QStrings, so they compare line for line with the box's text.
QStringList rowsOf(const MemoryImage& image) {
    QStringList rows;
    for (const auto& r : HexdumpRowTexts(image)) rows << QString::fromLatin1(r);
    return rows;
}
} // namespace

TEST_F(HexdumpWindow, ShowsTheImageAsItWasWhenItLoaded) {
    // Bytes 0x20 to 0x2F are printable, but byte 0x20 shows as '.' in the character column, as the
    // endsWith check expects.
    for (int i = 0; i < 16; ++i) data.image.setByte(i, static_cast<std::uint8_t>(0x20 + i));
    frmDebug window(ctx);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Hexdump"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral(" 0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("00 01 02 03 04 05 06 07 "));
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(QFontInfo(text->font()).fixedPitch());
    EXPECT_TRUE(QFontInfo(window.Label1->font()).fixedPitch());
    EXPECT_TRUE(text->isReadOnly());

    const QStringList shown = text->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(shown, rowsOf(data.image));
    // There are 8 rows of 65 characters: 16 × "xx " is 48, plus 16 characters and a trailing
    // space, giving 65 × 8 = 520 for 128 bytes.
    EXPECT_EQ(shown.join(QString()).size(), 520);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("20 21 22 ")));
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral(".!\"#$%&'()*+,-./ ")));

    // Later changes of the image do not reach an open window; typing does not reach the image.
    const QString before = text->toPlainText();
    // The image changes after the window is built and keys are typed into the box; neither side
    // reaches the other.
    data.image.setByte(0, 0xA5);
    QTest::keyClicks(text, "FF");
    EXPECT_EQ(text->toPlainText(), before);
    EXPECT_EQ(data.image.byte(0), 0xA5);
}

TEST_F(HexdumpWindow, EveryRowFitsOnOneLineUnderTheHeader) {
    frmDebug window(ctx);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPlainTextEdit* text = window.Text1;
    const QFontMetrics fm(window.Label1->font());
    // The header's digits stand over the second digit of each column, in every row.
    for (int row = 0; row < 8; ++row) {
        const QTextBlock block = text->document()->findBlockByNumber(row);
        for (int c = 0; c < 16; ++c) {
            QTextCursor cursor(block);
            // Position 3c+1 is the second hex digit of column c. Measuring the header's first 3c+1
            // characters in the same font gives the x of the matching header digit, within 1
            // pixel.
            cursor.setPosition(block.position() + 3 * c + 1);
            const int textX = text->viewport()->mapTo(&window, text->cursorRect(cursor).topLeft()).x();
            const int headerX = window.Label1->x() + window.Label1->contentsRect().x() +
                                fm.horizontalAdvance(window.Label1->text().left(3 * c + 1));
            EXPECT_NEAR(textX, headerX, 1) << "row " << row << " column " << c;
        }
        // The whole row is inside the box, without scrolling.
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        // The end of each row lies inside the viewport on both axes, so the whole dump shows
        // without scrolling.
        EXPECT_LE(text->cursorRect(end).right(), text->viewport()->width()) << "row " << row;
        EXPECT_LE(text->cursorRect(end).bottom(), text->viewport()->height()) << "row " << row;
    }
}

TEST_F(HexdumpWindow, MainWindowOpensOneAndBuildsItAnewAfterClosing) {
    FakeSerialPort port;
    frmMain main(ctx, port);
    main.show();
    main.openHexdump();
    auto windows = [&] { return main.workspace()->findChildren<frmDebug*>(); };
    ASSERT_EQ(windows().size(), 1);
    QPointer<frmDebug> first = windows().first();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->Text1->toPlainText().split(QLatin1Char('\n')), rowsOf(data.image));

    data.image.setByte(0, 0xA5);
    main.openHexdump(); // already open: only comes forward
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows().first(), first.data());
    // The window that came forward still holds its old snapshot, so the 0xA5 written since does
    // not show.
    EXPECT_FALSE(first->Text1->toPlainText().startsWith(QStringLiteral("A5 ")));

    main.workspace()->activeSubWindow()->close();
    // Closing only schedules deletion; flushing DeferredDelete destroys the window, which clears
    // the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    main.openHexdump();
    ASSERT_EQ(windows().size(), 1);
    // The rebuilt window takes a new snapshot, so it now starts with A5.
    EXPECT_TRUE(windows().first()->Text1->toPlainText().startsWith(QStringLiteral("A5 ")));
}
