/*
 * Decides where read-only data, helper programs and the user's files live, from whether the
 * program sits in a folder named bin. InstalledDataFolder is the test the rest build on, and
 * SettleUserFolders only rewrites environment variables, so it must run before Qt looks up any
 * standard location.
 */
#include "ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

QString InstalledDataFolder(const QString& programFolder) {
    const QDir program(programFolder);
    if (program.dirName() != QLatin1String("bin")) return QString();
    const QString data = QDir::cleanPath(program.filePath(QStringLiteral("../share/zev200")));
    // The data folder counts only when it exists, so a bin folder without share/zev200 beside it
    // still reads as not installed.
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

void SettleUserFolders() {
    // The user list is consulted only when HOME is unset or relative, and a home entry that is not
    // absolute leaves HOME as it was.
    if (!qEnvironmentVariable("HOME").startsWith(QLatin1Char('/')))
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && user->pw_dir[0] == '/')
            qputenv("HOME", user->pw_dir);
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        if (qEnvironmentVariableIsSet(name) && !qEnvironmentVariable(name).startsWith(QLatin1Char('/')))
            qunsetenv(name);
}

QString UserDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also succeeds for a folder already there; isDir then rules out anything else standing
    // at that path.
    if (!documents.isEmpty() && QDir().mkpath(documents) && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

bool ProgramFolderTakesFiles(const QString& programFolder) {
    if (!InstalledDataFolder(programFolder).isEmpty()) return false;
    const QFileInfo folder(programFolder);
    return folder.isDir() && folder.isWritable();
}
