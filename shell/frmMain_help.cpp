// The main window's help commands.
#include "frmMain.h"

#include "ChildWindow.h"
#include "RemoteSupport.h"
#include "TransferDriver.h"
#include "frmHelp.h"

void frmMain::mnuHelp2_Click() {
    // Without the help file there is nothing to show; start-up has already said so.
    if (!ctx_.shell.HelpFileOpen) return;
    if (!help_) help_ = new frmHelp(ctx_, helpFile_);
    ShowChildWindow(mdi_, help_);
}

void frmMain::mnuSupport_Click() {
    // The password box stays the only box open; a transfer's result follows it.
    const TransferHold hold(transfer_);
    RemoteSupport(ctx_.prompts, ctx_.programFolder, LaunchDetachedMinimised);
}
