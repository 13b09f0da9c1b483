#include "ProgramArguments.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

QString ProgramVersionNumber() {
    return QStringLiteral("%1.%2.%3").arg(ZEV_VERSION_MAJOR).arg(ZEV_VERSION_MINOR).arg(ZEV_VERSION_PATCH);
}

ProgramArguments ReadProgramArguments(int argc, char** argv) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prepares the configuration of a ZEV-200 or ZEV-214 repeater, writes it into the repeater "
        "over the programming cable, reads it back, keeps it in .ZE2 data files and prints it."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A .ZE2 data file to open. When the program already runs, that "
                       "copy comes to the front and opens it."),
        QStringLiteral("[FILE]"));

    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const bool parsed = parser.parse(arguments);
    // The help option brings --help-all with it, which the parser tells apart from --help.
    const bool helpAsked = parsed && (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")));
    if (parsed && !helpAsked && !parser.isSet(version) && parser.positionalArguments().size() <= 1) {
        const QStringList files = parser.positionalArguments();
        // The running copy may be in another folder: the name goes over whole.
        return {files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath()};
    }

    // Told on the terminal: an application object for the texts, no display.
    QCoreApplication terminal(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zev200"));
    QCoreApplication::setApplicationVersion(ProgramVersionNumber());
    parser.process(terminal); // ends the program on --help, --version and an unknown option
    parser.showHelp(1);       // more than one file
}
