#pragma once
#include <QPoint>
#include <QSize>

class QWidget;

// Where a child window goes inside the main window's workspace, from the main window's outer size:
// left at half its width less half the window's, top at a third of its height less half the
// window's; halves rounded to even; a negative top becomes 500 twips.
QPoint CenterFormPosition(QSize mainWindow, QSize window, int twipsPerPixelY = 15);

// The main window's first size: 800 x 600 pixels, or less on a screen whose free room (without
// panels) is smaller, leaving room for the window frame so that the whole window, and with it
// the workspace's scroll bars, is on the screen.
QSize FirstMainWindowSize(QSize screenRoom);

// Makes a dialog that is about to open no larger than the free room of its parent's screen, as
// far as its controls' least size allows, so that its buttons are on a small or scaled screen.
void FitOnScreen(QWidget* dialog);

// Places a child window of the main window when it opens. Windows that are not children of the
// main window stay where they are.
void CenterForm(QWidget* window);
