#include "HelpFile.h"

#include <QDir>
#include <QFileInfo>

QString FindHelpFile(const QString& programFolder) {
    const QString name = QStringLiteral("ZEV200.HLP");
    QDir dir(programFolder);
    if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
    const auto entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return QString();
}
