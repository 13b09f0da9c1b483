#pragma once
#include <QIcon>
#include <QString>

// The icon of a toolbar button by its key: the desktop theme's where it has a fitting one, else
// the program's own.
QIcon ToolbarIcon(const QString& key);
// The program's own drawing for a toolbar key; a null icon for a key without a button.
QIcon OwnToolbarIcon(const QString& key);
// The program's window icon: a repeater with its antenna.
QIcon AppIcon();
