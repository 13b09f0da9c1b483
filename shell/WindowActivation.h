#pragma once
#include <QString>

class QWidget;

// Activates `window` with the desktop's leave `activationToken` (handed on by a copy that the
// desktop started), where the desktop wants one: on Wayland a program may bring its window to the
// front only so. Elsewhere, or without a token, the window is activated as usual.
void ActivateWindow(QWidget* window, const QString& activationToken);
