#include "ProgramArguments.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

QString ProgramVersionNumber() {
    return QStringLiteral("%1.%2.%3").arg(ZEV_VERSION_MAJOR).arg(ZEV_VERSION_MINOR).arg(ZEV_VERSION_PATCH);
}

QStringList WithoutToolkitOptions(const QStringList& arguments) {
    // The start options of every Qt program on this platform (X11's older names among them), with
    // one dash or two; the first group takes a value as the next argument or, for some, after "=".
    static const QStringList withValue = {QStringLiteral("platform"),
                                          QStringLiteral("platformpluginpath"),
                                          QStringLiteral("platformtheme"),
                                          QStringLiteral("plugin"),
                                          QStringLiteral("qwindowgeometry"),
                                          QStringLiteral("qwindowicon"),
                                          QStringLiteral("qwindowtitle"),
                                          QStringLiteral("session"),
                                          QStringLiteral("display"),
                                          QStringLiteral("geometry"),
                                          QStringLiteral("title"),
                                          QStringLiteral("icon"),
                                          QStringLiteral("name"),
                                          QStringLiteral("style"),
                                          QStringLiteral("stylesheet"),
                                          QStringLiteral("qmljsdebugger")};
    static const QStringList flags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("sync"),    QStringLiteral("nograb"),
                                      QStringLiteral("dograb"),  QStringLiteral("testability")};

    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (i == 0 || !arg.startsWith(QLatin1Char('-')) || arg == QStringLiteral("-")) {
            kept << arg;
            continue;
        }
        if (arg == QStringLiteral("--")) {
            kept << arguments.mid(i);
            break;
        }
        const QString name = arg.mid(arg.startsWith(QStringLiteral("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals > 0 && withValue.contains(name.left(equals))) continue;
        if (flags.contains(name)) continue;
        if (withValue.contains(name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        kept << arg;
    }
    return kept;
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
    arguments = WithoutToolkitOptions(arguments);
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
    parser.process(arguments); // ends the program on --help, --version and an unknown option
    parser.showHelp(1);        // more than one file
}
