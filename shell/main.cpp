#include "frmMain.h"

#include "QtPrompts.h"
#include "QtSerialPort.h"
#include "QtSettingsStore.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZEV200"));

    ProgramData data;
    QtSettingsStore settings;
    QtPrompts prompts;
    QtSerialPort port;
    AppContext ctx{data.image, data.state, settings, prompts, QApplication::applicationDirPath()};

    frmMain main(ctx, port);
    prompts.setParent(&main);
    main.Form_Load();
    main.show();
    return app.exec();
}
