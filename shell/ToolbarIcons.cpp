#include "ToolbarIcons.h"

#include <QHash>

namespace {
struct IconSource {
    const char* themeName;
    const char* own; // the program's own picture, in the resource built from assets/
};

const QHash<QString, IconSource>& icons() {
    static const QHash<QString, IconSource> kIcons{
        {QStringLiteral("Open"), {"document-open", ":/icons/open.svg"}},
        {QStringLiteral("Save"), {"document-save", ":/icons/save.svg"}},
        {QStringLiteral("Print"), {"document-print", ":/icons/print.svg"}},
        {QStringLiteral("Frequencies"), {nullptr, ":/icons/frequencies.svg"}},
        {QStringLiteral("Common Data"), {nullptr, ":/icons/common-data.svg"}},
        {QStringLiteral("Upload"), {nullptr, ":/icons/upload.svg"}},
        {QStringLiteral("Download"), {nullptr, ":/icons/download.svg"}},
        {QStringLiteral("Help"), {"help-contents", ":/icons/help.svg"}},
    };
    return kIcons;
}
} // namespace

QIcon OwnToolbarIcon(const QString& key) {
    const auto it = icons().constFind(key);
    if (it == icons().constEnd()) return QIcon();
    // Qt's SVG icon engine draws the picture at whatever size and scale it is asked for.
    return QIcon(QString::fromLatin1(it->own));
}

QIcon ToolbarIcon(const QString& key) {
    const auto it = icons().constFind(key);
    if (it == icons().constEnd()) return QIcon();
    // The theme has fitting icons for the file commands and help; the repeater's own commands
    // (its data, sending and reading) always show the program's own, as no theme names them.
    if (it->themeName && QIcon::hasThemeIcon(QString::fromLatin1(it->themeName)))
        return QIcon::fromTheme(QString::fromLatin1(it->themeName));
    return OwnToolbarIcon(key);
}

QIcon AppIcon() {
    // The same picture the desktop shows for the program (installed from assets/zev200.svg).
    return QIcon(QStringLiteral(":/zev200.svg"));
}
