#include "LinkTimer.h"

QtLinkTimer::QtLinkTimer(QObject* parent) : LinkTimer(parent) {
    timer_.setSingleShot(true);
    // Precise, since the limits are measured against the line's own timing.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &QtLinkTimer::onTimeout);
    clock_.start();
}

void QtLinkTimer::start(int ms) {
    armed_ = true;
    deadline_ = clock_.nsecsElapsed() + qint64{ms} * 1000000;
    if (!timer_.isActive() || timerDue_ > deadline_) armFor(qint64{ms} * 1000000);
}

void QtLinkTimer::stop() {
    armed_ = false;
    timer_.stop();
}

void QtLinkTimer::armFor(qint64 nsecs) {
    // Whole milliseconds, rounded up: the timer never fires before the deadline it stands for.
    const qint64 ms = (nsecs + 999999) / 1000000;
    timerDue_ = clock_.nsecsElapsed() + ms * 1000000;
    timer_.start(static_cast<int>(ms));
}

void QtLinkTimer::onTimeout() {
    if (!armed_) return;
    const qint64 left = deadline_ - clock_.nsecsElapsed();
    if (left > 0) {
        armFor(left);
        return;
    }
    armed_ = false;
    emit expired();
}
