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
    // Both channel editors: the model may have changed under an open one (the variations window
    // switches to one channel), and none may stay open while a transfer or a file replaces the
    // image.
    CloseChildWindow(chanData14_);
    CloseChildWindow(chanData1_);
}

void frmMain::mnuCommonData_Click() {
    // A transfer owns the image until it ends.
    if (transferRunning()) return;
    // Both channel editors, as CloseEditors does: one left open under a model the variations
    // window changed would later store its old frequency words into the new band.
    CloseChildWindow(chanData14_);
    CloseChildWindow(chanData1_);
    showWindow(workspace(), sysData_, ctx_);
}

void frmMain::mnuChanData_Click() {
    if (transferRunning()) return;
    CloseChildWindow(sysData_);
    if (ctx_.state.NumChannels != 1)
        showWindow(workspace(), chanData14_, ctx_);
    else
        showWindow(workspace(), chanData1_, ctx_);
}

void frmMain::OpenServiceWindow(ServiceWindow which) {
    // The specials and variations change the image; the hexdump only shows it.
    if (transferRunning() && which != ServiceWindow::Hexdump) return;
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
