// The main window's commands that open the editors and the service windows.
#include "frmMain.h"

#include "ChildWindow.h"
#include "frmChanData1.h"
#include "frmChanData14.h"
#include "frmSpecial.h"
#include "frmSysData.h"
#include "frmVariation.h"

namespace {
// Creates a window on first use and brings it forward.
template <typename Window> void showWindow(QMdiArea* area, QPointer<Window>& window, AppContext& ctx) {
    if (!window) window = new Window(ctx);
    ShowChildWindow(area, window);
}
} // namespace

void frmMain::CloseEditors() {
    CloseChildWindow(sysData_);
    if (ctx_.state.NumChannels != 1)
        CloseChildWindow(chanData14_);
    else
        CloseChildWindow(chanData1_);
}

void frmMain::mnuCommonData_Click() {
    if (ctx_.state.NumChannels != 1)
        CloseChildWindow(chanData14_);
    else
        CloseChildWindow(chanData1_);
    showWindow(workspace(), sysData_, ctx_);
}

void frmMain::mnuChanData_Click() {
    CloseChildWindow(sysData_);
    if (ctx_.state.NumChannels != 1)
        showWindow(workspace(), chanData14_, ctx_);
    else
        showWindow(workspace(), chanData1_, ctx_);
}

void frmMain::OpenServiceWindow(ServiceWindow which) {
    switch (which) {
    case ServiceWindow::Specials:
        showWindow(workspace(), special_, ctx_);
        break;
    case ServiceWindow::Variations:
        showWindow(workspace(), variation_, ctx_);
        break;
    case ServiceWindow::Hexdump:
        openHexdump();
        break;
    case ServiceWindow::None:
        break;
    }
}
