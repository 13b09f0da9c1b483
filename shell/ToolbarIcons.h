#pragma once
#include <QIcon>
#include <QString>

// The icon of a toolbar button by its key: the desktop theme's where it has a fitting one, else
// the program's own.
QIcon ToolbarIcon(const QString& key);
// The program's own picture for a toolbar key (assets/icons/); a null icon for a key without a
// button.
QIcon OwnToolbarIcon(const QString& key);
// The program's window icon: a repeater with its antenna (assets/zev200.svg).
QIcon AppIcon();
