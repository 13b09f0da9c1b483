// The main window's transfer commands and the port window.
#include "frmMain.h"

#include "LinkPort.h"

#include "ChildWindow.h"
#include "TransferDriver.h"
#include "TransferProcedures.h"
#include "frmCom.h"
#include "frmProgressBar.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QProgressBar>

#include <algorithm>
#include <iterator>

namespace {
// The commands that would change the image or the port under a running transfer: their menu
// items and toolbar buttons alike.
constexpr void (frmMain::*kBlockedByTransfer[])() = {
    &frmMain::mnuOpen_Click,     &frmMain::mnuCommonData_Click, &frmMain::mnuChanData_Click,
    &frmMain::mnuDownload_Click, &frmMain::mnuUpload_Click,     &frmMain::mnuCommport_Click,
};
} // namespace

TransferWindows frmMain::transferWindows() {
    TransferWindows w;
    w.closeEditors = [this] { closeTransferredImageWindows(); };
    w.showProgress = [this](const QString& caption) {
        if (!progress_) progress_ = new frmProgressBar;
        progress_->setWindowTitle(caption);
        progress_->ProgressBar1->setValue(0);
        progress_->setClosable(false);
        if (QMdiSubWindow* sub = ShowChildWindow(mdi_, progress_)) sub->setWindowTitle(caption);
    };
    w.setProgress = [this](int v) {
        if (progress_) progress_->ProgressBar1->setValue(v);
    };
    w.closeProgress = [this] {
        if (!progress_) return;
        progress_->setClosable(true);
        CloseChildWindow(progress_);
    };
    w.ended = [this] { setTransferRunning(false); };
    return w;
}

void frmMain::mnuDownload_Click() {
    if (transferRunning()) return;
    adoptTransfer(StartSend(ctx_, port_, transferWindows(), this));
}

void frmMain::mnuUpload_Click() {
    if (transferRunning()) return;
    adoptTransfer(StartReceive(ctx_, port_, transferWindows(), this));
}

void frmMain::mnuCommport_Click() {
    if (transferRunning()) return;
    // An open port window only comes forward; what the user has typed in it stays.
    if (!com_) {
        com_ = new frmCom(ctx_, port_);
        com_->Form_Load();
    }
    com_->setPortBusy(false);
    ShowChildWindow(mdi_, com_);
}

void frmMain::adoptTransfer(TransferDriver* driver) {
    if (!driver) return;
    // A transfer that ended inside its own start (its end came before it was ours) is over.
    if (!driver->running()) {
        driver->deleteLater();
        return;
    }
    transfer_ = driver;
    setTransferRunning(true);
}

bool frmMain::transferRunning() const {
    return transfer_ != nullptr;
}

void frmMain::setTransferRunning(bool running) {
    if (!running && transfer_) {
        // Called from inside the transfer's own last step: it goes once that step has returned.
        transfer_->deleteLater();
        transfer_ = nullptr;
    }
    for (const auto& [action, command] : commands_)
        if (std::find(std::begin(kBlockedByTransfer), std::end(kBlockedByTransfer), command) !=
            std::end(kBlockedByTransfer))
            action->setEnabled(!running);
    if (com_) com_->setPortBusy(running);
}

void frmMain::abortTransfer() {
    if (!transfer_) return;
    transfer_->abort();
    if (progress_) progress_->setClosable(true);
    CloseChildWindow(progress_);
    CloseLinkPort(port_);
    setTransferRunning(false);
}
