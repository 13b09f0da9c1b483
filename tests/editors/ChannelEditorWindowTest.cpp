/*
 * Tests drive the two channel editor windows through real Qt widgets: frmChanData14 has fourteen
 * rows and frmChanData1 has one channel. Each test builds a WindowProgram, whose image, state,
 * prompt recorder and shell context the window reads and writes. The test opens a window and
 * drives it with QTest clicks and keys or direct widget calls. It then checks captions, the
 * recorded message boxes, which widget holds the focus, the help topic and the image bytes. A
 * frequency box is checked when the focus is about to leave it, and every box is checked again on
 * OK. Many tests therefore compare image bytes before and after, and use a QPointer plus Settle to
 * see whether the window has destroyed itself.
 */
#include "Frequency.h"
#include "WindowFixture.h"
#include "frmChanData1.h"
#include "frmChanData14.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Collects every item text of a combo box in order, so a test can check the size and the first and
// last tone names of a list.
QStringList items(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

// Acts like a user replacing a box's whole text. The focus goes in first, so the window's leave
// check will run when the focus later moves on. setText puts the text in without key events, so
// typing over masked positions is not exercised here.
void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    box->setText(text);
}

// The full range message, double space included, that both editors show for a refused frequency.
// Tests compare it exactly.
const QString kRange = QStringLiteral("Data must be in the range of  136- 174");
} // namespace

TEST(ChanData14Window, CaptionsListsAndNames) {
    WindowProgram p;
    SetModel(p.image, p.state, 14);
    QPointer<frmChanData14> w = new frmChanData14(p.ctx);
    EXPECT_EQ(w->windowTitle(), "ZEV-214 Channel Data");
    EXPECT_EQ(Child<QLabel>(w, "lblChanNum")->text(), "Channel #");
    EXPECT_EQ(Child<QLabel>(w, "lblTxFreq")->text(), "TX Frequency");
    EXPECT_EQ(Child<QLabel>(w, "lblEncode")->text(), "Encode PL");
    EXPECT_EQ(Child<QLabel>(w, "lblFreq")->text(), "RX Frequency");
    EXPECT_EQ(Child<QLabel>(w, "lblDecode")->text(), "Decode PL");
    // Row widgets are numbered from zero, so lblChan_13 is the fourteenth row and each "_k" widget
    // belongs to channel k+1.
    EXPECT_EQ(Child<QLabel>(w, "lblChan_13")->text(), "14");
    const QStringList enc = items(Child<QComboBox>(w, "cmbEncode_0"));
    const QStringList dec = items(Child<QComboBox>(w, "cmbDecode_13"));
    // The encode list has 40 items and the decode list 39. The encode list starts with "----" for
    // no tone, while the decode list starts directly at "67.0".
    ASSERT_EQ(enc.size(), 40);
    EXPECT_EQ(enc.front(), "----");
    EXPECT_EQ(enc.back(), "250.3");
    ASSERT_EQ(dec.size(), 39);
    EXPECT_EQ(dec.front(), "67.0");
    // Every row of a freshly set program shows the same frequency, written with five decimal
    // places.
    EXPECT_EQ(Child<QLineEdit>(w, "mbTxChan_0")->text(), "160.61000");
    EXPECT_EQ(Child<QLineEdit>(w, "mbRxChan_13")->text(), "160.61000");
    EXPECT_EQ(Child<QPushButton>(w, "cmdOK")->text(), "OK");
    EXPECT_EQ(Child<QPushButton>(w, "cmdCancel")->text(), "Cancel");
    // Building the window sets the shell's help topic; closing it later restores "~ABOUT".
    EXPECT_EQ(p.ctx.shell.HelpTopic, "~FREQUENCIES");
    delete w;

    // The variant is read when the window is built, so a new window is made after the state
    // changes.
    p.state.Variant = VariantKind::Westmark;
    w = new frmChanData14(p.ctx);
    EXPECT_EQ(Child<QLabel>(w, "lblEncode")->text(), "Emg PL");
    delete w;
}

TEST(ChanData14Window, CancelAfterOpeningKeepsOnlySanitising) {
    WindowProgram p;
    SetModel(p.image, p.state, 14);
    // 40 is one past the last index (39) of the 40-item encode list. The window shows "----" and
    // writes 0 back into the image as it opens.
    p.image.setRecordByte(3, mm::RecEncodeTone, 40);
    QPointer<frmChanData14> w = new frmChanData14(p.ctx);
    ShowActive(w);
    EXPECT_EQ(Child<QComboBox>(w, "cmbEncode_2")->currentText(), "----");
    // The snapshot is taken after that sanitising, so Cancel is judged against the
    // already-corrected image.
    const auto afterOpen = p.image.bytes();
    EXPECT_EQ(p.image.recordByte(3, mm::RecEncodeTone), 0);
    QTest::mouseClick(Child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(p.image.bytes(), afterOpen);
    EXPECT_EQ(p.ctx.shell.HelpTopic, "~ABOUT");
    // Correcting the out-of-range byte at opening does not count as an edit, so DataSaved stays
    // true.
    EXPECT_TRUE(p.state.DataSaved);
}

// The check when the focus is about to leave a frequency box: snapped at once, refused out of range
// with the focus kept and the clicked button doing nothing.
TEST(ChanData14Window, OutOfRangeKeepsFocusAndSwallowsOkAndCancel) {
    WindowProgram p;
    SetModel(p.image, p.state, 14);
    QPointer<frmChanData14> w = new frmChanData14(p.ctx);
    ShowActive(w);
    const auto before = p.image.bytes();
    auto* tx = Child<QLineEdit>(w, "mbTxChan_2");
    // "180.00300" is above the range. typeInto leaves the focus in the box, so no check has run
    // yet.
    typeInto(tx, "180.00300");
    ASSERT_TRUE(tx->hasFocus());
    // Cancel is tried first and is swallowed too: a refused box must be put right before the
    // window can close at all.
    for (const char* button : {"cmdCancel", "cmdOK"}) {
        p.prompts.messages.clear();
        QTest::mouseClick(Child<QPushButton>(w, button), Qt::LeftButton);
        Settle();
        ASSERT_FALSE(w.isNull()) << button;
        EXPECT_TRUE(w->isVisible());
        // Exactly one message per click shows that the button's own action never ran after the
        // refusal.
        ASSERT_EQ(p.prompts.messages.size(), 1u) << button;
        EXPECT_EQ(p.prompts.messages[0].text, kRange);
        EXPECT_EQ(p.prompts.messages[0].title, "Data Entry Error");
        EXPECT_EQ(p.prompts.messages[0].buttons, Buttons::Ok);
        EXPECT_EQ(QApplication::focusWidget(), tx) << button;
        // The box now shows the snapped value 180.00000 even though it was refused.
        EXPECT_EQ(tx->text(), "180.00000");
    }
    // Tab and a click on a tone list are refused the same way.
    p.prompts.messages.clear();
    // The Tab and the click on another row's list each raise one more range message and leave the
    // focus where it was.
    QTest::keyClick(tx, Qt::Key_Tab);
    QTest::mouseClick(Child<QComboBox>(w, "cmbEncode_5"), Qt::LeftButton);
    EXPECT_EQ(p.prompts.messages.size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), tx);
    // No refusal wrote anything into the image.
    EXPECT_EQ(p.image.bytes(), before);

    // The refused number is selected: what is typed next replaces it (the box was full, and
    // typing did nothing until the user selected the text by hand).
    EXPECT_EQ(tx->selectedText(), tx->text());
    // The keys replace the selected text; the mask supplies the point, so eight digits fill
    // "146.52300".
    QTest::keyClicks(tx, QStringLiteral("14652300"));
    EXPECT_EQ(tx->text(), "146.52300");

    // A value in range is snapped and lets the focus go; Cancel then closes.
    p.prompts.messages.clear();
    QTest::keyClick(tx, Qt::Key_Tab);
    EXPECT_TRUE(p.prompts.messages.empty());
    // On leaving, 146.523 is snapped down to 146.52000 and accepted without a message.
    EXPECT_EQ(tx->text(), "146.52000");
    EXPECT_NE(QApplication::focusWidget(), tx);
    QTest::mouseClick(Child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(w.isNull());
    // Cancel after an accepted edit still stores nothing: only OK writes the image.
    EXPECT_EQ(p.image.bytes(), before);
}

TEST(ChanData14Window, OkChecksBoxesNeverVisited) {
    WindowProgram p;
    SetModel(p.image, p.state, 14);
    QPointer<frmChanData14> w = new frmChanData14(p.ctx);
    ShowActive(w);
    const auto before = p.image.bytes();
    auto* rx = Child<QLineEdit>(w, "mbRxChan_9");
    // setText without the focus means no leave check ever ran on this box, so only the check of
    // all boxes on OK can catch 460.
    rx->setText("460.00000"); // never had the focus
    // The focus sits in a combo box, so no frequency box's leave check fires when OK is clicked.
    Child<QComboBox>(w, "cmbDecode_0")->setFocus();
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    ASSERT_EQ(p.prompts.messages.size(), 1u);
    EXPECT_EQ(p.prompts.messages[0].text, kRange);
    // The focus is moved to the refused box even though it never had the focus, and nothing is
    // stored.
    EXPECT_EQ(QApplication::focusWidget(), rx);
    EXPECT_EQ(p.image.bytes(), before);
    EXPECT_FALSE(w.isNull());
    delete w;
}

TEST(ChanData14Window, WarningsPerRowAndStore) {
    WindowProgram p;
    SetModel(p.image, p.state, 14);
    QPointer<frmChanData14> w = new frmChanData14(p.ctx);
    ShowActive(w);
    // Every encode list is set to index 5 first, so that only the rows set below can match their
    // decode tone.
    for (int k = 0; k < 14; ++k)
        Child<QComboBox>(w, qPrintable(QStringLiteral("cmbEncode_%1").arg(k)))->setCurrentIndex(5);
    Child<QComboBox>(w, "cmbEncode_2")->setCurrentIndex(1); // "67.0" = decode of row 3
    // Row 9 (index 8) is made to match in the same way, giving two warnings in row order.
    Child<QComboBox>(w, "cmbEncode_8")->setCurrentIndex(1);
    const auto before = p.image.bytes();

    // OK for row 3, Cancel for row 9: nothing stored, window open.
    p.prompts.answers = {Answer::Ok, Answer::Cancel};
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    ASSERT_EQ(p.prompts.messages.size(), 2u);
    EXPECT_EQ(p.prompts.messages[0].text,
              Lines({"Channel # 3:", "Encode PL should not be the", "same as the Decode PL..."}).c_str());
    EXPECT_EQ(p.prompts.messages[0].title, "ZEV200");
    EXPECT_EQ(p.prompts.messages[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(p.prompts.messages[0].icon, Icon::Information);
    // The message lines are joined with "\n\r", as this prefix shows.
    EXPECT_TRUE(p.prompts.messages[1].text.startsWith("Channel # 9:\n\r"));
    // Nothing is stored even though the first warning was accepted: every row is checked before
    // anything is written.
    EXPECT_EQ(p.image.bytes(), before);
    Settle();
    ASSERT_FALSE(w.isNull());

    // Both OK: stored, checksum renewed, unsaved, closed.
    p.prompts.messages.clear();
    p.prompts.answers = {Answer::Ok, Answer::Ok};
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(p.prompts.messages.size(), 2u);
    Settle();
    EXPECT_TRUE(w.isNull());
    // Record numbers are row index + 1. Record 3 (row index 2) stores encode index 1, and record 1
    // keeps the index 5 set for all rows.
    EXPECT_EQ(p.image.recordByte(3, mm::RecEncodeTone), 1);
    EXPECT_EQ(p.image.recordByte(1, mm::RecEncodeTone), 5);
    EXPECT_EQ(p.image.byte(mm::CheckSum), CalcCheckSum(p.image));
    // Storing renews the checksum and marks the data unsaved.
    EXPECT_FALSE(p.state.DataSaved);
    EXPECT_EQ(p.ctx.shell.HelpTopic, "~ABOUT");
}

TEST(ChanData14Window, WestmarkErrorFocusesFirstEncodeList) {
    WindowProgram p(0, "Westmark");
    SetModel(p.image, p.state, 14);
    QPointer<frmChanData14> w = new frmChanData14(p.ctx);
    ShowActive(w);
    // The focus is placed in row 7's decode list to show that the error does not send the focus
    // back there.
    Child<QComboBox>(w, "cmbDecode_6")->setFocus();
    // In Westmark, an encode tone equal to the decode tone is a Critical error with no choice, not
    // a warning.
    Child<QComboBox>(w, "cmbEncode_6")->setCurrentIndex(1);
    for (int k = 0; k < 14; ++k)
        if (k != 6)
            Child<QComboBox>(w, qPrintable(QStringLiteral("cmbEncode_%1").arg(k)))->setCurrentIndex(4);
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    ASSERT_EQ(p.prompts.messages.size(), 1u);
    EXPECT_EQ(p.prompts.messages[0].text,
              Lines({"Channel # 7:", "Emg Tone cannot be the", "same as the decode Tone..."}).c_str());
    EXPECT_EQ(p.prompts.messages[0].title, "Programming Error");
    EXPECT_EQ(p.prompts.messages[0].icon, Icon::Critical);
    // The focus goes to the first row's encode list, not to row 7's list nor to the widget that
    // had it.
    EXPECT_EQ(QApplication::focusWidget(), Child<QComboBox>(w, "cmbEncode_0"));
    EXPECT_FALSE(w.isNull());
    delete w;
}

TEST(ChanData14Window, HelpTopicsOnFocus) {
    WindowProgram p;
    SetModel(p.image, p.state, 14);
    QPointer<frmChanData14> w = new frmChanData14(p.ctx);
    ShowActive(w);
    const std::pair<const char*, const char*> cases[] = {{"mbRxChan_4", "~RX CHANNEL DATA"},
                                                         {"mbTxChan_4", "~TX CHANNEL DATA"},
                                                         {"cmbEncode_4", "~Encode"},
                                                         {"cmbDecode_4", "~Decode"}};
    // Giving the focus to each of row 4's widgets sets the shell help topic for that column.
    for (const auto& [name, key] : cases) {
        Child<QWidget>(w, name)->setFocus();
        EXPECT_EQ(p.ctx.shell.HelpTopic, key) << name;
    }
    delete w;
}

TEST(ChanData1Window, CaptionsByVariant) {
    struct Case {
        const char* variant;
        const char* encode;
        const char* decode;
        bool rdx;
        const char* firstEncode;
    };
    // In RDX the extra cmbRDX list is shown with 40 items, and the main encode list starts at
    // "67.0" with no "----". Other variants hide cmbRDX and leave it empty.
    for (const Case c : {Case{"Normal", "Encode PL", "Decode PL", false, "----"},
                         Case{"Westmark", "Emg PL", "Decode PL", false, "----"},
                         Case{"RDX", "\"C\" Tone", "\"S\" Tone", true, "67.0"}}) {
        WindowProgram p(0, c.variant);
        QPointer<frmChanData1> w = new frmChanData1(p.ctx);
        EXPECT_EQ(w->windowTitle(), "ZEV-200 Channel Data");
        EXPECT_EQ(Child<QLabel>(w, "lblTxFreq")->text(), "Tx Frequency");
        EXPECT_EQ(Child<QLabel>(w, "lblRxFreq")->text(), "Rx Frequency");
        EXPECT_EQ(Child<QLabel>(w, "lblEncode")->text(), c.encode);
        EXPECT_EQ(Child<QLabel>(w, "lblDecode")->text(), c.decode);
        EXPECT_EQ(Child<QLabel>(w, "lblRDX")->text(), "Encode PL");
        EXPECT_EQ(Child<QComboBox>(w, "cmbRDX")->isVisibleTo(w), c.rdx);
        EXPECT_EQ(Child<QComboBox>(w, "cmbRDX")->count(), c.rdx ? 40 : 0);
        EXPECT_EQ(Child<QComboBox>(w, "cmbEncode")->itemText(0), c.firstEncode);
        // The decode list has 39 items in every variant.
        EXPECT_EQ(Child<QComboBox>(w, "cmbDecode")->count(), 39);
        delete w;
    }
}

TEST(ChanData1Window, RdxOpenedShowsPresetTones) {
    WindowProgram p(0, "RDX");
    // 77 is past the last index (39) of the 40-item cmbRDX list. The window shows "----" and
    // writes 0 back into ExtraTone on opening.
    p.image.setByte(mm::ExtraTone, 77);
    QPointer<frmChanData1> w = new frmChanData1(p.ctx);
    EXPECT_EQ(Child<QComboBox>(w, "cmbEncode")->currentText(), "156.7");
    EXPECT_EQ(Child<QComboBox>(w, "cmbDecode")->currentText(), "173.8");
    EXPECT_EQ(Child<QComboBox>(w, "cmbRDX")->currentText(), "----");
    EXPECT_EQ(p.image.byte(mm::ExtraTone), 0);
    EXPECT_EQ(Child<QLineEdit>(w, "mbTxChan")->text(), "154.90500");
    delete w;
}

TEST(ChanData1Window, OutOfRangeKeepsFocus) {
    WindowProgram p;
    QPointer<frmChanData1> w = new frmChanData1(p.ctx);
    ShowActive(w);
    auto* rx = Child<QLineEdit>(w, "mbRxChan");
    // The mask places "12.5" as "12 .5": the number ends at the gap.
    typeInto(rx, "12.5");
    // OK is clicked while the focus is still in the box, so the leave check refuses the value
    // before OK's own check runs, giving one message.
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    ASSERT_EQ(p.prompts.messages.size(), 1u);
    EXPECT_EQ(p.prompts.messages[0].text, kRange);
    // The box shows the 12 that was read, padded into the mask as "012.00000".
    EXPECT_EQ(rx->text(), "012.00000");
    EXPECT_EQ(QApplication::focusWidget(), rx);
    // The refused text is selected, so the next keys replace it.
    EXPECT_EQ(rx->selectedText(), rx->text());
    // Cancel is refused again with a second message, and the window stays open.
    QTest::mouseClick(Child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(p.prompts.messages.size(), 2u);
    Settle();
    EXPECT_FALSE(w.isNull());
    delete w;
}

TEST(ChanData1Window, DualToneErrorThenStore) {
    WindowProgram p(0, "Normal", true);
    // With the DualTone flag set, the single channel needs an encode tone.
    p.image.setSysFlag2(mm::DualTone, true);
    QPointer<frmChanData1> w = new frmChanData1(p.ctx);
    ShowActive(w);
    auto* enc = Child<QComboBox>(w, "cmbEncode");
    auto* dec = Child<QComboBox>(w, "cmbDecode");
    Child<QLineEdit>(w, "mbTxChan")->setFocus();
    // Index 0 is "----", meaning no encode tone, which the dual tone rule refuses on OK.
    enc->setCurrentIndex(0);
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    ASSERT_EQ(p.prompts.messages.size(), 1u);
    EXPECT_EQ(p.prompts.messages[0].text,
              Lines({"Dual Tone Decode Operation", "Requires an Encode Tone to be entered..."}).c_str());
    EXPECT_EQ(p.prompts.messages[0].title, "Programming Error");
    EXPECT_EQ(p.prompts.messages[0].icon, Icon::Critical);
    // The error moves the focus to the encode list, away from the TX box that had it.
    EXPECT_EQ(QApplication::focusWidget(), enc);

    enc->setCurrentIndex(13); // "100.0"
    dec->setCurrentIndex(13); // "103.5"
    Child<QLineEdit>(w, "mbTxChan")->setText("150.00000");
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    // The count is still 1: the second OK raised no message and the window closed.
    EXPECT_EQ(p.prompts.messages.size(), 1u);
    Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(p.image.recordByte(1, mm::RecEncodeTone), 13);
    // The encode list's index is stored as is (13). The decode list lacks a leading "----", so its
    // index 13 is stored as 14.
    EXPECT_EQ(p.image.recordByte(1, mm::RecDecodeTone), 14);
    EXPECT_EQ(GetSynthWord(p.image, mm::ChanRecOffset(1) + mm::RecTxWord, p.state), 30000);
    EXPECT_FALSE(p.state.DataSaved);
}

TEST(ChanData1Window, HelpKeysByVariant) {
    WindowProgram p(0, "RDX");
    QPointer<frmChanData1> w = new frmChanData1(p.ctx);
    ShowActive(w);
    const std::pair<const char*, const char*> cases[] = {{"cmbEncode", "~C TONE"},
                                                         {"cmbDecode", "~S TONE"},
                                                         {"cmbRDX", "~ENCODE"},
                                                         {"mbRxChan", "~RX CHANNEL DATA"},
                                                         {"mbTxChan", "~TX CHANNEL DATA"}};
    for (const auto& [name, key] : cases) {
        Child<QWidget>(w, name)->setFocus();
        EXPECT_EQ(p.ctx.shell.HelpTopic, key) << name;
    }
    delete w;
}

// A click that reaches the window while another window is active moves the focus without a focus
// event; the unchecked box must still be checked first.
TEST(ChanData1Window, ClickWhileInactiveIsCheckedToo) {
    WindowProgram p;
    QPointer<frmChanData1> w = new frmChanData1(p.ctx);
    ShowActive(w);
    auto* tx = Child<QLineEdit>(w, "mbTxChan");
    // An out-of-range value is left in the box, which still has the focus.
    typeInto(tx, "200.00000");
    QWidget other;
    // Activating another window makes the editor inactive, so the next click reaches it without a
    // normal focus-out event.
    ShowActive(&other);
    ASSERT_FALSE(w->isActiveWindow());
    QTest::mouseClick(Child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
    Settle();
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(p.prompts.messages.size(), 1u);
    EXPECT_EQ(p.prompts.messages[0].text, kRange);
    // After the refusal the editor is active again and the focus is back in the refused box.
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(QApplication::focusWidget(), tx);
    delete w;
}

namespace {
// A box text with unfilled positions, and what the box then holds and stores (band 0).
struct GapCase {
    // The box's display text, with spaces at the unfilled positions.
    const char* typed;
    // The text the box holds after the check, which is also what gets stored when the value is
    // accepted.
    const char* shown;
    // Whether the value is in range: the focus may leave, or OK stores it.
    bool accepted;
};
// The number is read only up to the first gap and then snapped. "146.5232 " reads 146.5232, which
// snaps to 146.52000. " 51.65000" reads nothing before its gap, giving 000.00000, which is
// refused.
const GapCase kGaps[] = {
    {"151.6 500", "151.60000", true}, // a digit deleted inside: the number ends there
    {"151.65 00", "151.65000", true},  {"151.65000", "151.65000", true}, {"146.5232 ", "146.52000", true},
    {"15 .65000", "015.00000", false}, // reads 15: out of range, not 151.65
    {" 51.65000", "000.00000", false}, // nothing before the gap
    {"   .     ", "000.00000", false},
};
} // namespace

// Leaving the box: the check reads up to the first gap, and the box shows what will be stored.
TEST(ChanData1Window, BoxWithGapsReadsUpToTheGapOnLeaving) {
    for (const GapCase& c : kGaps) {
        SCOPED_TRACE(c.typed);
        WindowProgram p;
        QPointer<frmChanData1> w = new frmChanData1(p.ctx);
        ShowActive(w);
        auto* tx = Child<QLineEdit>(w, "mbTxChan");
        typeInto(tx, QString::fromLatin1(c.typed));
        // This confirms that the mask kept the gaps as spaces in the shown text before the check
        // runs.
        ASSERT_EQ(tx->displayText(), QString::fromLatin1(c.typed));
        QTest::keyClick(tx, Qt::Key_Tab);
        EXPECT_EQ(tx->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(p.prompts.messages.size(), c.accepted ? 0u : 1u);
        // The focus stays in the box only when the value is refused.
        EXPECT_EQ(QApplication::focusWidget() == tx, !c.accepted);
        delete w;
    }
}

// OK with a box never left: the check of all boxes and the store read up to the gap too.
TEST(ChanData14Window, BoxWithGapsStoresWhatItShowsOnOk) {
    for (const GapCase& c : kGaps) {
        SCOPED_TRACE(c.typed);
        WindowProgram p;
        SetModel(p.image, p.state, 14);
        QPointer<frmChanData14> w = new frmChanData14(p.ctx);
        ShowActive(w);
        const auto before = p.image.bytes();
        auto* rx = Child<QLineEdit>(w, "mbRxChan_4");
        // setText without the focus, so only OK's check of all boxes can read this box.
        rx->setText(QString::fromLatin1(c.typed)); // never had the focus
        ASSERT_EQ(rx->displayText(), QString::fromLatin1(c.typed));
        // click() presses the button without moving the focus, so no leave check runs first.
        Child<QPushButton>(w, "cmdOK")->click();
        Settle();
        if (c.accepted) {
            ASSERT_TRUE(w.isNull());
            // RxText reads the stored frequency back from the image, so the stored value must
            // equal what the box showed.
            EXPECT_EQ(RxText(p.image, 5, p.state), c.shown); // row 4 is record 5
        } else {
            ASSERT_FALSE(w.isNull());
            // A refused box still shows the number read up to the gap, and the image is unchanged.
            EXPECT_EQ(rx->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(p.image.bytes(), before);
            delete w;
        }
    }
}

// A box of fixed positions is typed over: the box the window opens in, and a box entered with
// Tab or Shift+Tab, take what is typed in place of their whole text. Typing into a box whose
// cursor stood after its last position took nothing.
TEST(ChanData1Window, WhatIsTypedOnEntryReplacesTheBoxsText) {
    WindowProgram p;
    QPointer<frmChanData1> w = new frmChanData1(p.ctx);
    ShowActive(w);
    auto* tx = Child<QLineEdit>(w, "mbTxChan");
    auto* rx = Child<QLineEdit>(w, "mbRxChan");
    ASSERT_EQ(QApplication::focusWidget(), tx);
    // Pending events run first, so typing starts only after the window has finished taking the
    // focus.
    QCoreApplication::processEvents();
    QTest::keyClicks(tx, "151.5");
    // "151.5" replaced the whole default text; the positions after it are left blank.
    EXPECT_EQ(tx->displayText(), "151.5    ");
    QTest::keyClick(tx, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), rx);
    QTest::keyClicks(rx, "152");
    // The box entered with Tab also takes "152" in place of its text; the mask's point stays in
    // place.
    EXPECT_EQ(rx->displayText(), "152.     ");
    QTest::keyClick(rx, Qt::Key_Backtab);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), tx);
    QTest::keyClicks(tx, "153.1");
    EXPECT_EQ(tx->displayText(), "153.1    ");
    // A click places the cursor where it falls, as in any box.
    QTest::mouseClick(rx, Qt::LeftButton, {}, QPoint(2, rx->height() / 2));
    EXPECT_FALSE(rx->hasSelectedText());
    // The focus coming back to a box (from the help window, another program, a box) leaves what
    // was being typed as it was: typing goes on where it stopped.
    QTest::keyClick(rx, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rx, "14");
    // The focus returning for these reasons must not select the text again.
    for (const Qt::FocusReason back : {Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        rx->clearFocus();
        rx->setFocus(back);
    }
    QTest::keyClicks(rx, "6.52");
    // Typing went on after "14", giving "146.52" followed by blank positions.
    EXPECT_EQ(rx->displayText(), "146.52   ");
    delete w;
}

// Enter on a focused button presses it, as Space does; Enter in a box presses nothing.
TEST(ChanData1Window, EnterPressesTheFocusedButtonOnly) {
    for (const char* button : {"cmdOK", "cmdCancel"}) {
        SCOPED_TRACE(button);
        WindowProgram p;
        QPointer<frmChanData1> w = new frmChanData1(p.ctx);
        ShowActive(w);
        auto* tx = Child<QLineEdit>(w, "mbTxChan");
        typeInto(tx, "151.50000");
        // Enter inside a box presses no button, so the window stays open.
        QTest::keyClick(tx, Qt::Key_Return);
        Settle();
        ASSERT_FALSE(w.isNull()) << "Enter in a box";
        // The button is given the focus as if reached by Tab, so Enter goes to it.
        Child<QPushButton>(w, button)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Child<QPushButton>(w, button), Qt::Key_Return);
        Settle();
        EXPECT_TRUE(w.isNull());
        // Only OK stored the typed frequency into record 1; Cancel left it unchanged.
        EXPECT_EQ(TxText(p.image, 1, p.state) == "151.50000", std::string(button) == "cmdOK");
    }
}

// Escape cancels either editor from a box, a box holding a refused frequency included: nothing
// typed is stored, and no range box is asked. An open list closes first.
TEST(ChannelEditorWindows, EscapeIsCancel) {
    for (const int model : {1, 14}) {
        // Each model is tried with an in-range value and with one the range check would refuse.
        for (const char* typed : {"151.50000", "999.00000"}) {
            SCOPED_TRACE(std::to_string(model) + " " + typed);
            WindowProgram p;
            SetModel(p.image, p.state, model);
            QPointer<QWidget> w;
            if (model == 1)
                w = new frmChanData1(p.ctx);
            else
                w = new frmChanData14(p.ctx);
            ShowActive(w);
            const auto afterOpen = p.image.bytes();
            // An open list takes Escape first and only closes.
            auto* list = Child<QComboBox>(w, model == 1 ? "cmbEncode" : "cmbEncode_0");
            list->showPopup();
            // The popup may appear after showPopup returns, so the test waits for the view.
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
            // Escape sent to the open list's view only closes the list; the window stays.
            QTest::keyClick(list->view(), Qt::Key_Escape);
            Settle();
            ASSERT_FALSE(w.isNull());
            EXPECT_FALSE(list->view()->isVisible());
            auto* tx = Child<QLineEdit>(w, model == 1 ? "mbTxChan" : "mbTxChan_0");
            typeInto(tx, typed);
            // Escape in the box cancels at once, even with the refused value, and raises no range
            // message.
            QTest::keyClick(tx, Qt::Key_Escape);
            Settle();
            EXPECT_TRUE(w.isNull());
            EXPECT_EQ(p.image.bytes(), afterOpen);
            EXPECT_TRUE(p.prompts.messages.empty());
            EXPECT_EQ(p.ctx.shell.HelpTopic, "~ABOUT");
        }
    }
}
