#pragma once
#include <QString>

// Holds an advisory lock on the data file at `path` from before it is read until after it is
// replaced, so that commands editing one file at the same moment take turns instead of one
// losing its edit to the other. The lock goes with the file that was there: a command that waited
// while another replaced the file locks the new one and reads that. Without a regular file to
// lock (none yet, or something else there) it holds nothing, and the read says why.
class FileEditLock {
  public:
    explicit FileEditLock(const QString& path);
    ~FileEditLock();
    FileEditLock(const FileEditLock&) = delete;
    FileEditLock& operator=(const FileEditLock&) = delete;

  private:
    int fd_ = -1;
};
