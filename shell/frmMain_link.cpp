// The main window's transfer commands and the port window.
#include "frmMain.h"

void frmMain::mnuDownload_Click() {}

void frmMain::mnuUpload_Click() {}

void frmMain::mnuCommport_Click() {}

bool frmMain::transferRunning() const { return false; }

void frmMain::setTransferRunning(bool running) { (void)running; }

void frmMain::abortTransfer() {}
