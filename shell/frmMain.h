#pragma once
#include "AccessGesture.h"
#include "AppContext.h"

#include <QFile>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <utility>
#include <vector>

class QAction;
class QMdiArea;
class QToolBar;
class SerialPort;

class frmSysData;
class frmChanData1;
class frmChanData14;
class frmSpecial;
class frmVariation;
class frmCom;
class frmProgressBar;
class frmDebug;
class frmHelp;
class TransferDriver;
struct TransferWindows;

// The main window: the workspace in which every other window opens, with the menus, the
// toolbar, the link's port and its time-out clock. Loading it is the program's start-up and
// closing it the program's end.
class frmMain : public QMainWindow {
    Q_OBJECT
  public:
    frmMain(AppContext& ctx, SerialPort& port, QWidget* parent = nullptr);
    ~frmMain() override;

    // No menu on a right click over the menu bar or the toolbar: the toolbar and its service spot
    // are always there, and Qt's menu would offer to hide them.
    QMenu* createPopupMenu() override { return nullptr; }

    // Start-up: image and settings, help file, port test. Runs once, before the window shows.
    void Form_Load();

    AppContext& context() { return ctx_; }
    QMdiArea* workspace() const { return mdi_; }
    QFile& helpFile() { return helpFile_; }
    QToolBar* toolbar() const { return toolbar_; }
    QWidget* accessArea() const { return accessArea_; }
    QAction* menuAction(const QString& objectName) const;

    // Menu commands (their toolbar buttons run the same).
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuPrint_Click();
    void mnuExit_Click();
    void mnuCommonData_Click();
    void mnuChanData_Click();
    void mnuDownload_Click(); // sends the image to the repeater ("Send Upload")
    void mnuUpload_Click();   // receives the image from the repeater ("Receive Download")
    void mnuCommport_Click();
    void mnuHelp2_Click();
    void mnuSupport_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void OpenServiceWindow(ServiceWindow which);
    // The hexdump view of the image (the files subsystem's window).
    void openHexdump();

    // A file named from outside: on the command line or by a second copy (empty: none). The
    // window comes to the front (with the desktop's leave `activationToken` that a second copy
    // handed on, if any) and opens it as File > Open opens a chosen file. Requests wait until the
    // window is up and are taken one after the other.
    void OpenFromOutside(const QString& path, const QString& activationToken = {});

    // Closes the common data editor and the channel editor of the model, if open; what each
    // does on closing without OK still happens.
    void CloseEditors();

    // True while a send or receive runs; the commands that would change the image or the port
    // are unavailable then.
    bool transferRunning() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A data file dragged from a file manager onto the window opens as a file from outside does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void buildToolbar();
    void takeOutsideRequests();
    void comeToFront(const QString& activationToken);
    void openHelpFile();
    void testPort();
    // Closes both channel editors, whichever is open.
    void closeChannelEditors();
    // Before another image replaces the one shown (Open, a file from outside): the editors and
    // the specials window, whose OK would store the 1st IF and the dual tone it showed of the
    // former image. A transfer closes the variations window too: it owns the image until it ends.
    void closeImageWindows();
    void closeTransferredImageWindows();
    // Called by the link when a transfer starts and ends.
    void setTransferRunning(bool running);
    void abortTransfer();
    void adoptTransfer(TransferDriver* driver);
    // --- link: what a send or receive asks of the windows (frmMain_link.cpp)
    TransferWindows transferWindows();
    // --- end link

    AppContext& ctx_;
    SerialPort& port_;
    QMdiArea* mdi_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QWidget* accessArea_ = nullptr;
    QFile helpFile_;
    bool loaded_ = false;
    QHash<QString, QAction*> actions_;
    // The command each menu item and toolbar button runs.
    std::vector<std::pair<QAction*, void (frmMain::*)()>> commands_;
    // Files named from outside that wait their turn.
    QStringList outside_;
    // The desktop's leave to come to the front that came with a request while the window was not
    // up yet; spent by the first time the window comes to the front.
    QString outsideToken_;
    bool takingOutside_ = false;
    int placementWaits_ = 0; // looks so far for the window to be on the screen

    // Child windows, created on first use.
    QPointer<frmSysData> sysData_;
    QPointer<frmChanData1> chanData1_;
    QPointer<frmChanData14> chanData14_;
    QPointer<frmSpecial> special_;
    QPointer<frmVariation> variation_;
    QPointer<frmCom> com_;
    QPointer<frmProgressBar> progress_;
    QPointer<frmDebug> debug_;
    QPointer<frmHelp> help_;
    TransferDriver* transfer_ = nullptr;
};
