#include "WindowActivation.h"

#include <QGuiApplication>
#include <QWidget>

void ActivateWindow(QWidget* window, const QString& activationToken) {
    // Qt's Wayland support takes the token from the environment when a window is activated, and
    // removes it there; where the compositor offers no activation it would stay and pass to the
    // programs this one starts, so it goes here either way.
    const bool pass =
        !activationToken.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (pass) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window->activateWindow();
    if (pass) qunsetenv("XDG_ACTIVATION_TOKEN");
}
