#pragma once
#include <QIcon>
#include <QString>

// The icon of a toolbar button by its key: the desktop theme's where it has a fitting one, else
// the program's own.
QIcon ToolbarIcon(const QString& key);
QIcon AppIcon();
