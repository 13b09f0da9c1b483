#pragma once
#include <QPoint>
#include <QSize>

class QWidget;

// Where a child window goes inside the main window's workspace, from the main window's outer size:
// left at half its width less half the window's, top at a third of its height less half the
// window's; halves rounded to even; a negative top becomes 500 twips.
QPoint CenterFormPosition(QSize mainWindow, QSize window, int twipsPerPixelY = 15);

// Places a child window of the main window when it opens. Windows that are not children of the
// main window stay where they are.
void CenterForm(QWidget* window);
