// The main window's commands that open the editors and the service windows.
#include "frmMain.h"

void frmMain::CloseEditors() {}

void frmMain::mnuCommonData_Click() {}

void frmMain::mnuChanData_Click() {}

void frmMain::OpenServiceWindow(ServiceWindow which) { (void)which; }
