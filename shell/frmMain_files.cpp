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
    // Save and Print only read the image, which a transfer changes only when it is complete.
    SaveDataFile(ctx_, [this] { CloseEditors(); });
}

void frmMain::mnuPrint_Click() {
    QPrinter printer(QPrinter::HighResolution);
    // TODO(editors): once the editor windows are here, include frmSysData.h, frmChanData1.h and
    // frmChanData14.h and give the two pages, each window loaded hidden from the image:
    //   [this]() -> std::unique_ptr<QWidget> { return std::make_unique<frmSysData>(ctx_); },
    //   [this]() -> std::unique_ptr<QWidget> {
    //       if (ctx_.state.NumChannels == 1) return std::make_unique<frmChanData1>(ctx_);
    //       return std::make_unique<frmChanData14>(ctx_);
    //   },
    // Until then the command asks for a printer and prints nothing.
    const std::vector<PageMaker> pages;
    PrintData(ctx_, printer, pages, [this] { CloseEditors(); });
}

void frmMain::openHexdump() {
    if (!debug_) debug_ = new frmDebug(ctx_);
    ShowChildWindow(workspace(), debug_);
}
