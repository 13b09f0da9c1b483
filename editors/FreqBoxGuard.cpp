#include "FreqBoxGuard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>

FreqBoxGuard::FreqBoxGuard(QWidget* window, Check check)
    : QObject(window), window_(window), check_(std::move(check)) {}

void FreqBoxGuard::addBox(QLineEdit* box) {
    boxes_.push_back(box);
}

void FreqBoxGuard::watchControls() {
    for (QWidget* w : window_->findChildren<QWidget*>()) w->installEventFilter(this);
}

void FreqBoxGuard::focusBox(QLineEdit* box) {
    armed_ = box;
    box->setFocus(Qt::OtherFocusReason);
}

bool FreqBoxGuard::isBox(QObject* o) const {
    return std::find(boxes_.begin(), boxes_.end(), o) != boxes_.end();
}

bool FreqBoxGuard::isControl(QWidget* w) const {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
           (w->focusPolicy() & Qt::ClickFocus);
}

bool FreqBoxGuard::leaveArmed() {
    if (!armed_) return true;
    checking_ = true;
    const bool ok = check_(armed_);
    checking_ = false;
    // A refused number is selected, so that what the user types next replaces it: the box's
    // positions are all taken and the cursor after the last one would take nothing.
    if (ok)
        armed_ = nullptr;
    else
        armed_->selectAll();
    return ok;
}

void FreqBoxGuard::refuse(QWidget* taker) {
    // A mouse press gives the focus before anyone sees the press; it follows at once and is
    // swallowed. A press that never comes must not block a later one, hence the posted reset.
    blocked_ = taker;
    QTimer::singleShot(0, this, [this] { blocked_ = nullptr; });
    if (!armed_) return;
    // The message box took the activation; give it back so that typing goes on in the box.
    armed_->window()->activateWindow();
    armed_->setFocus(Qt::OtherFocusReason);
}

bool FreqBoxGuard::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || checking_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Window activation and popups bring the focus back without moving it inside the window;
        // if it comes back elsewhere than the unchecked box, it goes to the box.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason) {
            if (armed_ && w != armed_)
                QTimer::singleShot(0, armed_, [box = armed_] {
                    if (box) box->setFocus(Qt::OtherFocusReason);
                });
            else if (!armed_ && isBox(w))
                armed_ = static_cast<QLineEdit*>(w);
            break;
        }
        if (armed_ && w != armed_ && !leaveArmed()) {
            refuse(w);
            break;
        }
        if (isBox(w)) armed_ = static_cast<QLineEdit*>(w);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (w == blocked_) {
            if (event->type() == QEvent::MouseButtonRelease) blocked_ = nullptr;
            return true;
        }
        // The box holds the focus until its check passes, even while the window is not active and
        // a click moves the focus without telling anyone; a control must not act before the check.
        if (event->type() != QEvent::MouseButtonRelease && armed_ && w != armed_ && isControl(w) &&
            !leaveArmed()) {
            refuse(w);
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (w == armed_ && (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) && !leaveArmed())
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
