#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// Copies started together (a file manager opens each of several files with a copy of its own)
// take turns at the lock: one copy's lock file exists a moment before it is locked, and another
// copy must not take that moment for a lock nobody holds. The turns are a system lock on the
// lock's folder, held only while the lock is taken; a folder that cannot be opened goes without.
class FolderTurn {
  public:
    explicit FolderTurn(const QString& lockPath)
        : fd_(::open(QFile::encodeName(QFileInfo(lockPath).absolutePath()).constData(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        // A copy takes its lock in far less; one that hangs there is not waited for long.
        QDeadlineTimer deadline(2000);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK && !deadline.hasExpired())
            ::usleep(5000);
    }
    ~FolderTurn() {
        if (fd_ >= 0) ::close(fd_); // closing ends the turn
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

  private:
    int fd_;
};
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
    if (lockPath.isEmpty()) {
        acquired_ = true;
        std::fprintf(stderr, "ZEV200: no folder of this user's own for the lock file; starting without the "
                             "one-copy check\n");
        return;
    }
    const FolderTurn turn(lockPath);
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
    // Nobody holds it, and in our turn no copy is about to: an empty or garbled file, or one that
    // names a process which holds no lock on it, is left by no copy that still runs; it is
    // replaced.
    if (error == QLockFile::LockFailedError && QFile::remove(lockPath) && lock_.tryLock(0)) {
        acquired_ = true;
        std::fprintf(stderr, "ZEV200: the lock file %s was held by no running copy and was replaced\n",
                     qPrintable(QDir::toNativeSeparators(lockPath)));
        return;
    }
    // A lock that cannot be had for any other reason keeps nobody from working.
    acquired_ = true;
    std::fprintf(stderr, "ZEV200: the lock file %s %s; starting without the one-copy check\n",
                 qPrintable(QDir::toNativeSeparators(lockPath)), qPrintable(lockTrouble(error)));
}

QString PrivateFolderIn(const QString& base) {
    const uid_t user = ::getuid();
    const QString folder = QDir(base).filePath(QStringLiteral("ZEV200-%1").arg(user));
    const QByteArray name = QFile::encodeName(folder);
    ::mkdir(name.constData(), 0700); // one that is there already is looked at below
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != user ||
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
    return folder;
}

QString SingleInstance::DefaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = PrivateFolderIn(QDir::tempPath());
    if (folder.isEmpty()) return {};
    return QDir(folder).filePath(QStringLiteral("ZEV200.lock"));
}
