/*
 * Drives the Common Data window over a fresh program and checks its captions, lists, hidden
 * controls and help topics, and what reaches the memory image, settings and saved flag. The window
 * reads the image as it is built, and some choices (model, band, dual tone) write at once. OK
 * stores the rest and recomputes the checksum; the close box stores nothing further. Each test
 * builds its own program, and a QPointer to the window shows whether closing deleted it.
 */
#include "FileName.h"
#include "WindowFixture.h"
#include "frmSysData.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Collects every item text in list order, so that a whole list can be compared with one
// QStringList.
QStringList items(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}
} // namespace

TEST(SysDataWindow, CaptionsListsAndNames) {
    WindowProgram p;
    // Never shown, so visibility below is judged with isVisibleTo(w) rather than isVisible.
    QPointer<frmSysData> w = new frmSysData(p.ctx);
    EXPECT_EQ(w->windowTitle(), "Common Data");
    EXPECT_EQ(Child<QRadioButton>(w, "optZEV200")->text(), "ZEV-200 Single Channel");
    // The double blank in this caption is part of the expected text.
    EXPECT_EQ(Child<QRadioButton>(w, "optZEV214")->text(), "ZEV-214  14 Channel");
    const std::pair<const char*, const char*> options[] = {
        {"optRxAud_0", "Pre-Emp"}, {"optRxAud_1", "Flat"},    {"optTxAud_0", "De-Emp"},
        {"optTxAud_1", "Flat"},    {"optOnAir_0", "High"},    {"optOnAir_1", "Low"},
        {"optRadio_0", "Conv."},   {"optRadio_1", "Trunked"}, {"optCOR_0", "High"},
        {"optCOR_1", "Low"}};
    for (const auto& [name, caption] : options)
        EXPECT_EQ(Child<QRadioButton>(w, name)->text(), caption) << name;
    const std::pair<const char*, const char*> checks[] = {{"cbDualTone", "Dual Tone Decode"},
                                                          {"cbPriority", "Priority Sampling"},
                                                          {"cbCourtesy", "Courtesy Blip"},
                                                          {"cbLocalMic", "Local Mic Repeat"}};
    for (const auto& [name, caption] : checks) EXPECT_EQ(Child<QCheckBox>(w, name)->text(), caption) << name;
    EXPECT_EQ(items(Child<QComboBox>(w, "cmbSysTone")), QStringList({"682.5 Hz", "832.5 Hz", "847.5 Hz"}));
    EXPECT_EQ(items(Child<QComboBox>(w, "cmbSample")),
              QStringList({"0.25 Sec", "0.50 Sec", "0.75 Sec", "1.00 Sec", "1.25 Sec", "1.50 Sec", "1.75 Sec",
                           "2.00 Sec", "2.25 Sec", "2.50 Sec"}));
    EXPECT_EQ(items(Child<QComboBox>(w, "cmbBand")),
              QStringList({"VHF: 150-174 MHz", "VHF: 150-174 Offset", "UHF: 405-425 MHz", "UHF: 450-470 MHz",
                           "700:  764-806 MHz", "800:  806-824 MHz", "800:  850-870 MHz", "900:  897-902 MHz",
                           "900:  936-941 MHz"}));
    const QStringList tot = items(Child<QComboBox>(w, "cmbTOT"));
    // Asserted first so that the indexed reads below stay inside the list.
    ASSERT_EQ(tot.size(), 19);
    EXPECT_EQ(tot.front(), " 30 Sec");
    // Index 13 is the last entry padded with a leading blank to three characters and index 14 the
    // first without, so every entry is seven characters wide.
    EXPECT_EQ(tot[13], " 95 Sec");
    EXPECT_EQ(tot[14], "100 Sec");
    EXPECT_EQ(tot.back(), "120 Sec");
    // With the default Normal variant and dual tone off, the time-out list and its label, the
    // dual-tone box and the firmware label are all hidden.
    EXPECT_FALSE(Child<QComboBox>(w, "cmbTOT")->isVisibleTo(w));
    EXPECT_FALSE(Child<QLabel>(w, "lblTOT")->isVisibleTo(w));
    EXPECT_EQ(Child<QLabel>(w, "lblTOT")->text(), "Time Out Timer");
    EXPECT_FALSE(Child<QCheckBox>(w, "cbDualTone")->isVisibleTo(w));
    EXPECT_FALSE(Child<QLabel>(w, "lblFirmware")->isVisibleTo(w));
    EXPECT_EQ(Child<QLabel>(w, "lblIF")->text(), "IF Freq:+45 MHz");
    EXPECT_EQ(Child<QLabel>(w, "lblStep")->text(), "Chan Step: 5kHz");
    EXPECT_EQ(Child<QLabel>(w, "lblSample")->text(), "Interval");
    EXPECT_EQ(Child<QLabel>(w, "lblBand")->text(), "Band");
    EXPECT_EQ(Child<QPushButton>(w, "btnOK")->text(), "OK");
    // The default name comes padded with blanks to eight characters.
    EXPECT_EQ(Child<QLineEdit>(w, "MB_File")->displayText(), "KESTREL ");
    EXPECT_EQ(Child<QComboBox>(w, "cmbSample")->currentText(), "0.75 Sec");
    // Frames are found by title, not object name, and each title must belong to at least one group
    // box.
    for (const char* frame : {"File Name", "Common Data", "Lock Tone", "Model", "Rx Audio", "Tx Audio",
                              "On-Air Polarity", "Radio Type", "COR Polarity"}) {
        bool found = false;
        for (auto* g : w->findChildren<QGroupBox*>()) found = found || g->title() == frame;
        EXPECT_TRUE(found) << frame;
    }
    delete w;
}

TEST(SysDataWindow, RdxDualToneAndFirmware) {
    WindowProgram p(0, "RDX", true);
    // The byte 0x21 is expected to show below as "2.1x".
    p.image.setByte(mm::FirmwareRev, 0x21);
    p.image.setByte(mm::SampleTime, 255);
    p.image.setByte(mm::TimeOut, 50);
    QPointer<frmSysData> w = new frmSysData(p.ctx);
    EXPECT_EQ(Child<QRadioButton>(w, "optZEV200")->text(), "ZEV-900");
    EXPECT_TRUE(Child<QComboBox>(w, "cmbTOT")->isVisibleTo(w));
    EXPECT_EQ(Child<QComboBox>(w, "cmbTOT")->currentText(), " 30 Sec");
    // Building the window alone rewrites the time-out byte from 50 to 12, the byte of the first
    // entry " 30 Sec".
    EXPECT_EQ(p.image.byte(mm::TimeOut), 12);
    EXPECT_TRUE(Child<QCheckBox>(w, "cbDualTone")->isVisibleTo(w));
    EXPECT_TRUE(Child<QLabel>(w, "lblFirmware")->isVisibleTo(w));
    EXPECT_EQ(Child<QLabel>(w, "lblFirmware")->text(), "Firmware Version: 2.1x");
    // A sample byte of 255 selects the last interval, yet the byte itself stays 255 after closing.
    EXPECT_EQ(Child<QComboBox>(w, "cmbSample")->currentText(), "2.50 Sec");
    // Closed by its close box: the normalised TimeOut stays, nothing else stored.
    w->close();
    // The window deletes itself on closing; Settle runs the pending events so that the QPointer is
    // null afterwards.
    Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(p.image.byte(mm::TimeOut), 12);
    EXPECT_EQ(p.image.byte(mm::SampleTime), 255);
    // The checksum agrees with the image, so the rewritten time-out byte is covered by it.
    EXPECT_EQ(p.image.byte(mm::CheckSum), CalcCheckSum(p.image));
    EXPECT_EQ(p.ctx.shell.HelpTopic, "~ABOUT");
    // The time-out rewrite does not clear the saved flag.
    EXPECT_TRUE(p.state.DataSaved);
}

// Opened outside RDX, the time-out list has no choice of the user's; when the variations window
// makes the variant RDX meanwhile, OK writes the shortest time-out the repeater takes (30 s).
TEST(SysDataWindow, OkAfterTheVariantBecameRdxWritesTheShortestTimeOut) {
    WindowProgram p(0, "Normal", true);
    p.image.setByte(mm::TimeOut, 40);
    QPointer<frmSysData> w = new frmSysData(p.ctx);
    EXPECT_FALSE(Child<QComboBox>(w, "cmbTOT")->isVisibleTo(w));
    // The variant changes after the window was built with the time-out list hidden.
    p.state.Variant = VariantKind::RDX;
    Child<QPushButton>(w, "btnOK")->click();
    Settle();
    EXPECT_EQ(p.image.byte(mm::TimeOut), 12);
    EXPECT_EQ(p.image.byte(mm::CheckSum), CalcCheckSum(p.image));
}

TEST(SysDataWindow, ImmediateChoicesAndOk) {
    WindowProgram p(0, "Normal", true);
    QPointer<frmSysData> w = new frmSysData(p.ctx);
    // Shown and active so that mouse clicks and focus changes reach the controls.
    ShowActive(w);
    auto* z214 = Child<QRadioButton>(w, "optZEV214");
    QTest::mouseClick(z214, Qt::LeftButton);
    // Picking the 14-channel model writes the channel count at once, before OK, and marks the data
    // unsaved.
    EXPECT_EQ(p.image.byte(mm::ChanCount), 14);
    EXPECT_FALSE(p.state.DataSaved);

    // With the third program argument true the dual-tone box is shown; ticking it puts the model
    // back to single channel, and the count becomes 1.
    QTest::mouseClick(Child<QCheckBox>(w, "cbDualTone"), Qt::LeftButton);
    EXPECT_TRUE(Child<QRadioButton>(w, "optZEV200")->isChecked());
    EXPECT_EQ(p.image.byte(mm::ChanCount), 1);

    auto* band = Child<QComboBox>(w, "cmbBand");
    band->setFocus();
    EXPECT_EQ(p.ctx.shell.HelpTopic, "~BAND");
    band->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, so the signal is raised by hand as a user's pick
    // would raise it.
    emit band->activated(3);
    EXPECT_EQ(Child<QLabel>(w, "lblIF")->text(), "IF Freq:-45 MHz");
    EXPECT_EQ(Child<QLabel>(w, "lblStep")->text(), "Chan Step: 12.5kHz");
    // The band index is also written to the settings store, as text.
    EXPECT_EQ(p.settings.ReadSetting("ZEV200", "FreqBand", "Band", ""), "3");

    auto* priority = Child<QCheckBox>(w, "cbPriority");
    priority->setFocus();
    EXPECT_EQ(p.ctx.shell.HelpTopic, "~DUAL SAMPLE");
    // Priority sampling starts ticked, since this click leaves it off after OK; unticking it
    // disables the interval list and its label.
    QTest::mouseClick(priority, Qt::LeftButton);
    EXPECT_FALSE(Child<QComboBox>(w, "cmbSample")->isEnabled());
    EXPECT_FALSE(Child<QLabel>(w, "lblSample")->isEnabled());

    auto* name = Child<QLineEdit>(w, "MB_File");
    name->clear();
    name->setFocus();
    EXPECT_EQ(p.ctx.shell.HelpTopic, "~FILE NAME");
    QTest::keyClicks(name, "ab");
    // Letters are upper-cased and the name is padded with blanks to eight characters.
    EXPECT_EQ(name->displayText(), "AB      ");
    QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(RawFileName(p.image), "AB      ");
    EXPECT_TRUE(p.image.sysFlag2(mm::DualTone));
    EXPECT_FALSE(p.image.sysFlag(mm::PrioritySample));
    EXPECT_EQ(p.image.bandGroup(), 0);
    EXPECT_EQ(p.image.byte(mm::CheckSum), CalcCheckSum(p.image));
    EXPECT_EQ(p.ctx.shell.HelpTopic, "~ABOUT");
}

// A blank name box stores the default name, and OK marks the data unsaved.
TEST(SysDataWindow, BlankNameStoresDefault) {
    WindowProgram p;
    WriteFileName(p.image, "OLDNAME ");
    QPointer<frmSysData> w = new frmSysData(p.ctx);
    Child<QLineEdit>(w, "MB_File")->clear();
    Child<QPushButton>(w, "btnOK")->click();
    Settle();
    EXPECT_EQ(RawFileName(p.image), "KESTREL ");
    EXPECT_FALSE(p.state.DataSaved);
}

// A name may hold bytes 30 and 31, which no text box can show: OK with the box untouched stores
// the name as it was; a name typed in replaces it.
TEST(SysDataWindow, AnUntouchedNameBoxKeepsControlCharactersOfTheName) {
    // Split into two literals because "\x1eCDEF" would read C, D, E and F as further hex digits of
    // one escape; the whole name is eight bytes.
    const std::string stored = "AB\x1e"
                               "CDEF\x1f";
    {
        WindowProgram p;
        WriteFileName(p.image, stored);
        QPointer<frmSysData> w = new frmSysData(p.ctx);
        Child<QPushButton>(w, "btnOK")->click();
        Settle();
        EXPECT_EQ(RawFileName(p.image), stored);
    }
    {
        WindowProgram p;
        WriteFileName(p.image, stored);
        QPointer<frmSysData> w = new frmSysData(p.ctx);
        auto* name = Child<QLineEdit>(w, "MB_File");
        name->clear();
        QTest::keyClicks(name, "xy");
        Child<QPushButton>(w, "btnOK")->click();
        Settle();
        EXPECT_EQ(RawFileName(p.image), "XY      ");
    }
}

// Each control sets the shell's help topic as it gains focus; the OK button gives the general
// topic.
TEST(SysDataWindow, HelpTopicsOnFocus) {
    WindowProgram p;
    QPointer<frmSysData> w = new frmSysData(p.ctx);
    ShowActive(w);
    const std::pair<const char*, const char*> cases[] = {{"optZEV200", "~MODEL"},
                                                         {"optZEV214", "~MODEL"},
                                                         {"optCOR_1", "~MOBILE COR"},
                                                         {"optRadio_0", "~MOBILE TYPE"},
                                                         {"optOnAir_0", "~ON-AIR POL"},
                                                         {"optTxAud_1", "~TRANSMIT AUDIO"},
                                                         {"optRxAud_0", "~RECEIVE AUDIO"},
                                                         {"cmbSysTone", "~SYSTEM LOCK"},
                                                         {"cbLocalMic", "~LOCAL MIC"},
                                                         {"cbCourtesy", "~COURTESY"},
                                                         {"cbPriority", "~PRIORITY SAMPLE"},
                                                         {"cmbSample", "~INTERVAL"},
                                                         {"btnOK", "~ABOUT"}};
    for (const auto& [name, key] : cases) {
        Child<QWidget>(w, name)->setFocus();
        EXPECT_EQ(p.ctx.shell.HelpTopic, key) << name;
    }
    delete w;
}

namespace {
// One character typed at the start of the emptied name box, as the keyboard delivers it.
QString TypedName(QLineEdit* box, const QString& ch) {
    // Cleared and homed so that the character lands in the first position and the rest shows as
    // blanks.
    box->clear();
    box->setFocus();
    box->home(false);
    // A key code of 0 with only text, so the box has to judge the character itself.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
    QApplication::sendEvent(box, &press);
    return box->displayText();
}

// A text pasted at the start of the emptied name box.
QString PastedName(QLineEdit* box, const QString& text) {
    box->clear();
    box->setFocus();
    box->home(false);
    // Goes through the system clipboard, replacing whatever it held.
    QApplication::clipboard()->setText(text);
    box->paste();
    return box->displayText();
}
} // namespace

TEST(SysDataWindow, NameBoxTakesOnlyCharactersThatShowBack) {
    WindowProgram p;
    QPointer<frmSysData> w = new frmSysData(p.ctx);
    ShowActive(w);
    auto* name = Child<QLineEdit>(w, "MB_File");
    struct Case {
        const char* typed;
        const char* shown; // the box afterwards; all blanks when refused
    };
    // A refused character leaves the emptied box as eight blanks.
    const Case cases[] = {
        {"a", "A       "},        {"z", "Z       "},  {"7", "7       "}, {"!", "!       "}, {"@", "@       "},
        {"?", "?       "},        {"Z", "Z       "},  {"~", "        "}, {"{", "        "}, {"_", "        "},
        {"[", "        "},        {"\\", "        "}, {"^", "        "}, {"`", "        "}, {"|", "        "},
        {"\xc3\xa9", "        "}, // é: upper-cased it is still above 90
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedName(name, QString::fromUtf8(c.typed)), QString::fromLatin1(c.shown)) << c.typed;

    // A line copied whole brings its line break, which the box leaves out; a character the box
    // refuses refuses the whole paste.
    const Case pasted[] = {
        {"hill top\n", "HILL TOP"}, {"kiwi\r\n", "KIWI    "}, {"ab\tcd", "ABCD    "}, {"ab~cd", "        "}};
    for (const Case& c : pasted)
        EXPECT_EQ(PastedName(name, QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;

    // A name typed with refused characters among good ones keeps the good ones, and OK then reopen
    // shows it as typed.
    name->clear();
    name->setFocus();
    // Refused characters are dropped one by one and the good ones keep their order.
    for (const char* ch : {"k", "~", "i", "{", "w", "_", "i", "-", "2"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(ch));
        QApplication::sendEvent(name, &press);
    }
    EXPECT_EQ(name->displayText(), "KIWI-2  ");
    Child<QPushButton>(w, "btnOK")->click();
    Settle();
    EXPECT_EQ(RawFileName(p.image), "KIWI-2  ");
    // Reopening reads the name back from the image.
    w = new frmSysData(p.ctx);
    EXPECT_EQ(Child<QLineEdit>(w, "MB_File")->displayText(), "KIWI-2  ");
    delete w;
}

// The name box the window opens in takes what is typed in place of the name, as does the box
// entered with Tab: "ab" gives "AB" and six blanks. The cursor had stood after the eighth position,
// where typing took nothing.
TEST(SysDataWindow, TypingIntoTheNameBoxReplacesTheName) {
    // Checks both ways into the box: the focus the window opens with, and a Tab from another
    // control.
    for (const bool byTab : {false, true}) {
        SCOPED_TRACE(byTab);
        WindowProgram p;
        QPointer<frmSysData> w = new frmSysData(p.ctx);
        ShowActive(w);
        auto* name = Child<QLineEdit>(w, "MB_File");
        ASSERT_EQ(name->displayText(), "KESTREL ");
        if (byTab) {
            // The reasons imitate leaving by some other means and then arriving by Tab.
            Child<QWidget>(w, "cmbBand")->setFocus(Qt::OtherFocusReason);
            name->setFocus(Qt::TabFocusReason);
        } else {
            // The window opens with the focus already in the name box.
            ASSERT_EQ(QApplication::focusWidget(), name);
        }
        // Lets any work queued by the focus change run before the keys are typed.
        QCoreApplication::processEvents();
        QTest::keyClicks(name, "ab");
        EXPECT_EQ(name->displayText(), "AB      ");
        QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton);
        Settle();
        EXPECT_EQ(RawFileName(p.image), "AB      ");
    }
}

// Tab enters a frame of options at the chosen one, as the desktop's dialogs do, so that Space there
// changes nothing; the arrow keys choose within the frame, and Tab then enters at the new choice.
TEST(SysDataWindow, TabEntersAFrameOfOptionsAtTheChosenOne) {
    WindowProgram p;
    QPointer<frmSysData> w = new frmSysData(p.ctx);
    ShowActive(w);
    auto* preEmp = Child<QRadioButton>(w, "optRxAud_0");
    auto* flat = Child<QRadioButton>(w, "optRxAud_1");
    ASSERT_TRUE(flat->isChecked());
    const auto tabIntoRxAudio = [&] {
        Child<QWidget>(w, "optZEV200")->setFocus(Qt::OtherFocusReason);
        // At most ten Tabs, so a focus chain that never reaches the frame ends the loop instead of
        // hanging.
        for (int i = 0; i < 10 && !Child<QWidget>(w, "fraRxAud")->isAncestorOf(QApplication::focusWidget());
             ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(tabIntoRxAudio(), flat);
    // Entered at the checked option, Space leaves it checked and changes nothing.
    QTest::keyClick(flat, Qt::Key_Space);
    EXPECT_TRUE(flat->isChecked());

    // An arrow key moves the focus and the check together within the frame.
    QTest::keyClick(flat, Qt::Key_Up);
    EXPECT_TRUE(preEmp->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), preEmp);
    EXPECT_EQ(tabIntoRxAudio(), preEmp);
    QTest::keyClick(preEmp, Qt::Key_Tab); // on to the next frame, not the other option
    EXPECT_NE(QApplication::focusWidget(), flat);
}

// The band list keeps its width whatever band is chosen: the step caption beside it changes length.
TEST(SysDataWindow, TheBandListKeepsItsWidthAsTheBandChanges) {
    WindowProgram p;
    QPointer<frmSysData> w = new frmSysData(p.ctx);
    ShowActive(w);
    auto* band = Child<QComboBox>(w, "cmbBand");
    auto* step = Child<QLabel>(w, "lblStep");
    // The width before any band is picked is the reference for every band.
    const int width = band->width();
    for (int i = 0; i < band->count(); ++i) {
        SCOPED_TRACE(i);
        band->setCurrentIndex(i);
        emit band->activated(i);
        // Settle lets the layout react to the new step caption before the width is read.
        Settle();
        EXPECT_EQ(band->width(), width) << step->text().toStdString();
    }
}
