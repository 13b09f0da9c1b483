#include "QtSettingsStore.h"

#include <QSettings>

namespace {
QString keyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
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
}
