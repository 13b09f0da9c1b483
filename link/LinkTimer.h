#pragma once
#include <QElapsedTimer>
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

// A receive arms its 2000 ms limit afresh for every byte. Moving the system's timer each time
// was a good share of a receive's CPU, so arming only moves a deadline; the system's timer is
// moved when it would fire too late for the new deadline, and when it fires before the deadline
// it is set again for the rest.
class QtLinkTimer : public LinkTimer {
    Q_OBJECT
  public:
    explicit QtLinkTimer(QObject* parent = nullptr);
    void start(int ms) override;
    void stop() override;

  private:
    void onTimeout();
    void armFor(qint64 nsecs);

    QTimer timer_;
    QElapsedTimer clock_;
    bool armed_ = false;
    qint64 deadline_ = 0; // nanoseconds on clock_
    qint64 timerDue_ = 0; // when timer_ fires, on clock_
};
