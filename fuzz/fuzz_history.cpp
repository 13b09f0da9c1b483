// Any file names beside the transfer history's own entries, and any clock: pruning removes only
// the history's own entries of more than a year ago, and a new entry never replaces another.
#include "TransferHistory.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
// An entry's name as the history writes it; the time it names, or an invalid one for any other.
QDateTime entryTime(const QString& name) {
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{6})_(send|receive|unsaved)(-[0-9]+)?\\.ZE2$"));
    const QRegularExpressionMatch m = form.match(name);
    return m.hasMatch() ? QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd_HHmmss"))
                        : QDateTime();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    // The clock: seconds around today, forward or back up to about 70 years.
    std::int32_t offset = 0;
    std::memcpy(&offset, data, sizeof offset);
    const QDateTime now = QDateTime(QDate(2026, 12, 12), QTime(12, 0)).addSecs(offset);
    const QStringList names =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 4, static_cast<qsizetype>(size - 4))
            .split(QLatin1Char('\n'));

    QTemporaryDir dir;
    if (!dir.isValid()) return 0;
    QSet<QString> made;
    for (const QString& name : names.mid(0, 16)) {
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QChar(0)) ||
            name == QLatin1String(".") || name == QLatin1String("..") || name.toUtf8().size() > 200)
            continue;
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly)) {
            f.write("x");
            made.insert(name);
        }
    }

    PruneHistory(dir.path(), now);
    for (const QString& name : made) {
        const QDateTime t = entryTime(name);
        const bool old = t.isValid() && t < now.addYears(-1);
        if (QFileInfo::exists(dir.filePath(name)) == old) __builtin_trap();
    }

    // Two entries at the same moment are two files, each the image as given.
    MemoryImage::Bytes image{};
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = data[i % size];
    const QStringList present = QDir(dir.path()).entryList(QDir::Files);
    const QSet<QString> before(present.begin(), present.end());
    if (!RecordHistory(dir.path(), image, HistoryKind::Send, now)) __builtin_trap();
    if (!RecordHistory(dir.path(), image, HistoryKind::Send, now)) __builtin_trap();
    int added = 0;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
        if (before.contains(name)) continue;
        ++added;
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly) ||
            f.readAll() !=
                QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())))
            __builtin_trap();
    }
    if (added != 2) __builtin_trap();
    return 0;
}
