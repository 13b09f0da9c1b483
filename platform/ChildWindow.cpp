#include "ChildWindow.h"

#include "CenterForm.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

namespace {
// Makes a child window's frame no larger than `room`, as far as its controls' least size allows:
// a list or a text then scrolls inside the window instead of reaching past the workspace.
void FitInto(QMdiSubWindow* sub, QSize room) {
    sub->resize(sub->size().boundedTo(room).expandedTo(sub->minimumSizeHint()));
}

// A key a window's controls let pass reaches the window itself, and this filter there.
class EscapeFilter : public QObject {
  public:
    EscapeFilter(QWidget* window, std::function<void()> cancel)
        : QObject(window), cancel_(std::move(cancel)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        cancel_();
        return true;
    }

  private:
    std::function<void()> cancel_;
};

// How far to move a span [low, high) so that it lies in [0, size): nothing when it does.
int Shift(int low, int high, int size) {
    if (low < 0 || high - low > size) return low;
    if (high > size) return high - size;
    return 0;
}
} // namespace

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
    auto* sub = new QMdiSubWindow(area); // the program's icon on its frame from the start
    // A frame keeps the control that had the focus when it lost the activation and gives it back
    // when it comes forward again, even if the user has since clicked another of its controls
    // (the click goes in before the activation); and one last entered by Tab or Shift+Tab going
    // round its controls gives the focus to that control's neighbour instead. So the window coming
    // forward takes the focus to the control entered last (a click has already put it there)
    // before the one losing the activation can keep anything. Connected before the workspace's
    // own handling, which runs in the order of connection.
    QObject::connect(sub, &QMdiSubWindow::aboutToActivate, area, [area, sub] {
        QWidget* focus = QApplication::focusWidget();
        if (focus && sub->isAncestorOf(focus)) return;
        if (QWidget* last = sub->widget() ? sub->widget()->focusWidget() : nullptr)
            last->setFocus(Qt::OtherFocusReason);
        else if (focus && area->isAncestorOf(focus))
            area->setFocus(Qt::OtherFocusReason); // a window opened for the first time
    });
    // The frame's Close (the one action of its menu with keys) takes Ctrl+F4 beside the desktop's
    // own close key (Ctrl+W under X11): the hexdump has no button, and Common Data closes without
    // storing only by its close box.
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    for (QAction* action : sub->systemMenu()->actions())
        if (!action->shortcuts().isEmpty() && !action->shortcuts().contains(ctrlF4))
            action->setShortcuts(action->shortcuts() << ctrlF4);
    sub->setWidget(window);
    area->addSubWindow(sub, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                Qt::WindowSystemMenuHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(window->windowTitle());
    sub->adjustSize();
    // On a small screen or at a large scale a window whose text can scroll keeps its title bar
    // and its buttons within the workspace; one of fixed controls keeps its size, and the
    // workspace's scroll bars reach it. Until the main window shows, its workspace has no size.
    const bool fit = area->isVisible();
    if (fit) FitInto(sub, area->viewport()->size());
    CenterForm(window);
    if (fit) {
        const QPoint at = sub->pos();
        FitInto(sub, area->viewport()->size() - QSize(std::max(0, at.x()), std::max(0, at.y())));
    }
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

void ScrollIntoView(QMdiArea* area, QWidget* widget) {
    const QRect r(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    const QSize view = area->viewport()->size();
    // The workspace's scroll bars move the child windows by as much as their value changes.
    if (const int dx = Shift(r.left(), r.right() + 1, view.width()))
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
    if (const int dy = Shift(r.top(), r.bottom() + 1, view.height()))
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
}

void CancelOnEscape(QWidget* window, std::function<void()> cancel) {
    window->installEventFilter(new EscapeFilter(window, std::move(cancel)));
}
