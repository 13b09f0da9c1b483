#pragma once
// A pseudo-terminal in raw mode: the far end of a serial line inside a test. The test talks on
// `master`; the program under test opens `path`.
#include <QString>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

struct RawPty {
    int master = -1;
    int slave = -1;
    QString path; // empty when no pseudo-terminal could be made

    explicit RawPty(bool nonBlocking = false) {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        termios tio{};
        tcgetattr(slave, &tio);
        cfmakeraw(&tio);
        tcsetattr(slave, TCSANOW, &tio);
        if (nonBlocking) fcntl(master, F_SETFL, O_NONBLOCK);
        path = QString::fromLocal8Bit(name);
    }
    ~RawPty() {
        closeMaster();
        if (slave >= 0) ::close(slave);
    }
    RawPty(const RawPty&) = delete;
    RawPty& operator=(const RawPty&) = delete;

    // The far end goes away, as when the cable is pulled out.
    void closeMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }
};
