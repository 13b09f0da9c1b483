#include "ChildWindow.h"

#include "CenterForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

QMdiSubWindow* ShowChildWindow(QMdiArea* area, QWidget* window) {
    if (!window) return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        sub->show();
        window->show();
        area->setActiveSubWindow(sub);
        sub->raise();
        return sub;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area->addSubWindow(window, Qt::Dialog | Qt::WindowTitleHint |
                                                        Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(window->windowTitle());
    sub->adjustSize();
    CenterForm(window);
    sub->show();
    area->setActiveSubWindow(sub);
    return sub;
}

void CloseChildWindow(QWidget* window) {
    if (!window) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

namespace {
// How far to move a span [low, high) so that it lies in [0, size): nothing when it does.
int Shift(int low, int high, int size) {
    if (low < 0 || high - low > size) return low;
    if (high > size) return high - size;
    return 0;
}
} // namespace

void ScrollIntoView(QMdiArea* area, QWidget* widget) {
    const QRect r(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    const QSize view = area->viewport()->size();
    // The workspace's scroll bars move the child windows by as much as their value changes.
    if (const int dx = Shift(r.left(), r.right() + 1, view.width()))
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
    if (const int dy = Shift(r.top(), r.bottom() + 1, view.height()))
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
}
