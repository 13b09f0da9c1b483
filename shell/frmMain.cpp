/*
 * Builds the main window around an MDI workspace that scrolls to the focused control, with menus
 * and a toolbar whose actions are listed by object name in actions_ and paired with their commands
 * in commands_. A gap in the toolbar is the access spot, watched by this window's event filter.
 * Form_Load runs the start-up once: image and settings, the stored port number, the help file,
 * then a test opening of the port. Exit and the close box share the quit questions, and a Yes kept
 * in the shell state skips them once. A close that goes ahead ends any transfer, then closes the
 * child windows and the port.
 */
#include "frmMain.h"

#include "CenterForm.h"
#include "ChildWindow.h"
#include "HelpFile.h"
#include "LinkPort.h"
#include "MenuKeysFirst.h"
#include "Shutdown.h"
#include "StartUp.h"
#include "ToolbarIcons.h"
#include "TransferDriver.h"

#include "SerialPort.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QToolBar>

#include <utility>

frmMain::frmMain(AppContext& ctx, SerialPort& port, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), port_(port) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("ZEV200  Programmer"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIArea"));
    // On a small screen a child window taller or wider than the workspace is scrolled to, so that
    // its buttons can be reached.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The keyboard goes where the mouse would: a control that takes the focus out of sight is
    // scrolled into the workspace.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && mdi_->viewport()->isAncestorOf(now)) ScrollIntoView(mdi_, now);
    });
    setCentralWidget(mdi_);
    setAcceptDrops(true);
    buildMenus();
    buildToolbar();
    resize(FirstMainWindowSize(screen()->availableGeometry().size()));
}

frmMain::~frmMain() {
    // Also closed here, for a window that is destroyed without passing through closeEvent.
    CloseLinkPort(port_);
}

QAction* frmMain::menuAction(const QString& objectName) const {
    // Null for a name that is not registered; the names are the menu items' own (such as
    // "mnuOpen") and the toolbar's ("Toolbar1_Open").
    return actions_.value(objectName);
}

namespace {
// The toolbar's buttons in their order: key (which also picks the icon), tool tip, command. A
// button runs its menu command.
struct ToolButton {
    const char* key;
    const char* tip;
    // Reached through Toolbar1_ButtonClick, which finds it in commands_ by the button's key.
    void (frmMain::*command)();
};
constexpr ToolButton kFileButtons[] = {
    {"Open", "Open File", &frmMain::mnuOpen_Click},
    {"Save", "Save File", &frmMain::mnuSave_Click},
    {"Print", "Print", &frmMain::mnuPrint_Click},
};
constexpr ToolButton kRepeaterButtons[] = {
    {"Frequencies", "Edit Frequencies", &frmMain::mnuChanData_Click},
    {"Common Data", "Edit Common Data", &frmMain::mnuCommonData_Click},
    {"Upload", "Read From ZEV-200", &frmMain::mnuUpload_Click},
    {"Download", "Send Data to ZEV-200", &frmMain::mnuDownload_Click},
};
constexpr ToolButton kHelpButton{"Help", "Help", &frmMain::mnuHelp2_Click};
} // namespace

void frmMain::buildMenus() {
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        void (frmMain::*command)();
    };
    // Each item becomes an action named after it, listed by name in actions_ and paired with its
    // command in commands_; an empty key sequence leaves the item without a shortcut.
    auto addMenu = [this](const QString& caption, std::initializer_list<Item> items) {
        QMenu* menu = menuBar()->addMenu(caption);
        for (const Item& it : items) {
            auto* a = menu->addAction(QString::fromLatin1(it.caption));
            a->setObjectName(QString::fromLatin1(it.name));
            if (!it.shortcut.isEmpty()) a->setShortcut(it.shortcut);
            // The member pointer is copied into the lambda, because the list of items lasts only
            // for this call.
            connect(a, &QAction::triggered, this, [this, cmd = it.command] { (this->*cmd)(); });
            actions_.insert(a->objectName(), a);
            commands_.push_back({a, it.command});
        }
        return menu;
    };
    addMenu(QStringLiteral("&File"),
            {{"mnuOpen", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O), &frmMain::mnuOpen_Click},
             {"mnuSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), &frmMain::mnuSave_Click},
             {"mnuPrint", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P), &frmMain::mnuPrint_Click},
             {"mnuExit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X), &frmMain::mnuExit_Click}});
    addMenu(
        QStringLiteral("&Data"),
        {{"mnuCommonData", "&Common Data", QKeySequence(Qt::CTRL | Qt::Key_C), &frmMain::mnuCommonData_Click},
         {"mnuChanData", "&Frequencies", QKeySequence(Qt::CTRL | Qt::Key_F), &frmMain::mnuChanData_Click}});
    addMenu(
        QStringLiteral("&Transfer"),
        {{"mnuDownload", "Send &Upload", QKeySequence(Qt::CTRL | Qt::Key_U), &frmMain::mnuDownload_Click},
         {"mnuUpload", "Receive &Download", QKeySequence(Qt::CTRL | Qt::Key_D), &frmMain::mnuUpload_Click},
         {"mnuCommport", "&Comm Port", QKeySequence(), &frmMain::mnuCommport_Click}});
    addMenu(QStringLiteral("&Help"),
            {{"mnuHelp2", "Help", QKeySequence(), &frmMain::mnuHelp2_Click},
             {"mnuSupport", "Remote Technical Support", QKeySequence(), &frmMain::mnuSupport_Click}});
    new MenuKeysFirst(menuBar());
}

void frmMain::buildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setIconSize(QSize(24, 24));
    // Button names drop the key's spaces, so "Common Data" becomes "Toolbar1_CommonData"; the key
    // itself goes into the action's data, where Toolbar1_ButtonClick matches it on a click.
    auto addButton = [this](const ToolButton& button) {
        const QString key = QString::fromLatin1(button.key);
        const QString tip = QString::fromLatin1(button.tip);
        auto* a = toolbar_->addAction(ToolbarIcon(key), tip);
        a->setObjectName(QStringLiteral("Toolbar1_") + QString(key).remove(QLatin1Char(' ')));
        a->setData(key);
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        actions_.insert(a->objectName(), a);
        commands_.push_back({a, button.command});
    };
    auto addGap = [this](const QString& name) {
        auto* gap = new QWidget(toolbar_);
        gap->setObjectName(name);
        gap->setFixedSize(16, 24);
        toolbar_->addWidget(gap);
        return gap;
    };
    for (const ToolButton& b : kFileButtons) addButton(b);
    addGap(QStringLiteral("Toolbar1_Gap1"));
    for (const ToolButton& b : kRepeaterButtons) addButton(b);
    // The second gap is the service spot of the hidden access gesture.
    accessArea_ = addGap(QStringLiteral("AccessArea"));
    // Only this gap's events come to eventFilter, which acts on its mouse presses.
    accessArea_->installEventFilter(this);
    addButton(kHelpButton);
}

// Menu actions carry no data, whose text is empty, so a non-empty key matches only a toolbar
// button; the first match runs, and an unknown key does nothing.
void frmMain::Toolbar1_ButtonClick(const QString& key) {
    for (const auto& [action, command] : commands_)
        if (action->data().toString() == key) return (this->*command)();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // A press that AccessGesture maps to a service window opens that window and is swallowed; any
    // other press, and every other event, goes on to the base class.
    if (watched == accessArea_ && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const ServiceWindow which = AccessGesture(me->button(), me->modifiers());
        if (which != ServiceWindow::None) {
            OpenServiceWindow(which);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::Form_Load() {
    // Guarded so that a second call changes nothing.
    if (loaded_) return;
    loaded_ = true;
    StartUpImage(ctx_.image, ctx_.state, ctx_.settings);
    // Stored in the shared shell state before testPort, which hands that same context to
    // OpenLinkPort.
    ctx_.shell.PortNumber = LoadPortSetting(ctx_.settings);
    openHelpFile();
    testPort();
}

void frmMain::openHelpFile() {
    const QString path = FindHelpFile(ctx_.programFolder);
    if (path.isEmpty()) {
        Tell(ctx_.prompts, QStringLiteral("File: ZEV200.hlp not found!"));
        return;
    }
    helpFile_.setFileName(path);
    // A file that exists but cannot be opened is passed over quietly, as a missing help text is
    // not worth a second message.
    if (!helpFile_.open(QIODevice::ReadOnly)) return;
    ctx_.shell.HelpFileOpen = true;
    ctx_.shell.HelpTopic = RestingHelpTopic;
}

void frmMain::testPort() {
    // The link's own opening, then closed again at once: only a test of the stored port.
    OpenLinkPort(ctx_, port_);
    CloseLinkPort(port_);
}

// While a question about quitting is open, a transfer's result waits behind it; on quitting the
// transfer ends without one.
void frmMain::mnuExit_Click() {
    const TransferHold hold(transfer_);
    // close() goes through closeEvent, which asks ConfirmClose as well, so a Yes here is followed
    // by the closing question.
    if (ConfirmExit(ctx_.prompts, ctx_.state)) close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    const TransferHold hold(transfer_);
    // The kept Yes is cleared in every case, so it spares only this one close; any later close
    // asks again.
    const bool answered = std::exchange(ctx_.shell.QuitConfirmed, false);
    // With a kept Yes nothing is asked; otherwise a No ignores the event and the window stays
    // open.
    if (!answered && !ConfirmClose(ctx_.prompts, ctx_.state)) {
        event->ignore();
        return;
    }
    // The transfer is ended first, before the child windows and the port are closed.
    abortTransfer();
    mdi_->closeAllSubWindows();
    CloseLinkPort(port_);
    event->accept();
}
