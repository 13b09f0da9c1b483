#include "CheckedSave.h"

#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace {
// The new file is written beside the old one under a longer name ("NAME.XXXXXX").
constexpr long ScratchSuffixBytes = 7;

// A name within the scratch suffix of the folder's limit cannot be saved, and the system names no
// reason for it.
QString NameTooLong(const QString& path) {
    const QFileInfo info(path);
    const long limit = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    const qsizetype bytes = QFile::encodeName(info.fileName()).size();
    const long longest = limit - ScratchSuffixBytes;
    if (limit <= 0 || bytes <= longest) return {};
    return QStringLiteral("the name is too long to be saved safely (%1 bytes; at most %2 here)")
        .arg(bytes)
        .arg(longest);
}
// A file the user may write, in a folder the user may not: the system's reason ("Permission
// denied") would blame the file.
bool FolderRefuses(const QString& path) {
    const QFileInfo file(path);
    return file.exists() && file.isWritable() && !QFileInfo(file.absolutePath()).isWritable();
}
QString FolderReason(const QString& path) {
    return QStringLiteral(
               "its folder %1 cannot be written (a save makes the new file there, beside the old one)")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

} // namespace

CheckedSave::CheckedSave() = default;
CheckedSave::~CheckedSave() = default;

bool CheckedSave::prepare(const QString& path, qint64 size, QString& reason) {
    file_.reset();
    std::string why;
    const std::string target = WriteTarget(QFile::encodeName(path).toStdString(), why);
    if (target.empty()) {
        reason = QString::fromLocal8Bit(why);
        return false;
    }
    const QString targetPath = QFile::decodeName(QByteArray::fromStdString(target));
    reason = NameTooLong(targetPath);
    if (!reason.isEmpty()) return false;
    auto file = std::make_unique<QSaveFile>(targetPath);
    if (!file->open(QIODevice::WriteOnly)) {
        reason = FolderRefuses(targetPath) ? FolderReason(targetPath) : file->errorString();
        return false;
    }
    const QByteArray blank(size, '\0');
    // The explicit flush matters: a write cut short (disk full, size limit) surfaces there.
    if (file->write(blank) != size || !file->flush()) {
        reason = file->errorString();
        return false;
    }
    TakeOverFileRights(file->handle(), target);
    file_ = std::move(file);
    return true;
}

bool CheckedSave::commit(const QByteArray& bytes, QString& reason) {
    if (!file_ || bytes.size() != file_->size()) {
        reason = QStringLiteral("nothing prepared for %1 bytes").arg(bytes.size());
        return false;
    }
    // Whatever took the target's place since the preparing (a transfer lasts seconds) must still
    // be a file this may replace.
    std::string why;
    if (WriteTarget(QFile::encodeName(file_->fileName()).toStdString(), why).empty()) {
        reason = QString::fromLocal8Bit(why);
        file_.reset();
        return false;
    }
    const bool ok =
        file_->seek(0) && file_->write(bytes) == bytes.size() && file_->flush() && file_->commit();
    if (!ok) reason = file_->errorString();
    file_.reset();
    return ok;
}

bool SaveFileBytes(const QString& path, const QByteArray& bytes, QString& reason) {
    CheckedSave save;
    return save.prepare(path, bytes.size(), reason) && save.commit(bytes, reason);
}
