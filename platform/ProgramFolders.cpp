#include "ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

QString InstalledDataFolder(const QString& programFolder) {
    const QDir program(programFolder);
    if (program.dirName() != QLatin1String("bin")) return QString();
    const QString data = QDir::cleanPath(program.filePath(QStringLiteral("../share/zev200")));
    return QFileInfo(data).isDir() ? data : QString();
}

QString InstalledHelpersFolder(const QString& programFolder) {
    const QDir program(programFolder);
    if (program.dirName() != QLatin1String("bin")) return QString();
    return QDir::cleanPath(program.filePath(QStringLiteral("../lib/zev200")));
}

QStringList DataFolders(const QString& programFolder) {
    QStringList folders{programFolder};
    const QString installed = InstalledDataFolder(programFolder);
    if (!installed.isEmpty()) folders << installed;
    return folders;
}

QString UserDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents) && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

bool ProgramFolderTakesFiles(const QString& programFolder) {
    if (!InstalledDataFolder(programFolder).isEmpty()) return false;
    const QFileInfo folder(programFolder);
    return folder.isDir() && folder.isWritable();
}
