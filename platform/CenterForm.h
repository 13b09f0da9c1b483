#pragma once
#include <QPoint>
#include <QSize>

class QWidget;

// Where a child window goes inside the main window's area: horizontally centred, its middle at a
// third of the height, halves rounded to even; a negative top becomes 500 twips.
QPoint CenterFormPosition(QSize area, QSize window, int twipsPerPixelY = 15);

// Places a child window of the main window when it opens. Windows that are not children of the
// main window stay where they are.
void CenterForm(QWidget* window);
