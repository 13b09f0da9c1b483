#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// What went wrong with a lock that could not be taken, for the line on standard error.
QString lockTrouble(QLockFile::LockError error) {
    switch (error) {
    case QLockFile::PermissionError:
        return QStringLiteral("cannot be created (no permission)");
    case QLockFile::LockFailedError:
        return QStringLiteral("cannot be read");
    default:
        return QStringLiteral("cannot be created");
    }
}
} // namespace

bool LiveCopyHoldsLock(const QString& lockPath) {
    // A running copy holds a system lock on its lock file for as long as it runs; the system drops
    // it when the copy ends, however it ends. Whatever the file's contents say, only that counts.
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath) {
    // A running copy keeps its lock however long it runs: only a lock whose process is gone is
    // stale, never one that is merely old.
    lock_.setStaleLockTime(0);
    // Reading a named pipe or a device put where the lock goes would wait for ever.
    if (const QFileInfo there(lockPath); there.exists() && !there.isFile()) {
        acquired_ = true;
        std::fprintf(stderr,
                     "ZEV200: the lock file %s is not a regular file; starting without the one-copy check\n",
                     qPrintable(QDir::toNativeSeparators(lockPath)));
        return;
    }
    if (lock_.tryLock(0)) {
        acquired_ = true;
        return;
    }
    const QLockFile::LockError error = lock_.error();
    if (error == QLockFile::LockFailedError && LiveCopyHoldsLock(lockPath)) return; // another copy runs
    // Nobody holds it: an empty or garbled file, left by no copy that still runs, is replaced.
    if (error == QLockFile::LockFailedError && lock_.removeStaleLockFile() && lock_.tryLock(0)) {
        acquired_ = true;
        std::fprintf(stderr, "ZEV200: the lock file %s could not be read and was replaced\n",
                     qPrintable(QDir::toNativeSeparators(lockPath)));
        return;
    }
    // A lock that cannot be had for any other reason keeps nobody from working.
    acquired_ = true;
    std::fprintf(stderr, "ZEV200: the lock file %s %s; starting without the one-copy check\n",
                 qPrintable(QDir::toNativeSeparators(lockPath)), qPrintable(lockTrouble(error)));
}

QString SingleInstance::DefaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        // The shared temporary folder: the user's name keeps one user's copy from blocking another's.
        QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
        return QDir(QDir::tempPath()).filePath(QStringLiteral("ZEV200-%1.lock").arg(user));
    }
    return QDir(folder).filePath(QStringLiteral("ZEV200.lock"));
}
