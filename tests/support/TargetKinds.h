#pragma once
// Every kind of thing a file name can stand for, made in a temporary folder: what the readers and
// writers of data files meet when a user names the wrong thing.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <vector>

struct TargetKind {
    const char* what;
    QString name; // in the folder
    bool regular; // a regular file, or a link to one: readers read it, writers replace it
    bool linkToRegular;
};

// Makes each kind under `folder`; a kind the system does not let this user make (a device node
// without the right to make one) is left out. Regular files and the file a link names hold
// `content`.
inline std::vector<TargetKind> MakeTargetKinds(const QString& folder, const QByteArray& content) {
    const QDir dir(folder);
    auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QLatin1String(name)));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    auto local = [&dir](const char* name) { return QFile::encodeName(dir.filePath(QLatin1String(name))); };
    std::vector<TargetKind> kinds;
    if (write("REGULAR.ZE2", content)) kinds.push_back({"regular file", "REGULAR.ZE2", true, false});
    if (write("named.ZE2", content) && ::symlink("named.ZE2", local("LINK.ZE2").constData()) == 0)
        kinds.push_back({"link to a regular file", "LINK.ZE2", true, true});
    if (::symlink("nothing.ZE2", local("DANGLING.ZE2").constData()) == 0)
        kinds.push_back({"link to nothing", "DANGLING.ZE2", false, false});
    if (::mkfifo(local("FIFO.ZE2").constData(), 0600) == 0)
        kinds.push_back({"named pipe", "FIFO.ZE2", false, false});
    // A device that never ends: /dev/zero's numbers.
    if (::mknod(local("DEVICE.ZE2").constData(), S_IFCHR | 0600, makedev(1, 5)) == 0)
        kinds.push_back({"device node", "DEVICE.ZE2", false, false});
    if (dir.mkdir(QStringLiteral("FOLDER.ZE2"))) kinds.push_back({"folder", "FOLDER.ZE2", false, false});
    return kinds;
}

// The file type of a path itself (a link counts as a link): S_IFREG, S_IFLNK, S_IFIFO, ...
inline mode_t KindOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}
