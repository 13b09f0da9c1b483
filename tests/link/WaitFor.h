#pragma once
// Waits for something that the event loop brings about, without a fixed sleep.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Runs an event loop of its own, looking every few milliseconds, until done() or ms have passed.
inline bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done() || t.elapsed() > ms) loop.quit();
    });
    look.start(5);
    if (!done()) loop.exec();
    return done();
}
