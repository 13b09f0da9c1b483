#include "CheckSum.h"
#include "DataFile.h"
#include "MainProgramFixture.h"
#include "frmChanData1.h"
#include "frmChanData14.h"
#include "frmMain.h"
#include "frmSpecial.h"
#include "frmSysData.h"
#include "frmVariation.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

TEST(SpecialWindow, CaptionsOpeningAndOk) {
    WindowProgram p(3);
    QPointer<frmSpecial> w = new frmSpecial(p.ctx);
    EXPECT_EQ(w->windowTitle(), "ZEV-200 Specials");
    EXPECT_EQ(Child<QGroupBox>(w, "fraIfFreq")->title(), "1st IF Frequency");
    EXPECT_EQ(Child<QGroupBox>(w, "fraDualTone")->title(), "Dual Tone Decode");
    EXPECT_EQ(Child<QRadioButton>(w, "opt45MHz")->text(), "45 MHz");
    EXPECT_EQ(Child<QRadioButton>(w, "opt48MHz")->text(), "48 MHz");
    EXPECT_EQ(Child<QRadioButton>(w, "optDualTone_0")->text(), "Enable");
    EXPECT_EQ(Child<QRadioButton>(w, "optDualTone_1")->text(), "Disable");
    EXPECT_TRUE(Child<QRadioButton>(w, "opt45MHz")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(w, "optDualTone_1")->isChecked());
    Child<QRadioButton>(w, "opt48MHz")->click();
    Child<QRadioButton>(w, "optDualTone_0")->click();
    EXPECT_EQ(p.state.FirstIF, 45); // nothing before OK
    Child<QPushButton>(w, "cmdOK")->click();
    Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(p.state.IfOffset, -48);
    EXPECT_TRUE(p.state.DualToneEnable);
    EXPECT_EQ(p.settings.ReadSetting("ZEV200", "DualTone", "Enable", ""), "On");
}

TEST(VariationWindow, PresetsAsSoonAsChosenSavedOnOk) {
    WindowProgram p;
    SetModel(p.image, p.state, 14);
    QPointer<frmVariation> w = new frmVariation(p.ctx);
    EXPECT_EQ(w->windowTitle(), "ZEV-200 Variations");
    EXPECT_EQ(Child<QGroupBox>(w, "fraVariation")->title(), "Select Variant");
    EXPECT_EQ(Child<QRadioButton>(w, "optVariant_0")->text(), "Normal");
    EXPECT_EQ(Child<QRadioButton>(w, "optVariant_1")->text(), "RDX Version");
    EXPECT_EQ(Child<QRadioButton>(w, "optVariant_2")->text(), "Westmark Version");
    EXPECT_TRUE(Child<QRadioButton>(w, "optVariant_0")->isChecked());
    EXPECT_TRUE(p.state.DataSaved);
    Child<QRadioButton>(w, "optVariant_1")->click();
    EXPECT_EQ(p.state.Variant, VariantKind::RDX);
    EXPECT_EQ(p.image.byte(mm::SysFlags), 0x69);
    EXPECT_EQ(p.state.NumChannels, 1);
    EXPECT_FALSE(p.state.DataSaved);
    EXPECT_EQ(p.settings.writes(), 0);
    Child<QPushButton>(w, "cmdOK")->click();
    Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(p.settings.ReadSetting("ZEV200", "Variant", "Variation", ""), "RDX");
    EXPECT_EQ(p.settings.ReadSetting("ZEV200", "DualTone", "Enable", ""), "Off");
}

// The arrow keys walk the options without choosing them: passing over "RDX Version" on the way
// to Westmark must not load the RDX preset into the image. Space chooses the option in focus.
TEST(VariationWindow, ArrowKeysPassOverAVariantWithoutChoosingIt) {
    WindowProgram p;
    QPointer<frmVariation> w = new frmVariation(p.ctx);
    w->show();
    QApplication::setActiveWindow(w);
    auto* normal = Child<QRadioButton>(w, "optVariant_0");
    auto* rdx = Child<QRadioButton>(w, "optVariant_1");
    auto* westmark = Child<QRadioButton>(w, "optVariant_2");
    normal->setFocus();
    const auto before = p.image.bytes();
    QTest::keyClick(normal, Qt::Key_Down);
    EXPECT_TRUE(rdx->hasFocus());
    QTest::keyClick(rdx, Qt::Key_Down);
    EXPECT_TRUE(westmark->hasFocus());
    EXPECT_TRUE(normal->isChecked());
    EXPECT_EQ(p.state.Variant, VariantKind::Normal);
    EXPECT_EQ(p.image.bytes(), before);
    EXPECT_TRUE(p.state.DataSaved);
    QTest::keyClick(westmark, Qt::Key_Space);
    EXPECT_TRUE(westmark->isChecked());
    EXPECT_EQ(p.state.Variant, VariantKind::Westmark);
    EXPECT_EQ(p.image.byte(mm::SysFlags), before[mm::SysFlags]); // no RDX preset on the way
    QTest::keyClick(westmark, Qt::Key_Up);
    QTest::keyClick(rdx, Qt::Key_Up);
    EXPECT_TRUE(normal->hasFocus());
    QTest::keyClick(normal, Qt::Key_Up); // the first option stays in focus
    EXPECT_TRUE(normal->hasFocus());
    EXPECT_EQ(p.state.Variant, VariantKind::Westmark);
    delete w;
}

TEST(VariationWindow, UnknownStoredVariantOpensAsWestmark) {
    WindowProgram p(0, "Custom");
    SetModel(p.image, p.state, 14);
    QPointer<frmVariation> w = new frmVariation(p.ctx);
    EXPECT_TRUE(Child<QRadioButton>(w, "optVariant_2")->isChecked());
    EXPECT_EQ(p.state.Variant, VariantKind::Westmark);
    EXPECT_EQ(p.state.NumChannels, 1);
    EXPECT_TRUE(p.state.DataSaved);
    w->close(); // the close box saves nothing
    Settle();
    EXPECT_EQ(p.settings.writes(), 0);
    EXPECT_EQ(p.state.Variant, VariantKind::Westmark);
}

TEST(MainWindowEditors, GestureOpensServiceWindows) {
    MainProgram m;
    QTest::mouseClick(m.main.accessArea(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(m.open<frmSpecial>(), nullptr);
    EXPECT_EQ(m.open<frmVariation>(), nullptr);
    QTest::mouseClick(m.main.accessArea(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_NE(m.open<frmVariation>(), nullptr);
    // A second gesture only brings the same window forward.
    QTest::mouseClick(m.main.accessArea(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m.main.findChildren<frmSpecial*>().size(), 1);
    QTest::mouseClick(m.main.accessArea(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(m.main.workspace()->subWindowList().size(), 2);
}

// The specials window shows the 1st IF of the image it opened on; once a file replaces that
// image, its OK would write the former IF into the new one. Opening a file closes it, as it
// closes the editors; a transfer, which owns the image until it ends, closes the variations too.
TEST(MainWindowEditors, AnotherImageClosesTheSpecialsAndATransferTheVariationsToo) {
    MainProgram m;
    QTemporaryDir dir;
    MemoryImage if48 = m.image;
    if48.setSysFlag2(mm::IF48, true);
    UpdateCheckSum(if48);
    const QString path = dir.filePath(QStringLiteral("IF48.ZE2"));
    QString reason;
    ASSERT_TRUE(WriteDataFile(path, if48, reason)) << reason.toStdString();

    m.main.OpenServiceWindow(ServiceWindow::Specials);
    m.main.OpenServiceWindow(ServiceWindow::Variations);
    QPointer<frmSpecial> special = m.open<frmSpecial>();
    QPointer<frmVariation> variation = m.open<frmVariation>();
    ASSERT_FALSE(special.isNull());
    ASSERT_FALSE(variation.isNull());
    ASSERT_TRUE(Child<QRadioButton>(special, "opt45MHz")->isChecked());

    m.prompts.openNames = {path};
    m.main.mnuOpen_Click();
    Settle();
    EXPECT_TRUE(special.isNull());
    EXPECT_FALSE(variation.isNull());
    EXPECT_EQ(m.state.FirstIF, 48);
    m.main.OpenServiceWindow(ServiceWindow::Specials);
    special = m.open<frmSpecial>();
    ASSERT_FALSE(special.isNull());
    EXPECT_TRUE(Child<QRadioButton>(special, "opt48MHz")->isChecked());

    m.prompts.answers = {Answer::No}; // not connected: nothing goes on the line
    m.main.mnuUpload_Click();
    Settle();
    EXPECT_TRUE(special.isNull());
    EXPECT_TRUE(variation.isNull());
    EXPECT_TRUE(m.image.sysFlag2(mm::IF48));
}

TEST(MainWindowEditors, OneEditorAtATime) {
    MainProgram m;
    m.main.mnuCommonData_Click();
    ASSERT_NE(m.open<frmSysData>(), nullptr);
    m.main.mnuChanData_Click();
    Settle();
    EXPECT_EQ(m.open<frmSysData>(), nullptr);
    EXPECT_NE(m.open<frmChanData1>(), nullptr);
    m.main.mnuCommonData_Click();
    Settle();
    EXPECT_EQ(m.open<frmChanData1>(), nullptr);
    // The model chosen in the common data editor decides the channel editor.
    QTest::mouseClick(m.main.findChild<QRadioButton*>(QStringLiteral("optZEV214")), Qt::LeftButton);
    m.main.mnuChanData_Click();
    Settle();
    EXPECT_NE(m.open<frmChanData14>(), nullptr);
    m.main.CloseEditors();
    Settle();
    EXPECT_TRUE(m.main.workspace()->subWindowList().isEmpty());
    EXPECT_FALSE(m.state.DataSaved);
}

// The variations window switches a 14-channel image to one channel under an open 14-channel
// editor; Common Data closes that editor too (the choice itself closes it, see below), so its OK
// can no longer store the old words.
TEST(MainWindowEditors, CommonDataClosesTheEditorOfTheFormerModel) {
    MainProgram m;
    SetModel(m.image, m.state, 14);
    m.main.mnuChanData_Click();
    QPointer<frmChanData14> chan14 = m.open<frmChanData14>();
    ASSERT_FALSE(chan14.isNull());
    m.main.OpenServiceWindow(ServiceWindow::Variations);
    auto* variation = m.open<frmVariation>();
    ASSERT_NE(variation, nullptr);
    Child<QRadioButton>(variation, "optVariant_1")->click(); // RDX: one channel
    ASSERT_EQ(m.state.NumChannels, 1);
    ASSERT_FALSE(chan14.isNull());

    m.main.mnuCommonData_Click();
    Settle();
    EXPECT_TRUE(chan14.isNull());
    EXPECT_NE(m.open<frmSysData>(), nullptr);
    EXPECT_EQ(m.main.workspace()->findChildren<frmChanData14*>().size(), 0);
}

// An editor filled for one variant would store its tone positions by another's rules (the RDX
// encode list has no "----"): choosing another variant closes the channel editors, choosing the
// running one leaves them open.
TEST(MainWindowEditors, ChoosingAnotherVariantClosesTheChannelEditor) {
    MainProgram m;
    m.main.mnuChanData_Click();
    QPointer<frmChanData1> chan1 = m.open<frmChanData1>();
    ASSERT_FALSE(chan1.isNull());
    m.main.OpenServiceWindow(ServiceWindow::Variations);
    auto* variation = m.open<frmVariation>();
    ASSERT_NE(variation, nullptr);

    Child<QRadioButton>(variation, "optVariant_0")->click(); // Normal, as it runs
    Settle();
    EXPECT_FALSE(chan1.isNull());

    Child<QRadioButton>(variation, "optVariant_1")->click(); // RDX
    Settle();
    EXPECT_TRUE(chan1.isNull());
    EXPECT_EQ(m.image.byte(12), 26); // the preset's tones, not the editor's
    EXPECT_EQ(m.image.byte(13), 29);
}

TEST(MainWindowEditors, AnUnknownStoredVariantClosesTheChannelEditorWhenTheWindowOpens) {
    MainProgram m;
    m.state.Variant = VariantFromText("Custom");
    m.main.mnuChanData_Click();
    QPointer<frmChanData1> chan1 = m.open<frmChanData1>();
    ASSERT_FALSE(chan1.isNull());
    m.main.OpenServiceWindow(ServiceWindow::Variations);
    Settle();
    EXPECT_TRUE(IsWestmark(m.state));
    EXPECT_TRUE(chan1.isNull());
}
