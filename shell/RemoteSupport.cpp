#include "RemoteSupport.h"

#include "ProgramFolders.h"
#include "Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
const QString kAccessCode = QStringLiteral("kiwi");
}

QString RemoteSupportProgram(const QString& programFolder) {
    // An installed program's folder is bin/, which takes no helper folder: there it is looked for
    // where a system keeps a program's own helpers (lib/zev200), then in the program's data
    // folder, as the help file is.
    QStringList folders = DataFolders(programFolder);
    if (const QString helpers = InstalledHelpersFolder(programFolder); !helpers.isEmpty())
        folders.insert(1, helpers);
    for (const QString& dataFolder : folders) {
        const QDir folder(dataFolder);
        for (const char* name : {"remhelp/remhelp.exe", "remhelp/remhelp"}) {
            const QFileInfo program(folder.filePath(QString::fromLatin1(name)));
            if (program.isFile() && program.isExecutable()) return program.absoluteFilePath();
        }
    }
    return QString();
}

void RemoteSupport(Prompts& prompts, const QString& programFolder, const ProgramLauncher& launch) {
    const std::optional<QString> code = prompts.inputBox(
        QStringLiteral("Enter Password"), QStringLiteral("Password Required"), InputEcho::Masked);
    // Cancel counts as an empty code: the caller is told whom to call.
    if (code.value_or(QString()) != kAccessCode) {
        Tell(prompts, QStringLiteral("Wrong password. Please call technical support for assistance."));
        return;
    }
    const QString program = RemoteSupportProgram(programFolder);
    if (!program.isEmpty()) launch(program);
}

bool LaunchDetachedMinimised(const QString& program) {
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
#ifdef Q_OS_WIN
    // Windows lets the starter choose how the new program's first window shows.
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
#endif
    return process.startDetached();
}
