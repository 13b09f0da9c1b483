// zev200-sim: the practice repeater. The line's logic lives in VirtualRepeater; this file only
// moves bytes between it and a pseudo-terminal, on a monotonic clock.
#include "Band.h"
#include "CheckSum.h"
#include "RegularFile.h"
#include "SimOptions.h"
#include "VirtualRepeater.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) {
    stopRequested = 1;
}

// A programmer that opens the line takes it for itself (exclusive use) and gives it back when it
// closes it. One that ends without closing (killed, Ctrl+C) leaves it taken: a cable's line is
// freed by its last close, but this one lives on in this program. So the line is given back
// whenever the programmer has sent nothing for this long (as while a receive comes in, or after
// it ended); one that still has it open keeps Qt's lock on it.
constexpr double LineFreedAfterMs = 1000;
constexpr int QuietCheckMs = 250;

// What File > Open takes: a regular file of at least 128 bytes, the first of which are the image.
bool readImage(const std::string& path, MemoryImage::Bytes& image, std::string& reason) {
    const ReadOutcome outcome = ReadImageBytes(path, image.data(), image.size(), reason);
    if (outcome == ReadOutcome::TooShort) reason = "it is shorter than a 128-byte data file";
    return outcome == ReadOutcome::Ok;
}

bool writeImage(const std::string& path, const MemoryImage::Bytes& image, std::string& reason) {
    return WriteRegularFile(path, std::string(reinterpret_cast<const char*>(image.data()), image.size()),
                            reason);
}

// Whether an image could be kept under `path` at all: something there that is no regular file or
// that this user may not write, or a folder that is missing or may not be written, would fail every
// save.
bool CanBeSaved(const std::string& path, std::string& reason) {
    const std::string target = WriteTarget(path, reason);
    if (target.empty() || !MayReplace(target, reason)) return false;
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return true;
    reason = std::strerror(errno);
    return false;
}

MemoryImage::Bytes defaultImage() {
    MemoryImage image;
    ProgramState state;
    BuildDefaultImage(image, state); // checksum included
    return image.bytes();
}
} // namespace

int main(int argc, char** argv) {
    LetWritesBeyondTheSizeLimitFail();
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(argc, argv, options, error)) {
        std::cerr << "zev200-sim: " << error << '\n';
        return 2;
    }
    // A text that could not be written (a full disk behind "> help.txt") is no success.
    if (options.help) {
        std::cout << SimHelpText << std::flush;
        return std::cout ? 0 : 2;
    }
    if (options.version) {
        std::cout << "zev200-sim " << ZEV_VERSION << std::endl;
        return std::cout ? 0 : 2;
    }
    MemoryImage::Bytes image = defaultImage();
    if (std::string reason; !options.imageFile.empty() && !readImage(options.imageFile, image, reason)) {
        std::cerr << "zev200-sim: cannot use " << options.imageFile << ": " << reason << '\n';
        return 2;
    }
    // A save that can never succeed is a mistake in the command, told at once as one of --image is;
    // a disk that fills later is told when it happens.
    if (std::string reason; !options.saveFile.empty() && !CanBeSaved(options.saveFile, reason)) {
        std::cerr << "zev200-sim: cannot write " << options.saveFile << ": " << reason << '\n';
        return 2;
    }

    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("zev200-sim: openpty");
        return 1;
    }
    // Raw bytes both ways. The slave stays open here too, so that the line lives on between the
    // programmer's openings of it.
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);

    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::cout << name << std::endl;

    VirtualRepeater repeater(options.repeater, image);
    const auto t0 = std::chrono::steady_clock::now();
    auto nowMs = [t0] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    int saved = 0;
    double lastHeardMs = 0;
    while (!stopRequested) {
        const double due = repeater.nextDueMs();
        const int timeout =
            due < 0 ? QuietCheckMs
                    : std::min(QuietCheckMs, static_cast<int>(std::max(0.0, std::ceil(due - nowMs()))));
        pollfd p{master, POLLIN, 0};
        const int n = poll(&p, 1, timeout);
        if (n < 0 && errno != EINTR) break;
        if (n > 0 && (p.revents & POLLIN)) {
            unsigned char buf[512];
            const ssize_t got = read(master, buf, sizeof buf);
            const double t = nowMs();
            for (ssize_t i = 0; i < got; ++i) repeater.fromProgram(buf[i], t);
            if (got > 0) lastHeardMs = t;
        }
        if (nowMs() - lastHeardMs >= LineFreedAfterMs) ioctl(slave, TIOCNXCL);
        // Kept on disk before the answer goes out: whoever sent it finds the file once told so.
        if (repeater.imagesReceived() != saved) {
            saved = repeater.imagesReceived();
            std::cerr << "zev200-sim: image received\n";
            if (std::string reason;
                !options.saveFile.empty() && !writeImage(options.saveFile, repeater.image(), reason))
                std::cerr << "zev200-sim: cannot write " << options.saveFile << ": " << reason << '\n';
        }
        const std::vector<std::uint8_t> out = repeater.takeDue(nowMs());
        if (!out.empty() && write(master, out.data(), out.size()) < 0) break;
    }
    close(slave);
    close(master);
    return 0;
}
