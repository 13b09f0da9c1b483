#include "ToolbarIcons.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

QIcon ToolbarIcon(const QString& key) {
    static const QHash<QString, QPair<QString, QStyle::StandardPixmap>> kIcons{
        {QStringLiteral("Open"), {QStringLiteral("document-open"), QStyle::SP_DialogOpenButton}},
        {QStringLiteral("Save"), {QStringLiteral("document-save"), QStyle::SP_DialogSaveButton}},
        {QStringLiteral("Print"), {QStringLiteral("document-print"), QStyle::SP_FileDialogDetailedView}},
        {QStringLiteral("Frequencies"), {QStringLiteral("accessories-text-editor"), QStyle::SP_FileDialogListView}},
        {QStringLiteral("Common Data"), {QStringLiteral("preferences-system"), QStyle::SP_FileDialogInfoView}},
        {QStringLiteral("Upload"), {QStringLiteral("go-up"), QStyle::SP_ArrowUp}},
        {QStringLiteral("Download"), {QStringLiteral("go-down"), QStyle::SP_ArrowDown}},
        {QStringLiteral("Help"), {QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton}},
    };
    const auto it = kIcons.constFind(key);
    if (it == kIcons.constEnd()) return QIcon();
    return QIcon::fromTheme(it->first, QApplication::style()->standardIcon(it->second));
}

QIcon AppIcon() { return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon); }
