#pragma once
#include <QString>

#include <chrono>
#include <optional>

// Holds an advisory lock on the data file at `path` from before it is read until after it is
// replaced, so that edits of one file at the same moment (zev200-cli's set and apply, the window's
// Save, a file written anew) take turns instead of one losing its change to the other. The lock
// goes with the file that was there: an edit that waited while another replaced the file locks
// the new one and reads that. Without a regular file to lock (none yet, or something else there)
// it holds nothing, and the read or write that follows says why.
class FileEditLock {
  public:
    // Waits for as long as another edit holds the file (the command line's take moments).
    explicit FileEditLock(const QString& path);
    // Waits at most `patience` (a window must not hang on another program); busy() then says
    // that another edit still held the file.
    FileEditLock(const QString& path, std::chrono::milliseconds patience);
    ~FileEditLock();
    FileEditLock(const FileEditLock&) = delete;
    FileEditLock& operator=(const FileEditLock&) = delete;

    bool busy() const { return busy_; }

  private:
    void take(const QString& path, std::optional<std::chrono::milliseconds> patience);

    int fd_ = -1;
    bool busy_ = false;
};
