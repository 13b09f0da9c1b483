// What the desktop's screen reader says of each control: a dealer who cannot see the windows
// must still know which box has the focus.
#include "FakeSerialPort.h"
#include "WindowFixture.h"
#include "frmChanData1.h"
#include "frmChanData14.h"
#include "frmCom.h"
#include "frmDebug.h"
#include "frmHelp.h"
#include "frmProgressBar.h"
#include "frmSpecial.h"
#include "frmSysData.h"
#include "frmVariation.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QBuffer>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <initializer_list>
#include <memory>
#include <string>

namespace {
// The words a screen reader gives a control. On this desktop a list's name is its choice, so a
// list is told by the labels that name it, or else by its description.
QString Spoken(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a) return {};
    if (!qobject_cast<QComboBox*>(w)) {
        const QString name = a->text(QAccessible::Name);
        if (!name.isEmpty()) return name;
    }
    QStringList labels;
    for (const auto& [label, relation] : a->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    if (!labels.isEmpty()) return labels.join(QLatin1Char('/'));
    return a->text(QAccessible::Description);
}

// Every control a dealer can reach, and every frame, has something to be read out.
void EveryControlIsNamed(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QListWidget*>(w) ||
            qobject_cast<QProgressBar*>(w) || qobject_cast<QGroupBox*>(w))
            controls << w;
    ASSERT_FALSE(controls.isEmpty()) << window->objectName().toStdString();
    for (QWidget* w : controls) {
        // An editable list's own line is part of it.
        if (qobject_cast<QComboBox*>(w->parentWidget())) continue;
        EXPECT_FALSE(Spoken(w).isEmpty())
            << window->objectName().toStdString() << ": " << w->objectName().toStdString();
    }
    // A frame is read out by its own caption, not by the caption of the frame around it.
    for (QGroupBox* frame : window->findChildren<QGroupBox*>())
        EXPECT_EQ(Spoken(frame), frame->title()) << frame->objectName().toStdString();
}

std::string SpokenChild(QWidget* window, const char* name) {
    QWidget* w = Child<QWidget>(window, name);
    return w ? Spoken(w).toStdString() : std::string();
}

// Each control's spoken words, by the control's name.
void ExpectSpoken(QWidget* window, std::initializer_list<std::pair<const char*, const char*>> named) {
    for (const auto& [name, words] : named) EXPECT_EQ(SpokenChild(window, name), words) << name;
}
} // namespace

TEST(ScreenReaderNames, CommonData) {
    WindowProgram p;
    const std::unique_ptr<frmSysData> w(new frmSysData(p.ctx));
    EveryControlIsNamed(w.get());
    ExpectSpoken(w.get(), {{"MB_File", "File Name:"},
                           {"cmbSysTone", "Lock Tone"},
                           {"cmbTOT", "Time Out Timer"},
                           {"cmbSample", "Interval/Common Data"},
                           {"cmbBand", "Band/Common Data"},
                           {"fraModel", "Model"},
                           {"optCOR_1", "Low"}});
}

TEST(ScreenReaderNames, SingleChannelEditorByItsCaptions) {
    WindowProgram p;
    p.state.Variant = VariantKind::RDX;
    const std::unique_ptr<frmChanData1> w(new frmChanData1(p.ctx));
    EveryControlIsNamed(w.get());
    ExpectSpoken(w.get(), {{"mbTxChan", "Tx Frequency"},
                           {"mbRxChan", "Rx Frequency"},
                           {"cmbEncode", "\"C\" Tone"},
                           {"cmbDecode", "\"S\" Tone"},
                           {"cmbRDX", "Encode PL"}});
}

TEST(ScreenReaderNames, FourteenChannelEditorByRowAndColumn) {
    for (const auto& [variant, encode] :
         {std::pair{VariantKind::Normal, "Encode PL"}, std::pair{VariantKind::Westmark, "Emg PL"}}) {
        WindowProgram p;
        p.state.Variant = variant;
        SetModel(p.image, p.state, 14);
        const std::unique_ptr<frmChanData14> w(new frmChanData14(p.ctx));
        EveryControlIsNamed(w.get());
        EXPECT_EQ(SpokenChild(w.get(), "mbTxChan_0"), "Channel 1 TX Frequency");
        EXPECT_EQ(SpokenChild(w.get(), "cmbEncode_13"), std::string("Channel 14 ") + encode);
        EXPECT_EQ(SpokenChild(w.get(), "mbRxChan_6"), "Channel 7 RX Frequency");
        EXPECT_EQ(SpokenChild(w.get(), "cmbDecode_9"), "Channel 10 Decode PL");
    }
}

TEST(ScreenReaderNames, TheOtherWindows) {
    WindowProgram p;
    const std::unique_ptr<frmSpecial> specials(new frmSpecial(p.ctx));
    EveryControlIsNamed(specials.get());
    const std::unique_ptr<frmVariation> variations(new frmVariation(p.ctx));
    EveryControlIsNamed(variations.get());
    const std::unique_ptr<frmDebug> hexdump(new frmDebug(p.ctx));
    EveryControlIsNamed(hexdump.get());
    EXPECT_EQ(SpokenChild(hexdump.get(), "Text1"), "Hexdump");
    // The bar is told by the caption its transfer gives the window, not by the one it was made with.
    frmProgressBar progress;
    progress.setWindowTitle(QStringLiteral("Receiving Data from ZEV-200"));
    EveryControlIsNamed(&progress);
    EXPECT_EQ(SpokenChild(&progress, "ProgressBar1"), "Receiving Data from ZEV-200");
    FakeSerialPort port;
    frmCom com(p.ctx, port);
    EveryControlIsNamed(&com);
    auto* portList = Child<QComboBox>(&com, "cmbPort");
    ASSERT_NE(portList, nullptr);
    EXPECT_EQ(Spoken(portList->lineEdit()).toStdString(), "Select Com Port");
    QBuffer helpFile;
    helpFile.setData("~BAND\r\nThe band.\r\n");
    p.ctx.shell.HelpTopic = "~BAND";
    const std::unique_ptr<frmHelp> help(new frmHelp(p.ctx, helpFile));
    EveryControlIsNamed(help.get());
    EXPECT_EQ(SpokenChild(help.get(), "List1"), help->windowTitle().toStdString());
}
