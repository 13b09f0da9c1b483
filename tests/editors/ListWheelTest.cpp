#include "ClosedList.h"
#include "FakeSerialPort.h"
#include "WindowFixture.h"
#include "frmChanData1.h"
#include "frmChanData14.h"
#include "frmCom.h"
#include "frmSysData.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <memory>

namespace {
// One notch of the wheel over the middle of a list, towards an item that exists. It goes, as a
// wheel does, to the widget under the pointer (the text box of a list that takes typing) and on
// to its parents while they pass it on, which Qt does only for a notch that comes from the system.
void WheelOver(QComboBox* list) {
    const int dy = list->currentIndex() < list->count() - 1 ? -120 : 120;
    const QPoint middle(list->width() / 2, list->height() / 2);
    QWidget* under = list->childAt(middle);
    if (!under) under = list;
    const QPointF at = under->mapFrom(list, middle);
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(under, &wheel); // sendEvent would make it the program's own
}

struct WheelCase {
    const char* window;
    const char* list;
    const char* variant;
    int channels;
};

std::unique_ptr<QWidget> Open(const WheelCase& c, AppContext& ctx) {
    const std::string window = c.window;
    if (window == "frmSysData") return std::make_unique<frmSysData>(ctx);
    if (window == "frmChanData14") return std::make_unique<frmChanData14>(ctx);
    if (window == "frmCom") {
        static FakeSerialPort port;
        auto com = std::make_unique<frmCom>(ctx, port);
        com->Form_Load(); // the main window loads the list as it shows the window
        return com;
    }
    return std::make_unique<frmChanData1>(ctx);
}

const WheelCase kLists[] = {
    {"frmSysData", "cmbBand", "Normal", 1},         {"frmSysData", "cmbSysTone", "Normal", 1},
    {"frmSysData", "cmbSample", "Normal", 1},       {"frmSysData", "cmbTOT", "RDX", 1},
    {"frmChanData14", "cmbEncode_0", "Normal", 14}, {"frmChanData14", "cmbDecode_13", "Normal", 14},
    {"frmChanData1", "cmbEncode", "RDX", 1},        {"frmChanData1", "cmbDecode", "RDX", 1},
    {"frmChanData1", "cmbRDX", "RDX", 1},           {"frmCom", "cmbPort", "Normal", 1},
};

// Runs one case; `focused` gives the list the keyboard focus first.
void RunCase(const WheelCase& c, bool focused) {
    SCOPED_TRACE(std::string(c.window) + " " + c.list + (focused ? " focused" : " unfocused"));
    WindowProgram p(0, c.variant);
    SetModel(p.image, p.state, c.channels);
    std::unique_ptr<QWidget> w = Open(c, p.ctx);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    ShowActive(w.get());
    auto* list = Child<QComboBox>(w.get(), c.list);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    if (focused) {
        list->setFocus();
        ASSERT_TRUE(list->hasFocus());
    } else {
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("btnOK"));
        if (!ok) ok = Child<QPushButton>(w.get(), "cmdOK");
        ok->setFocus();
        ASSERT_FALSE(list->hasFocus());
    }
    const MemoryImage before = p.image;
    const int index = list->currentIndex();
    const int writes = p.settings.writes();
    WheelOver(list);
    if (!focused) {
        EXPECT_EQ(list->currentIndex(), index);
        EXPECT_EQ(p.image.bytes(), before.bytes());
        EXPECT_EQ(p.settings.writes(), writes);
        EXPECT_TRUE(p.state.DataSaved);
        return;
    }
    EXPECT_NE(list->currentIndex(), index);
    if (std::string(c.list) == "cmbBand") {
        // The band list acts at once, as a pick with the mouse does.
        EXPECT_EQ(p.state.FreqBand, list->currentIndex());
        EXPECT_NE(p.image.bytes(), before.bytes());
        EXPECT_EQ(p.settings.ReadSetting("ZEV200", "FreqBand", "Band", ""),
                  std::to_string(list->currentIndex()));
    }
}
} // namespace

TEST(ListWheel, PassingWheelChangesNothing) {
    for (const WheelCase& c : kLists) RunCase(c, false);
}

TEST(ListWheel, WheelOverFocusedListChooses) {
    for (const WheelCase& c : kLists) RunCase(c, true);
}

// A turn of the wheel that scrolls the window behind and so brings the focused band list under the
// pointer goes on scrolling: the band list would otherwise rewrite every channel in mid-scroll.
// A turn that starts over the list chooses with it.
TEST(ListWheel, ATurnThatScrollsTheWindowPassesOverTheFocusedList) {
    WindowProgram p;
    frmSysData w(p.ctx);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    ShowActive(&w);
    auto* list = Child<QComboBox>(&w, "cmbBand");
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    const MemoryImage before = p.image;
    const int index = list->currentIndex();

    const QPointF at(2, 2); // the window's own background
    QWheelEvent scroll(at, w.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &scroll);
    for (int notch = 0; notch < 3; ++notch) {
        WheelOver(list);
        QTest::qWait(100); // notches of one turn
    }
    EXPECT_EQ(list->currentIndex(), index);
    EXPECT_EQ(p.image.bytes(), before.bytes());
    EXPECT_EQ(p.settings.writes(), 0);
    EXPECT_TRUE(p.state.DataSaved);

    QTest::qWait(700); // the turn has ended; a new one starts over the list
    WheelOver(list);
    EXPECT_NE(list->currentIndex(), index);
    EXPECT_EQ(p.state.FreqBand, list->currentIndex());
}

TEST(ListWheel, PopupScrollsWithinTwentyRows) {
    WindowProgram p;
    SetModel(p.image, p.state, 14);
    frmChanData14 w(p.ctx);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    ShowActive(&w);
    auto* list = Child<QComboBox>(&w, "cmbEncode_0");
    ASSERT_GT(list->count(), ClosedList::MaxRows);
    EXPECT_EQ(list->maxVisibleItems(), ClosedList::MaxRows);
    EXPECT_FALSE(list->style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, list));
    list->showPopup();
    QWidget* popup = list->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    // Twenty rows and a frame, not the forty items of the list.
    const int row = list->view()->sizeHintForRow(0);
    EXPECT_LT(popup->height(), row * (ClosedList::MaxRows + 3));
    EXPECT_GT(popup->height(), row * (ClosedList::MaxRows - 1));
    list->hidePopup();
}
