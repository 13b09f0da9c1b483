#include "FileEditLock.h"

#include <QFile>

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FileEditLock::FileEditLock(const QString& path) {
    take(path, std::nullopt);
}

FileEditLock::FileEditLock(const QString& path, std::chrono::milliseconds patience) {
    take(path, patience);
}

namespace {
enum class Taken { Lock, Busy, Failed };

// Locks `fd`, waiting for ever or until `deadline`.
Taken lock(int fd, const std::optional<std::chrono::steady_clock::time_point>& deadline) {
    if (!deadline) return ::flock(fd, LOCK_EX) == 0 ? Taken::Lock : Taken::Failed;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Taken::Lock;
        if (errno != EWOULDBLOCK) return Taken::Failed;
        if (std::chrono::steady_clock::now() >= *deadline) return Taken::Busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
} // namespace

void FileEditLock::take(const QString& path, std::optional<std::chrono::milliseconds> patience) {
    const QByteArray name = QFile::encodeName(path);
    std::optional<std::chrono::steady_clock::time_point> deadline;
    if (patience) deadline = std::chrono::steady_clock::now() + *patience;
    // Each round the file may have been replaced by the edit that held the lock; a few rounds
    // are plenty, after which the edit goes on without the lock rather than wait for ever.
    for (int round = 0; round < 64; ++round) {
        // Never waits on the open: a named pipe in the file's place is refused by the read.
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return;
        }
        if (const Taken taken = lock(fd, deadline); taken != Taken::Lock) {
            busy_ = taken == Taken::Busy;
            ::close(fd);
            return;
        }
        struct stat now {};
        if (::stat(name.constData(), &now) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

FileEditLock::~FileEditLock() {
    if (fd_ >= 0) ::close(fd_);
}
