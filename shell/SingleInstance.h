#pragma once
#include <QLockFile>
#include <QString>

// The one-copy rule: the first copy of the program holds a lock file for as long as it runs; a
// later copy finds it held and ends. A lock left behind by a copy that died (its process is gone)
// does not count, nor does a lock that cannot be created or read: such a copy starts all the same,
// with a line on standard error.
class SingleInstance {
  public:
    explicit SingleInstance(const QString& lockPath = DefaultLockPath());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this copy may run: it holds the lock, or no live copy does.
    bool acquired() const { return acquired_; }

    // The user's runtime folder (where there is none, PrivateFolderIn the temporary folder) and
    // "ZEV200.lock"; empty when neither is to be had, and the copy starts without the check.
    static QString DefaultLockPath();

  private:
    QLockFile lock_;
    bool acquired_ = false;
};

// The folder of the lock and the hand-over socket where the session has no runtime folder: the
// user's own in BASE, named by user id (not by $USER, which anyone may set) and made for the user
// alone. Empty when what is there was made by another user, is open to others or is no folder:
// someone else could then hold this user's copies up, or be handed the files they open.
QString PrivateFolderIn(const QString& base);

// Whether a running copy holds the lock file at `lockPath` (not merely left it behind).
bool LiveCopyHoldsLock(const QString& lockPath);
