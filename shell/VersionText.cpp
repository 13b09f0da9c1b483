/*
 * Builds the version caption: a major that is not negative gets a leading blank and a negative one
 * keeps its minus, so -1.2.3 reads "Version -1.2.3".
 */
#include "VersionText.h"

QString VersionText(int major, int minor, int revision) {
    const QString signedMajor = (major < 0 ? QString() : QStringLiteral(" ")) + QString::number(major);
    return QStringLiteral("Version ") + signedMajor + QLatin1Char('.') + QString::number(minor) +
           QLatin1Char('.') + QString::number(revision);
}

QString ProgramVersionText() {
    return VersionText(ZEV_VERSION_MAJOR, ZEV_VERSION_MINOR, ZEV_VERSION_PATCH);
}
