#pragma once

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Shows a window as a child of the main window's workspace: the first time it is wrapped in a
// frame and placed with CenterForm, afterwards it only comes to the front. Closing the frame
// closes the window (its own close handling runs) and deletes both.
QMdiSubWindow* ShowChildWindow(QMdiArea* area, QWidget* window);

// Scrolls the workspace so that `widget`, inside one of its child windows, is in view, with the
// least movement; a widget larger than the view shows its top left.
void ScrollIntoView(QMdiArea* area, QWidget* widget);

// Closes a window shown by ShowChildWindow (or a free-standing one); harmless when null.
void CloseChildWindow(QWidget* window);

// Escape that no control of `window` takes (an open list takes it first and closes) runs `cancel`,
// as Escape is the Cancel of a desktop's dialog.
void CancelOnEscape(QWidget* window, std::function<void()> cancel);
