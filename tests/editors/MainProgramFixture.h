#pragma once
#include "FakeSerialPort.h"
#include "WindowFixture.h"
#include "frmMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>

// The whole program's main window, shown and active, over scripted boxes and a fake port.
struct MainProgram : WindowProgram {
    MainProgram() : main(ctx, port) { ShowActive(&main); }
    FakeSerialPort port;
    frmMain main;
    // The child window of the given kind open in the workspace, if any.
    template <typename W> W* open() const {
        for (QMdiSubWindow* s : main.workspace()->subWindowList())
            if (auto* w = qobject_cast<W*>(s->widget())) return w;
        return nullptr;
    }
};
