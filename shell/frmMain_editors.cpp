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
    // None may stay open while a transfer or a file replaces the image.
    closeChannelEditors();
}

void frmMain::closeImageWindows() {
    CloseEditors();
    CloseChildWindow(special_);
}

void frmMain::closeTransferredImageWindows() {
    closeImageWindows();
    CloseChildWindow(variation_);
}

void frmMain::closeChannelEditors() {
    // Both, whichever the model: the two are never open at once, and an editor filled for one
    // model, band or variant would store its old words and tone positions under the new rules.
    CloseChildWindow(chanData14_);
    CloseChildWindow(chanData1_);
}

void frmMain::mnuCommonData_Click() {
    // A transfer owns the image until it ends.
    if (transferRunning()) return;
    // The common data changes the model and the band under a channel editor.
    closeChannelEditors();
    showWindow(workspace(), sysData_, ctx_);
}

void frmMain::mnuChanData_Click() {
    if (transferRunning()) return;
    CloseChildWindow(sysData_);
    if (ShownChannelCount(ctx_.state) == 1)
        showWindow(workspace(), chanData1_, ctx_);
    else
        showWindow(workspace(), chanData14_, ctx_);
}

void frmMain::OpenServiceWindow(ServiceWindow which) {
    // The specials and variations change the image; the hexdump only shows it.
    if (transferRunning() && which != ServiceWindow::Hexdump) return;
    switch (which) {
    case ServiceWindow::Specials:
        showWindow(workspace(), special_, ctx_);
        break;
    case ServiceWindow::Variations: {
        // Another variant means other tone lists and perhaps one channel: a channel editor
        // filled before would store its tone positions by the new variant's rules.
        const VariantKind before = ctx_.state.Variant;
        if (!variation_) {
            variation_ = new frmVariation(ctx_);
            connect(variation_, &frmVariation::variantChanged, this, &frmMain::closeChannelEditors);
        }
        ShowChildWindow(workspace(), variation_);
        // A stored variant the program does not know becomes one when the window opens.
        if (ctx_.state.Variant != before) closeChannelEditors();
        break;
    }
    case ServiceWindow::Hexdump:
        openHexdump();
        break;
    case ServiceWindow::None:
        break;
    }
}
