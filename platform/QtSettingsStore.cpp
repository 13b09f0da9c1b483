#include "QtSettingsStore.h"

#include "Prompts.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {
// The user's settings file, named for the application.
QString settingsPath(const std::string& app) {
    const QString name = QString::fromStdString(app);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + name +
           QLatin1Char('/') + name + QStringLiteral(".ini");
}

// Only an ordinary file, or none yet, is read or written: reading a named pipe or a device in its
// place would hold the program at its start for good.
bool usable(const QString& path, std::string& reason) {
    return !WriteTarget(path.toStdString(), reason).empty();
}

QString keyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

QString statusText(QSettings::Status status, const QString& path) {
    if (status == QSettings::FormatError) return QStringLiteral("the file is not a valid settings file");
    // Qt does not write a file it could not read (what it holds would be lost), and tells the same
    // failure as for one it cannot write.
    QFile file(path);
    if (file.exists() && !file.open(QIODevice::ReadOnly)) return QStringLiteral("the file cannot be read");
    // Rights that allow the write leave a full disk (Qt tells both alike).
    const QFileInfo folder(QFileInfo(path).absolutePath());
    const QStorageInfo disk(folder.absoluteFilePath());
    if (folder.isWritable() && (!file.exists() || QFileInfo(path).isWritable()) && disk.isValid() &&
        disk.bytesAvailable() < file.size() + 4096)
        return QStringLiteral("the disk that holds it is full");
    return QStringLiteral("the file or its folder cannot be written");
}
} // namespace

std::string QtSettingsStore::ReadSetting(const std::string& app, const std::string& section,
                                         const std::string& key, const std::string& defaultValue) {
    const QString path = settingsPath(app);
    std::string reason;
    if (!usable(path, reason)) return defaultValue;
    QSettings s(path, QSettings::IniFormat);
    const QVariant v = s.value(keyPath(section, key));
    if (!v.isValid()) return defaultValue;
    // A hand-edited file may hold a list ("a, b"); read it back as the text it was.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", ")).toStdString();
    return v.toString().toStdString();
}

void QtSettingsStore::WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                                   const std::string& value) {
    const QString path = settingsPath(app);
    std::string reason;
    if (!usable(path, reason))
        return tellFailure(keyPath(section, key), value, path, QString::fromStdString(reason));
    QSettings s(path, QSettings::IniFormat);
    // A value that is stored already leaves the file alone: it is not rewritten on every Open
    // and every receive, and what the user wrote into it by hand stays as it was.
    const QVariant stored = s.value(keyPath(section, key));
    if (s.status() == QSettings::NoError && stored.typeId() == QMetaType::QString &&
        stored.toString() == QString::fromStdString(value))
        return;
    s.setValue(keyPath(section, key), QString::fromStdString(value));
    s.sync();
    if (s.status() != QSettings::NoError)
        tellFailure(keyPath(section, key), value, path, statusText(s.status(), path));
}

void QtSettingsStore::tellFailure(const QString& key, const std::string& value, const QString& path,
                                  const QString& reason) {
    if (failureTold_ || !prompts_) return;
    failureTold_ = true;
    prompts_->message(
        {.text = SettingNotSavedText,
         .icon = Icon::Exclamation,
         .detail = QStringLiteral("%1 = %2 was not written to %3: %4.")
                       .arg(key, QString::fromStdString(value), QDir::toNativeSeparators(path), reason)});
}
