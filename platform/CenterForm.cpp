#include "CenterForm.h"

#include "NumberText.h"

#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace {
int roundHalfEven(double v) {
    return static_cast<int>(RoundHalfEven(v));
}

// A title bar and borders as window managers draw them, generously.
const QSize WindowFrame(16, 48);
} // namespace

QPoint CenterFormPosition(QSize mainWindow, QSize window, int twipsPerPixelY) {
    const int left = roundHalfEven(mainWindow.width() / 2.0 - window.width() / 2.0);
    int top = roundHalfEven(mainWindow.height() / 3.0 - window.height() / 2.0);
    if (top < 0) top = roundHalfEven(500.0 / twipsPerPixelY);
    return {left, top};
}

QSize FirstMainWindowSize(QSize screenRoom) {
    return QSize(800, 600).boundedTo(screenRoom - WindowFrame);
}

void FitOnScreen(QWidget* dialog) {
    const QWidget* near = dialog->parentWidget() ? dialog->parentWidget() : dialog;
    const QSize room = near->screen()->availableGeometry().size() - WindowFrame;
    if (!dialog->testAttribute(Qt::WA_Resized)) dialog->adjustSize();
    dialog->resize(dialog->size().boundedTo(room).expandedTo(dialog->minimumSizeHint()));
}

void CenterForm(QWidget* window) {
    if (!window) return;
    // Inside the main window's workspace the frame is the sub-window.
    QWidget* frame = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) frame = sub;
    const QWidget* area = frame->parentWidget();
    if (!area) return;
    // Measured by the main window's outer size, title and menus included, though the window moves
    // within the workspace below them: a child sits a little lower than the workspace's own
    // third.
    frame->move(CenterFormPosition(area->window()->frameGeometry().size(), frame->size()));
}
