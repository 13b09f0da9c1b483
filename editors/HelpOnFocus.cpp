/*
 * Maps each control to a function that yields its help key and filters that control's events. On
 * FocusIn it writes the key into the shared topic string. Keys are computed at focus time, so keys
 * that depend on the state stay current.
 */
#include "HelpOnFocus.h"

#include <QEvent>
#include <QWidget>

HelpOnFocus::HelpOnFocus(QObject* owner, std::string& topic) : QObject(owner), topic_(topic) {}

void HelpOnFocus::set(QWidget* control, std::string key) {
    set(control, std::function<std::string()>([key = std::move(key)] { return key; }));
}

void HelpOnFocus::set(QWidget* control, std::function<std::string()> key) {
    keys_.insert(control, std::move(key));
    control->installEventFilter(this);
}

bool HelpOnFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const auto it = keys_.constFind(watched);
        if (it != keys_.constEnd()) topic_ = (*it)();
    }
    return QObject::eventFilter(watched, event);
}
