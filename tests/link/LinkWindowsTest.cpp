// The port window, the progress window and the main window's transfer commands.
#include "FakeSerialPort.h"
#include "LinkProtocol.h"
#include "LinkTestSupport.h"
#include "PtyRepeater.h"
#include "QtSerialPort.h"
#include "WaitFor.h"
#include "frmCom.h"
#include "frmMain.h"
#include "frmProgressBar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Checks the progress window as built: a bar from 0 to 16 that starts empty, with its two end
// labels. A receive of 128 bytes moves it one step per 8 bytes, so 16 is the full image.
TEST(frmProgressBar, HasItsDesignedParts) {
    frmProgressBar w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tranfer Progress"));
    auto* bar = w.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 16);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("0%"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("100%"));
}

// Cancel, by its button or by Escape (an open list takes Escape first and only closes), leaves the
// port as it was, whatever was typed.
TEST(frmCom, ShowsTheCurrentPortAndCancelChangesNothing) {
    // Runs once closing by the Cancel button and once by Escape, so both ways are held to the same
    // result: no setting written, the port never opened, the stored port text untouched.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        TestContext t;
        FakeSerialPort port;
        // The stored text has spaces around it, yet the list selects "3", so loading trims it. The
        // stored value itself must keep its spaces.
        t.ctx.shell.PortNumber = " 3 ";
        frmCom w(t.ctx, port);
        w.Form_Load();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Com Port"));
        EXPECT_NE(w.findChild<QFrame*>(QStringLiteral("Frame1")), nullptr);
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Select Com Port"));
        EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("btnOK"))->text(), QStringLiteral("Ok"));
        EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("btnCancel"))->text(), QStringLiteral("Cancel"));
        auto* cmb = w.findChild<QComboBox*>(QStringLiteral("cmbPort"));
        ASSERT_NE(cmb, nullptr);
        // The numbers 1 to 8 come first; devices present may add more entries after them, hence at
        // least 8 rather than exactly 8.
        ASSERT_GE(cmb->count(), 8);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(cmb->itemText(i), QString::number(i + 1));
        EXPECT_EQ(cmb->currentText(), QStringLiteral("3"));
        w.show();
        if (escape) {
            // The first Escape goes to the open list and must only close it; the window still
            // being visible afterwards shows the list took it.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            cmb->showPopup();
            ASSERT_TRUE(QTest::qWaitFor([&] { return cmb->view()->isVisible(); }));
            QTest::keyClick(cmb->view(), Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !cmb->view()->isVisible(); }));
            EXPECT_TRUE(w.isVisible());
            // Text typed into the editable field is no entry of the list; the second Escape, in
            // the line edit, must still cancel without storing it.
            cmb->setCurrentText(QStringLiteral("/dev/ttyUSB7"));
            QTest::keyClick(cmb->lineEdit(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(w.btnCancel, Qt::LeftButton);
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(t.settings.writes(), 0);
        EXPECT_EQ(port.openCount, 0);
        EXPECT_EQ(t.ctx.shell.PortNumber, " 3 ");
    }
}

TEST(frmCom, OkStoresTestsAndClosesOrStaysOpenOnFailure) {
    // A pseudo-terminal far end gives a device path that the real serial port class can open at
    // the line's speed.
    PtyRepeater far(RepeaterOptions{}, MemoryImage::Bytes{});
    TestContext t;
    QtSerialPort port{LineBaud};
    frmCom w(t.ctx, port);
    w.Form_Load();
    w.show();

    // A port that is not there: the message, and the window stays for another choice.
    w.cmbPort->setCurrentText(QStringLiteral(" /dev/no-such-zev-port "));
    // The setting already holds the trimmed path after this failed click, so the text is stored
    // before the open is tried, and the window stays open for another choice.
    QTest::mouseClick(w.btnOK, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(t.prompts.texts(), QStringList{QStringLiteral("Error Opening Com Port")});
    EXPECT_EQ(t.settings.ReadSetting(AppName, "ComPort", "Port", ""), "/dev/no-such-zev-port");

    // A free port: stored, tried, closed again, window gone.
    w.cmbPort->setCurrentText(QStringLiteral("  ") + far.path());
    // The pty path with leading spaces: success stores it trimmed, shows no second box (still one
    // message), and closes the port again after the trial open.
    QTest::mouseClick(w.btnOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_EQ(t.ctx.shell.PortNumber, far.path().toStdString());
    EXPECT_EQ(t.settings.ReadSetting(AppName, "ComPort", "Port", ""), far.path().toStdString());
    EXPECT_FALSE(port.isOpen());
}

TEST(frmCom, ListsDevicesPresentAfterTheNumbers) {
    // The devices as the system reports them: a PC port that "3" already names, a USB cable, a
    // port beyond the eight numbers without any description, and the cable twice.
    const QList<PortDevice> present{{"/dev/ttyS2", "16550A"},
                                    {"/dev/ttyUSB0", "FT232R USB UART"},
                                    {"/dev/ttyS12", ""},
                                    {"/dev/ttyUSB0", "FT232R USB UART"}};
    TestContext t;
    FakeSerialPort port;
    t.ctx.shell.PortNumber = "/dev/ttyUSB0";
    // The fourth argument supplies the present devices, so the test decides what the list holds
    // beyond the numbers.
    frmCom w(t.ctx, port, nullptr, [&present] { return present; });
    w.Form_Load();
    w.show();
    QStringList shown;
    for (int i = 0; i < w.cmbPort->count(); ++i) shown << w.cmbPort->itemText(i);
    // The ttyS2 device is left out because "3" already names it, the duplicate cable appears once,
    // a description follows its path after two spaces, and a device without one shows its path
    // alone.
    EXPECT_EQ(shown, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "/dev/ttyUSB0  FT232R USB UART",
                                  "/dev/ttyS12"}));
    // The stored device shows as its entry.
    EXPECT_EQ(w.cmbPort->currentText(), QStringLiteral("/dev/ttyUSB0  FT232R USB UART"));
    auto* hint = w.findChild<QLabel*>(QStringLiteral("lblDevicePath"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->text().contains(QStringLiteral("device path")));
    EXPECT_GT(hint->geometry().top(), w.cmbPort->geometry().bottom()) << "under the list";

    // What is stored is the port text: the device path alone, or the number, or what was typed.
    const struct {
        const char* chosen;
        const char* stored;
    } cases[] = {{"/dev/ttyUSB0  FT232R USB UART", "/dev/ttyUSB0"},
                 {"/dev/ttyS12", "/dev/ttyS12"},
                 {"5", "5"},
                 {" /dev/ttyACM1 ", "/dev/ttyACM1"}};
    // Each choice goes through the OK handler directly; the shell's port text, the stored setting
    // and the text the port was opened with must all be the bare path or number, trimmed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        w.cmbPort->setCurrentText(QString::fromLatin1(c.chosen));
        w.btnOK_Click();
        EXPECT_EQ(t.ctx.shell.PortNumber, c.stored);
        EXPECT_EQ(t.settings.ReadSetting(AppName, "ComPort", "Port", ""), c.stored);
        EXPECT_EQ(port.lastPortText.toStdString(), c.stored);
    }
}

// ---- The main window while a transfer runs.

namespace {
// Commands that must be disabled while a transfer runs: opening files, the data editors, both
// transfers and the port window.
const QStringList Blocked{"mnuOpen",           "mnuCommonData",       "mnuChanData",
                          "mnuDownload",       "mnuUpload",           "mnuCommport",
                          "Toolbar1_Open",     "Toolbar1_CommonData", "Toolbar1_Upload",
                          "Toolbar1_Download", "Toolbar1_Frequencies"};
// Commands that must stay enabled for the whole transfer.
const QStringList StillThere{"mnuSave", "mnuPrint",      "mnuHelp2",     "mnuSupport",
                             "mnuExit", "Toolbar1_Help", "Toolbar1_Save"};

// Asserts each action exists before checking it, so a name that finds no action fails instead of
// passing silently.
void expectEnabled(frmMain& w, const QStringList& names, bool enabled) {
    for (const QString& n : names) {
        QAction* a = w.menuAction(n);
        ASSERT_NE(a, nullptr) << n.toStdString();
        EXPECT_EQ(a->isEnabled(), enabled) << n.toStdString();
    }
}

// Found as a child of the workspace; null once the window has been deleted.
frmProgressBar* progressWindow(frmMain& w) {
    return w.workspace()->findChild<frmProgressBar*>();
}
} // namespace

TEST(frmMainTransfer, CommandsWaitWhileATransferRuns) {
    TestContext t;
    FakeSerialPort port;
    frmMain w(t.ctx, port);
    w.show();
    // The toolbar's upload starts a receive, as the window title and the success box below show.
    w.menuAction(QStringLiteral("Toolbar1_Upload"))->trigger();
    ASSERT_TRUE(w.transferRunning());
    expectEnabled(w, Blocked, false);
    expectEnabled(w, StillThere, true);

    // The handlers refuse too, whatever calls them.
    w.mnuDownload_Click();
    w.mnuUpload_Click();
    w.mnuCommport_Click();
    EXPECT_EQ(t.prompts.messages.size(), 1u);
    EXPECT_EQ(port.openCount, 1);

    // After these two bytes the progress window exists, is the active subwindow and stands at 0.
    port.arrive(QByteArray("\x16\x06", 2));
    frmProgressBar* p = progressWindow(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Receiving Data from ZEV-200"));
    ASSERT_NE(w.workspace()->activeSubWindow(), nullptr);
    EXPECT_EQ(w.workspace()->activeSubWindow()->windowTitle(), QStringLiteral("Receiving Data from ZEV-200"));
    EXPECT_EQ(p->ProgressBar1->value(), 0);
    // The user cannot close it under the transfer.
    w.workspace()->activeSubWindow()->close();
    ASSERT_EQ(progressWindow(w), p);
    EXPECT_TRUE(p->isVisible());
    const auto image = Band5Image();
    // After 60 bytes the last byte index is 59, and 59 / 8 + 1 gives a bar value of 8.
    port.arrive(QByteArray(reinterpret_cast<const char*>(image.data()), 60));
    EXPECT_EQ(p->ProgressBar1->value(), 8);
    // The other 68 bytes make 128, which ends the receive: the image is loaded, the port closed
    // and the success box shown.
    port.arrive(QByteArray(reinterpret_cast<const char*>(image.data()) + 60, 68));

    EXPECT_FALSE(w.transferRunning());
    EXPECT_EQ(t.prompts.texts().last(), QStringLiteral("Receive Data Successful"));
    EXPECT_EQ(t.data.image.bytes(), image);
    EXPECT_FALSE(port.isOpen());
    // The progress window goes by deferred deletion, so posted deletes must be flushed before
    // checking it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(progressWindow(w), nullptr);
    expectEnabled(w, Blocked, true);
}

TEST(frmMainTransfer, ClosingTheMainWindowEndsTheTransfer) {
    TestContext t;
    FakeSerialPort port;
    frmMain w(t.ctx, port);
    w.show();
    w.mnuDownload_Click();
    port.arrive(QByteArray("\x06", 1));
    ASSERT_TRUE(w.transferRunning());
    ASSERT_NE(progressWindow(w), nullptr);
    const qsizetype written = port.written.size();
    // The command byte and, once the one reply byte arrived, the first half-row of 8.
    EXPECT_EQ(written, 1 + 8);

    // Closing is not blocked by the transfer; the close stops it and closes the port.
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.transferRunning());
    EXPECT_FALSE(port.isOpen());
    // Nothing more goes out, and no transfer message follows.
    QTest::qWait(300);
    EXPECT_EQ(port.written.size(), written);
    EXPECT_FALSE(t.prompts.texts().contains(QStringLiteral("ZEV-200 Time Out!")));
}

// A port window opened before the transfer shows the default "1".
TEST(frmMainTransfer, PortWindowOkWaitsForTheTransfer) {
    TestContext t;
    FakeSerialPort port;
    frmMain w(t.ctx, port);
    w.show();
    w.mnuCommport_Click();
    auto* com = w.workspace()->findChild<frmCom*>();
    ASSERT_NE(com, nullptr);
    EXPECT_EQ(com->cmbPort->currentText(), QStringLiteral("1"));
    w.mnuUpload_Click();
    ASSERT_TRUE(w.transferRunning());
    EXPECT_FALSE(com->btnOK->isEnabled());
    // Even called directly, OK must not reopen or close the port the transfer is using.
    com->btnOK_Click();
    EXPECT_TRUE(port.isOpen()) << "the port under the transfer stays open";
    EXPECT_EQ(port.openCount, 1);
}

TEST(frmMainTransfer, PortWindowOpenedAgainComesForwardAsItIs) {
    TestContext t;
    FakeSerialPort port;
    frmMain w(t.ctx, port);
    w.show();
    w.mnuCommport_Click();
    auto* com = w.workspace()->findChild<frmCom*>();
    ASSERT_NE(com, nullptr);
    com->cmbPort->setCurrentText(QStringLiteral("5"));
    // A second request brings the same window forward with its unsaved choice of "5".
    w.mnuCommport_Click();
    EXPECT_EQ(w.workspace()->findChild<frmCom*>(), com);
    EXPECT_EQ(com->cmbPort->currentText(), QStringLiteral("5"));

    // Closed and opened again, it loads afresh with the current port.
    com->btnCancel_Click();
    // The cancelled window is deleted later; flushing deferred deletes lets the next request build
    // a new one, which loads the stored "1", since "5" was never stored.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(w.workspace()->findChild<frmCom*>(), nullptr);
    w.mnuCommport_Click();
    com = w.workspace()->findChild<frmCom*>();
    ASSERT_NE(com, nullptr);
    EXPECT_EQ(com->cmbPort->currentText(), QStringLiteral("1"));
}

namespace {
// A line whose far end refuses the command the moment it is written.
class RefusingPort : public FakeSerialPort {
  public:
    void write(const QByteArray& bytes) override {
        FakeSerialPort::write(bytes);
        // The refusal arrives inside write, so the transfer ends before the call that started it
        // returns.
        arrive(QByteArray(1, '\x15'));
    }
};
} // namespace

// Nothing may be left marked running, open or disabled once a transfer has ended inside its own
// start.
TEST(frmMainTransfer, ATransferOverBeforeItsStartReturnsLeavesNothingRunning) {
    TestContext t;
    RefusingPort port;
    frmMain w(t.ctx, port);
    w.show();
    w.mnuUpload_Click();
    EXPECT_EQ(t.prompts.texts().last(), QStringLiteral("ZEV-200 Not Responding!"));
    EXPECT_FALSE(w.transferRunning());
    EXPECT_FALSE(port.isOpen());
    expectEnabled(w, Blocked, true);
}

namespace {
// The program with its main window up, on a line to a practice repeater that paces its bytes
// (eight times as fast as the real line) and holds `image`.
struct PacedProgram {
    // Members are initialised in declaration order, so the far end exists before the window; the
    // structured bindings in the tests depend on the four members in this order.
    explicit PacedProgram(const MemoryImage::Bytes& image) : far(paced(), image) {
        t.ctx.shell.PortNumber = far.path().toStdString();
        w.show();
    }
    static RepeaterOptions paced() {
        RepeaterOptions o;
        // An eighth of the paced byte time makes this far end eight times as fast as the real
        // line.
        o.byteMs = PacedByteMs / 8;
        return o;
    }
    PtyRepeater far;
    TestContext t;
    QtSerialPort port{LineBaud};
    frmMain w{t.ctx, port};
};
} // namespace

TEST(frmMainTransfer, ExitDuringATransferShowsOneBoxAtATime) {
    // The transfer runs to its end while the quit question is open; its result must not open on
    // top of the question.
    const QString quit = QStringLiteral("Quit program?");
    const QString sure = QStringLiteral("  Are you sure you want to Quit?  ");
    struct Case {
        const char* what;
        bool sending;
        bool quits;
        QStringList boxes; // after the cable prompt
    };
    const std::vector<Case> cases{
        {"send, stays", true, false, {quit, "Send Data Successful"}},
        {"receive, stays", false, false, {quit, "Receive Data Successful"}},
        {"send, quits", true, true, {quit, sure}},
        {"receive, quits", false, true, {quit, sure}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = Band5Image();
        PacedProgram program(image);
        auto& [far, t, port, w] = program;
        // Counts the boxes open at once; a result box raised while the quit question is still open
        // would push the peak to 2.
        int open = 0, mostOpen = 0;
        // Answered in order: Ok to the cable prompt, then the quit question, then Yes to the
        // second question when one is asked.
        t.prompts.answers = {Answer::Ok, c.quits ? Answer::Yes : Answer::No, Answer::Yes};
        t.prompts.onMessage = [&](const Message& m) {
            mostOpen = std::max(mostOpen, ++open);
            // The user thinks it over while the line runs to its end.
            if (m.text != quit) {
                --open;
                return;
            }
            const bool lineDone = WaitFor(
                [&] {
                    // A send is done once the far end has a whole image and nothing left queued; a
                    // receive is done once the bar reaches 16.
                    if (c.sending)
                        return far.repeater().imagesReceived() > 0 && far.repeater().nextDueMs() < 0;
                    frmProgressBar* p = progressWindow(w);
                    return p && p->ProgressBar1->value() == 16;
                },
                5000);
            EXPECT_TRUE(lineDone);
            WaitFor([] { return false; }, 200); // the last bytes
            --open;
        };
        if (c.sending)
            w.mnuDownload_Click();
        else
            w.mnuUpload_Click();
        ASSERT_TRUE(w.transferRunning());
        // Exit is triggered 150 ms after the start, so the question opens in the middle of the
        // transfer.
        QTimer::singleShot(150, &w, [&w] { w.menuAction(QStringLiteral("mnuExit"))->trigger(); });
        WaitFor([&] { return !w.transferRunning(); }, 5000);
        WaitFor([] { return false; }, 300); // no late box either

        EXPECT_EQ(mostOpen, 1) << "one box at a time";
        QStringList boxes = t.prompts.texts();
        ASSERT_FALSE(boxes.isEmpty());
        // The cable prompt always comes first; the rest is joined with "|" so a mismatch prints
        // readably.
        EXPECT_EQ(boxes.takeFirst(), CablePrompt);
        EXPECT_EQ(boxes.join('|').toStdString(), c.boxes.join('|').toStdString());
        EXPECT_FALSE(w.transferRunning());
        EXPECT_FALSE(port.isOpen());
        // The image is compared only when a receive ran to its end and the user stayed.
        if (!c.sending && !c.quits) {
            EXPECT_EQ(t.data.image.bytes(), image);
        }
        if (c.quits) {
            EXPECT_FALSE(w.isVisible());
        }
    }
}

// The printer dialog is open while a receive runs to its end: the result box waits for it.
TEST(frmMainTransfer, PrintDuringATransferShowsOneBoxAtATime) {
    const auto image = Band5Image();
    PacedProgram program(image);
    auto& [far, t, port, w] = program;
    t.prompts.answers = {Answer::Ok};
    bool printerOpen = false;
    bool boxOverPrinter = false;
    // Any box raised while the printer dialog is marked open sets the flag.
    t.prompts.onMessage = [&](const Message&) { boxOverPrinter = boxOverPrinter || printerOpen; };
    t.prompts.printer = [&](QPrinter&) {
        printerOpen = true;
        // The user thinks it over while the line runs to its end.
        EXPECT_TRUE(WaitFor(
            [&] {
                frmProgressBar* p = progressWindow(w);
                return p && p->ProgressBar1->value() == 16;
            },
            5000));
        WaitFor([] { return false; }, 300);
        printerOpen = false;
        // Cancelling prints nothing, so the only boxes are the cable prompt and the receive's
        // result.
        return false; // cancelled
    };
    w.mnuUpload_Click();
    ASSERT_TRUE(w.transferRunning());
    QTimer::singleShot(150, &w, [&w] { w.menuAction(QStringLiteral("mnuPrint"))->trigger(); });
    WaitFor([&] { return !w.transferRunning(); }, 5000);
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(t.prompts.printerRequests, 1);
    EXPECT_FALSE(boxOverPrinter) << "the result waited for the printer dialog";
    EXPECT_EQ(t.prompts.texts(), (QStringList{CablePrompt, QStringLiteral("Receive Data Successful")}));
    EXPECT_EQ(t.data.image.bytes(), image);
}
