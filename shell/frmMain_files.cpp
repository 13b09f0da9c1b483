// The main window's file commands and the hexdump view.
#include "frmMain.h"

#include "ChildWindow.h"
#include "DataFile.h"
#include "DroppedFile.h"
#include "Printout.h"
#include "TransferDriver.h"
#include "WindowActivation.h"
#include "frmChanData1.h"
#include "frmChanData14.h"
#include "frmDebug.h"
#include "frmSysData.h"

#include <QApplication>
#include <QDropEvent>
#include <QPrinter>
#include <QTimer>
#include <QWindow>

#include <utility>

void frmMain::mnuOpen_Click() {
    // A transfer owns the image until it ends.
    if (transferRunning()) return;
    OpenDataFile(ctx_, [this] { closeImageWindows(); });
}

void frmMain::mnuSave_Click() {
    // Save and Print only read the image, which a transfer changes only when it is complete. A
    // transfer that ends while their dialogs are open tells its result once they are closed.
    const TransferHold hold(transfer_);
    SaveDataFile(ctx_, [this] { CloseEditors(); });
}

void frmMain::mnuPrint_Click() {
    const TransferHold hold(transfer_);
    QPrinter printer(QPrinter::HighResolution);
    // Each window loaded hidden from the printout's copy of the image, one page each: the common
    // data and the channel editor of the model (as the common data's loading left it).
    const std::vector<PageMaker> pages{
        [](AppContext& copy) -> std::unique_ptr<QWidget> { return std::make_unique<frmSysData>(copy); },
        [](AppContext& copy) -> std::unique_ptr<QWidget> {
            if (ShownChannelCount(copy.state) == 1) return std::make_unique<frmChanData1>(copy);
            return std::make_unique<frmChanData14>(copy);
        },
    };
    PrintData(ctx_, printer, pages, [this] { CloseEditors(); });
}

void frmMain::openHexdump() {
    if (!debug_) debug_ = new frmDebug(ctx_);
    ShowChildWindow(workspace(), debug_);
}

void frmMain::OpenFromOutside(const QString& path, const QString& activationToken) {
    outside_.append(path);
    if (!activationToken.isEmpty()) outsideToken_ = activationToken;
    if (!isVisible()) return;
    // The window comes to the front at once; only the file may have to wait.
    comeToFront(std::exchange(outsideToken_, {}));
    QTimer::singleShot(0, this, &frmMain::takeOutsideRequests);
}

void frmMain::comeToFront(const QString& activationToken) {
    if (isMinimized()) showNormal();
    raise();
    // A box waiting for its answer stays in front of the window it belongs to. The desktop's
    // leave to come to the front is good once: it goes to the window that ends in front.
    QWidget* box = QApplication::activeModalWidget();
    ActivateWindow(this, box ? QString() : activationToken);
    if (box) {
        box->raise();
        ActivateWindow(box, activationToken);
    }
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

// A file is taken while no transfer owns the image (File > Open waits for its end too).
void frmMain::dragMoveEvent(QDragMoveEvent* event) {
    AnswerFileDrag(event, transferRunning());
}

void frmMain::dropEvent(QDropEvent* event) {
    // Taken once the drop is over: the file manager waits for the drop's end, not for the boxes
    // the opening may ask.
    if (AnswerFileDrag(event, transferRunning())) OpenFromOutside(DroppedFile(event->mimeData()));
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!outside_.isEmpty()) QTimer::singleShot(0, this, &frmMain::takeOutsideRequests);
}

namespace {
// How often a request from outside looks again whether the open box has been answered.
constexpr int ModalPollMs = 200;
// How often, and how many times, it looks whether the window is on the screen yet.
constexpr int PlacementLookMs = 50;
constexpr int PlacementLooks = 10;
} // namespace

void frmMain::takeOutsideRequests() {
    // One at a time: a request that comes while another's boxes are open waits for them.
    if (takingOutside_ || !isVisible()) return;
    // A file named at the start waits (half a second at most) for the window to be on the
    // screen, where the window manager has put it: a box it brings is then centred on the window.
    if (windowHandle() && !windowHandle()->isExposed() && placementWaits_ < PlacementLooks) {
        ++placementWaits_;
        QTimer::singleShot(PlacementLookMs, this, &frmMain::takeOutsideRequests);
        return;
    }
    // So does one that comes while any box or dialog waits for an answer: the command that asked
    // goes on with its window and its image once it is answered (an editor's OK after a warning,
    // a send after the cable question), so neither may be replaced under it.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(ModalPollMs, this, &frmMain::takeOutsideRequests);
        return;
    }
    takingOutside_ = true;
    while (!outside_.isEmpty()) {
        // A transfer owns the image until it ends, as for File > Open: a file waits for its end.
        if (!outside_.first().isEmpty() && transferRunning()) {
            QTimer::singleShot(ModalPollMs, this, &frmMain::takeOutsideRequests);
            break;
        }
        const QString path = outside_.takeFirst();
        // The desktop's leave, if one came before the window was up, is spent here.
        comeToFront(std::exchange(outsideToken_, {}));
        if (!path.isEmpty())
            OpenNamedDataFile(
                ctx_, [this] { closeImageWindows(); }, path);
    }
    takingOutside_ = false;
}
