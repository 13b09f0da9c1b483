// The main window's help commands.
#include "frmMain.h"

void frmMain::mnuHelp2_Click() {}

void frmMain::mnuSupport_Click() {}
