#include "SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath) {
    // A running copy keeps its lock however long it runs: only a lock whose process is gone is
    // stale, never one that is merely old.
    lock_.setStaleLockTime(0);
    acquired_ = lock_.tryLock(0);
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
