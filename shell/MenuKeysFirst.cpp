#include "MenuKeysFirst.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {
// Whether the key runs an enabled menu command.
bool IsMenuKey(const QMenuBar& menuBar, const QKeySequence& key) {
    for (const QAction* menu : menuBar.actions()) {
        if (!menu->menu()) continue;
        for (const QAction* item : menu->menu()->actions())
            if (item->isEnabled() && !item->shortcut().isEmpty() && item->shortcut() == key) return true;
    }
    return false;
}
} // namespace

MenuKeysFirst::MenuKeysFirst(QMenuBar* menuBar) : QObject(menuBar), menuBar_(menuBar) {
    qApp->installEventFilter(this);
}

bool MenuKeysFirst::eventFilter(QObject* watched, QEvent* event) {
    // A widget that accepts the shortcut override keeps the key for itself; left unaccepted and
    // undelivered, the key goes on to the menu's shortcut.
    if (event->type() != QEvent::ShortcutOverride) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != menuBar_->window()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!IsMenuKey(*menuBar_, QKeySequence(key->keyCombination()))) return false;
    event->ignore();
    return true;
}
