#pragma once
// A repeater at the far end of a pseudo-terminal, inside the test process: the real serial layer
// opens the other end by its path.
#include "RawPty.h"
#include "VirtualRepeater.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <memory>
#include <unistd.h>

class PtyRepeater : public QObject {
    Q_OBJECT
  public:
    PtyRepeater(const RepeaterOptions& options, const MemoryImage::Bytes& image) : repeater_(options, image) {
        if (pty_.path.isEmpty()) return;
        clock_.start();
        notifier_ = std::make_unique<QSocketNotifier>(pty_.master, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &PtyRepeater::readLine);
        due_.setSingleShot(true);
        connect(&due_, &QTimer::timeout, this, &PtyRepeater::deliver);
    }
    ~PtyRepeater() override { notifier_.reset(); }

    QString path() const { return pty_.path; }
    // The cable pulled out: the repeater's end goes away in the middle of whatever runs.
    void pullCable() {
        notifier_.reset();
        due_.stop();
        pty_.closeMaster();
    }
    const VirtualRepeater& repeater() const { return repeater_; }

  private:
    double now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

    void readLine() {
        unsigned char buf[256];
        const ssize_t n = read(pty_.master, buf, sizeof buf);
        const double t = now();
        for (ssize_t i = 0; i < n; ++i) repeater_.fromProgram(buf[i], t);
        deliver();
    }

    void deliver() {
        const auto out = repeater_.takeDue(now());
        if (!out.empty() && write(pty_.master, out.data(), out.size()) < 0) return;
        const double next = repeater_.nextDueMs();
        if (next >= 0) due_.start(std::max(0, static_cast<int>(next - now()) + 1));
    }

    VirtualRepeater repeater_;
    RawPty pty_;
    QElapsedTimer clock_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer due_;
};
