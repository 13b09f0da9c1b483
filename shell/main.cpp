#include "SingleInstance.h"
#include "frmMain.h"
#include "frmSplash.h"

#include "QtPrompts.h"
#include "QtSerialPort.h"
#include "QtSettingsStore.h"
#include "TransferHistory.h"

#include <QApplication>

int main(int argc, char** argv) {
    // A copy of the program that is already running keeps the lock: this one ends before it shows
    // anything, reads any setting or needs a display.
    SingleInstance oneCopy;
    if (!oneCopy.acquired()) return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZEV200"));

    ProgramData data;
    QtSettingsStore settings;
    QtPrompts prompts;
    QtSerialPort port;
    AppContext ctx{data.image,
                   data.state,
                   settings,
                   prompts,
                   QApplication::applicationDirPath(),
                   DefaultHistoryFolder()};

    frmMain main(ctx, port);
    prompts.setParent(&main);
    settings.tellFailuresTo(&prompts);
    // Loading the main window is the start-up, with its messages about the help file and the port.
    frmSplash splash([&main] {
        main.Form_Load();
        main.show();
    });
    splash.show();
    return app.exec();
}
