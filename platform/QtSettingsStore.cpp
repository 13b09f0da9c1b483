#include "QtSettingsStore.h"

#include "Prompts.h"

#include <QDir>
#include <QSettings>

namespace {
QString keyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

QString statusText(QSettings::Status status) {
    return status == QSettings::FormatError ? QStringLiteral("the file is not a valid settings file")
                                            : QStringLiteral("the file or its folder cannot be written");
}
} // namespace

std::string QtSettingsStore::ReadSetting(const std::string& app, const std::string& section,
                                         const std::string& key, const std::string& defaultValue) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(app),
                QString::fromStdString(app));
    const QVariant v = s.value(keyPath(section, key));
    if (!v.isValid()) return defaultValue;
    // A hand-edited file may hold a list ("a, b"); read it back as the text it was.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", ")).toStdString();
    return v.toString().toStdString();
}

void QtSettingsStore::WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                                   const std::string& value) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(app),
                QString::fromStdString(app));
    s.setValue(keyPath(section, key), QString::fromStdString(value));
    s.sync();
    if (s.status() == QSettings::NoError || failureTold_ || !prompts_) return;
    failureTold_ = true;
    prompts_->message({.text = SettingNotSavedText,
                       .icon = Icon::Exclamation,
                       .detail = QStringLiteral("%1 = %2 was not written to %3: %4.")
                                     .arg(keyPath(section, key), QString::fromStdString(value),
                                          QDir::toNativeSeparators(s.fileName()), statusText(s.status()))});
}
