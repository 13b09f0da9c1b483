#include "FileEditLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FileEditLock::FileEditLock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Each round the file may have been replaced by the command that held the lock; a few rounds
    // are plenty, after which the edit goes on without the lock rather than wait for ever.
    for (int round = 0; round < 64; ++round) {
        // Never waits on the open: a named pipe in the file's place is refused by the read.
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || ::flock(fd, LOCK_EX) != 0) {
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
