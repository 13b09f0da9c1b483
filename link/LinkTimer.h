#pragma once
#include <QObject>
#include <QTimer>

// The link's one timer: armed afresh by every wait, firing once. Tests put a hand-driven one in.
class LinkTimer : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;

  signals:
    void expired();
};

class QtLinkTimer : public LinkTimer {
    Q_OBJECT
  public:
    explicit QtLinkTimer(QObject* parent = nullptr) : LinkTimer(parent) {
        timer_.setSingleShot(true);
        // Precise, since the limits are measured against the line's own timing.
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, &LinkTimer::expired);
    }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }

  private:
    QTimer timer_;
};
