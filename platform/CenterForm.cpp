#include "CenterForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <cmath>

namespace {
int roundHalfEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}
} // namespace

QPoint CenterFormPosition(QSize area, QSize window, int twipsPerPixelY) {
    const int left = roundHalfEven(area.width() / 2.0 - window.width() / 2.0);
    int top = roundHalfEven(area.height() / 3.0 - window.height() / 2.0);
    if (top < 0) top = roundHalfEven(500.0 / twipsPerPixelY);
    return {left, top};
}

void CenterForm(QWidget* window) {
    if (!window) return;
    // Inside the main window's workspace the frame is the sub-window.
    QWidget* frame = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) frame = sub;
    auto* area = frame->parentWidget();
    if (!area) return;
    if (auto* mdi = qobject_cast<QMdiArea*>(area)) area = mdi->viewport();
    frame->move(CenterFormPosition(area->size(), frame->size()));
}
