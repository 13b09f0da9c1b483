#include "StopSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr std::array<int, 4> Watched{SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// The handler may only write: the number goes through a socket to the event loop.
int writeEnd = -1;
int readEnd = -1;
std::array<struct sigaction, Watched.size()> former{};

// It leaves errno as the interrupted code had it, and never waits: signals that come faster than
// the event loop reads them find the socket full, and the ones already there tell enough.
extern "C" void onStopSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}
} // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) return;
    writeEnd = ends[0];
    readEnd = ends[1];
    notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        if (::read(readEnd, &byte, 1) == 1) emit stopRequested(byte);
    });
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Watched.size(); ++i) {
        // A signal the program was started to ignore (nohup, a background job of a script) is
        // not the user's request to end it.
        ::sigaction(Watched[i], nullptr, &former[i]);
        if (former[i].sa_handler != SIG_IGN) ::sigaction(Watched[i], &action, nullptr);
    }
}

void StopSignals::ignoreFromNowOn() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < Watched.size(); ++i) {
        ::sigaction(Watched[i], &ignore, nullptr);
        former[i] = ignore;
    }
}

StopSignals::~StopSignals() {
    if (!notifier_) return;
    for (std::size_t i = 0; i < Watched.size(); ++i) ::sigaction(Watched[i], &former[i], nullptr);
    delete notifier_;
    ::close(writeEnd);
    ::close(readEnd);
    writeEnd = readEnd = -1;
}
