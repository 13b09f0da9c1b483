/*
 * Returns the first help file found in the data folders, in their given order.
 */
#include "HelpFile.h"

#include "ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString helpFileIn(const QString& folder) {
    const QString name = QStringLiteral("ZEV200.HLP");
    QDir dir(folder);
    // The exact name is tried first; only without it is the folder listed, hidden entries too, and
    // an entry such as "zev200.hlp" taken.
    if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
    const auto entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return QString();
}
} // namespace

QString FindHelpFile(const QString& programFolder) {
    for (const QString& folder : DataFolders(programFolder)) {
        const QString path = helpFileIn(folder);
        if (!path.isEmpty()) return path;
    }
    return QString();
}
