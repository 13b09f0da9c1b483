// The main window's file commands.
#include "frmMain.h"

void frmMain::mnuOpen_Click() {}

void frmMain::mnuSave_Click() {}

void frmMain::mnuPrint_Click() {}

void frmMain::openHexdump() {}
