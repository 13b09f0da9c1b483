#include "ChildWindow.h"

#include "CenterForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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
