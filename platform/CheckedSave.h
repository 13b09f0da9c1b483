#pragma once
// The way the programs with Qt write a file of their own (data files, the transfer history; the
// practice repeater, which has no Qt, uses WriteRegularFile in RegularFile.h by the same rules,
// keeping the mode): through a
// temporary file beside the target that takes the target's place only once it is complete, so a
// failure never leaves a damaged or partial file behind. Only a regular file (or a link to one,
// which stays a link) is ever replaced; see WriteTarget.
#include <QByteArray>
#include <QString>

#include <memory>

class QSaveFile;

class CheckedSave {
  public:
    CheckedSave();
    ~CheckedSave(); // a save not committed leaves the target as it was
    CheckedSave(const CheckedSave&) = delete;
    CheckedSave& operator=(const CheckedSave&) = delete;

    // Checks the target and fills the temporary file with `size` blank bytes, so that a folder
    // without rights, a full disk or a file-size limit shows before anything else is done.
    bool prepare(const QString& path, qint64 size, QString& reason);
    // Writes `bytes` (as many as prepared) over the blanks and puts the file in place.
    bool commit(const QByteArray& bytes, QString& reason);

  private:
    std::unique_ptr<QSaveFile> file_;
};

// prepare and commit in one.
bool SaveFileBytes(const QString& path, const QByteArray& bytes, QString& reason);
