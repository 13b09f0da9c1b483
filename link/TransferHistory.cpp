#include "TransferHistory.h"

#include "CheckedSave.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kStampFormat = QStringLiteral("yyyy-MM-dd_HHmmss");
// Entries are data files, which Open takes by this ending.
const QString kEnding = QStringLiteral(".ZE2");

QString kindName(HistoryKind kind) {
    switch (kind) {
    case HistoryKind::Send:
        return QStringLiteral("send");
    case HistoryKind::Receive:
        return QStringLiteral("receive");
    case HistoryKind::Unsaved:
        return QStringLiteral("unsaved");
    }
    return QStringLiteral("image");
}

// The history's own names: the time, the kind and, for a second entry within one second, a
// number. Nothing else in the folder is the history's to remove.
const QRegularExpression
    kEntryName(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d_\\d{6})_(send|receive|unsaved)(-\\d+)?\\.ZE2$"));
} // namespace

QString DefaultHistoryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
           QLatin1String(AppName) + QStringLiteral("/history");
}

QString HistoryFileName(HistoryKind kind, const QDateTime& when) {
    return when.toString(kStampFormat) + QLatin1Char('_') + kindName(kind) + kEnding;
}

bool RecordHistory(const QString& folder, const MemoryImage::Bytes& image, HistoryKind kind,
                   const QDateTime& when) {
    if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
    QDir dir(folder);
    QString path = dir.filePath(HistoryFileName(kind, when));
    // Two transfers within one second keep both entries.
    for (int n = 2; QFileInfo::exists(path) && n < 1000; ++n)
        path = dir.filePath(
            HistoryFileName(kind, when).replace(kEnding, QStringLiteral("-%1").arg(n) + kEnding));
    QString reason;
    const bool written = SaveFileBytes(
        path, QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())),
        reason);
    PruneHistory(folder, when);
    return written;
}

namespace {
// Only entries this user wrote go: a history folder that is a link into a folder others write
// (another user's history) loses none of theirs.
bool ownedByThisUser(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid == ::geteuid();
}
} // namespace

int PruneHistory(const QString& folder, const QDateTime& now) {
    if (folder.isEmpty()) return 0;
    const QDateTime limit = now.addYears(-1);
    int removed = 0;
    const auto entries = QDir(folder).entryInfoList({QLatin1Char('*') + kEnding}, QDir::Files);
    for (const QFileInfo& info : entries) {
        const QRegularExpressionMatch m = kEntryName.match(info.fileName());
        if (!m.hasMatch()) continue;
        const QDateTime t = QDateTime::fromString(m.captured(1), kStampFormat);
        if (t.isValid() && t < limit && ownedByThisUser(info.filePath()) && QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}
