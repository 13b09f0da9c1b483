#pragma once
// A repeater at the far end of a pseudo-terminal, inside the test process: the real serial layer
// opens the other end by its path.
#include "VirtualRepeater.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <memory>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class PtyRepeater : public QObject {
    Q_OBJECT
  public:
    PtyRepeater(const RepeaterOptions& options, const MemoryImage::Bytes& image) : repeater_(options, image) {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
        termios tio{};
        tcgetattr(slave_, &tio);
        cfmakeraw(&tio);
        tcsetattr(slave_, TCSANOW, &tio);
        path_ = QString::fromLocal8Bit(name);
        clock_.start();
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &PtyRepeater::readLine);
        due_.setSingleShot(true);
        connect(&due_, &QTimer::timeout, this, &PtyRepeater::deliver);
    }
    ~PtyRepeater() override {
        notifier_.reset();
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }

    QString path() const { return path_; }
    // The cable pulled out: the repeater's end goes away in the middle of whatever runs.
    void pullCable() {
        notifier_.reset();
        due_.stop();
        if (master_ >= 0) close(master_);
        master_ = -1;
    }
    const VirtualRepeater& repeater() const { return repeater_; }

  private:
    double now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

    void readLine() {
        unsigned char buf[256];
        const ssize_t n = read(master_, buf, sizeof buf);
        const double t = now();
        for (ssize_t i = 0; i < n; ++i) repeater_.fromProgram(buf[i], t);
        deliver();
    }

    void deliver() {
        const auto out = repeater_.takeDue(now());
        if (!out.empty() && write(master_, out.data(), out.size()) < 0) return;
        const double next = repeater_.nextDueMs();
        if (next >= 0) due_.start(std::max(0, static_cast<int>(next - now()) + 1));
    }

    VirtualRepeater repeater_;
    int master_ = -1;
    int slave_ = -1;
    QString path_;
    QElapsedTimer clock_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer due_;
};
