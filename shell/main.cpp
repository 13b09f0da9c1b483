#include "FileHandOver.h"
#include "ProgramArguments.h"
#include "ProgramFolders.h"
#include "SingleInstance.h"
#include "ToolbarIcons.h"
#include "frmMain.h"
#include "frmSplash.h"

#include "LinkProtocol.h"
#include "QtPrompts.h"
#include "QtSerialPort.h"
#include "QtSettingsStore.h"
#include "RegularFile.h"
#include "Shutdown.h"
#include "StopSignals.h"
#include "TransferHistory.h"

#include <QApplication>
#include <QDir>
#include <QSessionManager>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {
// Qt's X11 connection waits for good, the window unpainted, where the program runs out of file
// descriptors (a start under a tight `ulimit -n`: the display, the desktop's bus, the locks and
// the help file take 15 before any window shows). The system lets a program take more, up to
// the hard limit; these are plenty.
void AllowEnoughOpenFiles() {
    constexpr rlim_t Enough = 1024;
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= Enough) return;
    files.rlim_cur = std::min(Enough, files.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &files);
}
} // namespace

int main(int argc, char** argv) {
    AllowEnoughOpenFiles();
    SettleUserFolders(); // before the lock's folder is looked for
    LetWritesBeyondTheSizeLimitFail();
    const ProgramArguments arguments = ReadProgramArguments(argc, argv);

    // A copy of the program that is already running keeps the lock: this one hands it its file
    // and ends before it shows anything, reads any setting or needs a display.
    const QString lockPath = SingleInstance::DefaultLockPath();
    SingleInstance oneCopy(lockPath);
    if (!oneCopy.acquired()) {
        QCoreApplication handOver(argc, argv);
        // The desktop's leave to come to the front, given to this copy, is for the window that
        // shows: the running copy's.
        const HandOverRequest request{arguments.file, qEnvironmentVariable("XDG_ACTIVATION_TOKEN")};
        if (HandOverFile(HandOverSocketPath(lockPath), request)) return 0;
        // Still nothing shown; whoever started this copy learns why nothing happened.
        std::fprintf(
            stderr, "ZEV200: another copy of the program is running but could not be reached%s\n",
            arguments.file.isEmpty()
                ? ""
                : qPrintable(
                      QStringLiteral("; %1 was not opened").arg(QDir::toNativeSeparators(arguments.file))));
        return 1;
    }

    QApplication app(argc, argv);
    // Taken at once, so that a stop signal during the start waits for the event loop.
    StopSignals stops;
    QApplication::setApplicationName(QStringLiteral("ZEV200"));
    QApplication::setApplicationVersion(ProgramVersionNumber());
    // Desktops match the program's windows to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZEV_APP_ID));
    // Every window's and box's icon, also of the boxes that come before the main window.
    QApplication::setWindowIcon(AppIcon());

    ProgramData data;
    QtSettingsStore settings;
    QtPrompts prompts;
    QtSerialPort port(LineBaud);
    AppContext ctx{data.image,
                   data.state,
                   settings,
                   prompts,
                   QApplication::applicationDirPath(),
                   DefaultHistoryFolder()};
    KeepUnsavedAtExit keepAtExit(ctx);

    frmMain main(ctx, port);
    prompts.setParent(&main);
    settings.tellFailuresTo(&prompts);

    // A file named on the command line is opened once the window is up. It goes first: files that
    // copies started after this one hand over meanwhile wait behind it, so that the file named
    // last is the one left open.
    if (!arguments.file.isEmpty()) main.OpenFromOutside(arguments.file);

    // Later copies hand their files over to this one.
    HandOverServer handOver;
    QObject::connect(&handOver, &HandOverServer::requested, &main, &frmMain::OpenFromOutside,
                     Qt::QueuedConnection);
    if (!lockPath.isEmpty()) handOver.listen(HandOverSocketPath(lockPath));

    // Loading the main window is the start-up, with its messages about the help file and the port.
    frmSplash splash([&main] {
        main.Form_Load();
        main.show();
    });
    splash.show();

    // Ended by the system: at a logout the session asks first where it lets the program ask; a
    // stop signal (shutdown, the terminal gone) keeps unsaved data in the history, then ends.
    ForgetQuitAnswer forgetQuitAnswer(ctx.shell);
    app.installEventFilter(&forgetQuitAnswer);
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &app,
        [&ctx](QSessionManager& session) { AnswerSessionEnd(session, ctx); }, Qt::DirectConnection);
    QObject::connect(&stops, &StopSignals::stopRequested, &app, [&ctx] {
        // Not quit(): that closes the windows, whose close asks questions no one is there for.
        QCoreApplication::exit(EndByStopSignal(ctx, stderr));
    });
    const int status = app.exec();
    stops.ignoreFromNowOn();
    return status;
}
