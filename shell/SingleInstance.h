#pragma once
#include <QLockFile>
#include <QString>

// The one-copy rule: the first copy of the program holds a lock file for as long as it runs; a
// later copy finds it held and ends. A lock left behind by a copy that died (its process is gone)
// does not count.
class SingleInstance {
  public:
    explicit SingleInstance(const QString& lockPath = DefaultLockPath());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this copy holds the lock and may run.
    bool acquired() const { return acquired_; }

    // The user's runtime folder (the temporary folder where there is none) and "ZEV200.lock".
    static QString DefaultLockPath();

  private:
    QLockFile lock_;
    bool acquired_ = false;
};
