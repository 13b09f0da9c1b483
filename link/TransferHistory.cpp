#include "TransferHistory.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString kStampFormat = QStringLiteral("yyyy-MM-dd_HHmmss");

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

// The entry's time from its name; a file whose name tells none counts by its modification time.
QDateTime entryTime(const QFileInfo& info) {
    const QDateTime t = QDateTime::fromString(info.fileName().left(kStampFormat.size()), kStampFormat);
    return t.isValid() ? t : info.lastModified();
}
} // namespace

QString DefaultHistoryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/ZEV200/history");
}

QString HistoryFileName(HistoryKind kind, const QDateTime& when) {
    return when.toString(kStampFormat) + QLatin1Char('_') + kindName(kind) + QStringLiteral(".ZE2");
}

bool RecordHistory(const QString& folder, const MemoryImage::Bytes& image, HistoryKind kind,
                   const QDateTime& when) {
    if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
    QDir dir(folder);
    QString path = dir.filePath(HistoryFileName(kind, when));
    // Two transfers within one second keep both entries.
    for (int n = 2; QFileInfo::exists(path) && n < 1000; ++n)
        path = dir.filePath(
            HistoryFileName(kind, when).replace(QStringLiteral(".ZE2"), QStringLiteral("-%1.ZE2").arg(n)));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
    const bool written = file.commit();
    PruneHistory(folder, when);
    return written;
}

int PruneHistory(const QString& folder, const QDateTime& now) {
    if (folder.isEmpty()) return 0;
    const QDateTime limit = now.addYears(-1);
    int removed = 0;
    const auto entries = QDir(folder).entryInfoList({QStringLiteral("*.ZE2")}, QDir::Files);
    for (const QFileInfo& info : entries)
        if (entryTime(info) < limit && QFile::remove(info.filePath())) ++removed;
    return removed;
}
