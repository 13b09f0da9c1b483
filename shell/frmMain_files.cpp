// The main window's file commands and the hexdump view.
#include "frmMain.h"

#include "ChildWindow.h"
#include "DataFile.h"
#include "Printout.h"
#include "frmDebug.h"

#include <QPrinter>

void frmMain::mnuOpen_Click() {
    // A transfer owns the image until it ends.
    if (transferRunning()) return;
    OpenDataFile(ctx_, [this] { CloseEditors(); });
}

void frmMain::mnuSave_Click() {
    if (transferRunning()) return;
    SaveDataFile(ctx_, [this] { CloseEditors(); });
}

void frmMain::mnuPrint_Click() {
    if (transferRunning()) return;
    QPrinter printer(QPrinter::HighResolution);
    // TODO(editors): the two pages, each a hidden window loaded from the image:
    //   [this] { return std::unique_ptr<QWidget>(new frmSysData(ctx_)); }
    //   [this] { return ctx_.state.NumChannels == 1 ? std::unique_ptr<QWidget>(new frmChanData1(ctx_))
    //                                               : std::unique_ptr<QWidget>(new frmChanData14(ctx_)); }
    const std::vector<PageMaker> pages;
    PrintData(ctx_, printer, pages, [this] { CloseEditors(); });
}

void frmMain::openHexdump() {
    if (!debug_) debug_ = new frmDebug(ctx_);
    ShowChildWindow(workspace(), debug_);
}
