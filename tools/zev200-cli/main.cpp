// zev200-cli: what the program's windows do with images, data files and the programming cable,
// from a terminal and for scripts. No display needed.
#include "CliCommon.h"
#include "Commands.h"
#include "RegularFile.h"

#include <QCoreApplication>

#include <csignal>
#include <functional>
#include <map>

namespace {
const char* const MainHelp = R"(Usage: zev200-cli COMMAND [options] ...

The ZEV200 Programmer's commands for a terminal, on the same rules as the program's windows.

Commands:
  new [--band N] [--variant V] [--from CONFIG.json] [--dual-tone] [--force] FILE
                                         write the start-up image of a band and variant
  set [--variant V] [--dual-tone] FILE FIELD=VALUE ...
                                         change fields as the editors change them
  apply [--variant V] [--dual-tone] FILE CONFIG.json
                                         apply a configuration "show --json" printed
  show [--json] [--variant V] FILE       the configuration in FILE as the program shows it
  hexdump FILE                           the image's bytes as the hexdump view shows them
  diff A B                               the settings and channel fields that differ
  send FILE --port PORT [--verify] [--force] [--trace]
                                         write FILE's image into the repeater
  receive FILE --port PORT [--force] [--trace]
                                         read the repeater's image into FILE

"zev200-cli COMMAND --help" tells more about each command; "zev200-cli --version" tells the
program's version.

Exit status: 0 success, 1 the transfer failed or the files differ, 2 bad usage, a refused
value, a file that cannot be read or written, or output that cannot be written.
)";
} // namespace

int main(int argc, char** argv) {
    LetWritesBeyondTheSizeLimitFail();
    // A reader that goes away would end the tool by the broken pipe's signal, status 141: in the
    // middle of a transfer, the repeater half written (`send --trace 2>&1 | head`), or before an
    // edit is written (`set ... 2>&1 | true`, a warning told first). Such a write only fails, and
    // the tool ends with the status of output that cannot be written.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZEV200"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEV_VERSION));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        Err(QString::fromLatin1(MainHelp));
        return ExitUsage;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        Out(QString::fromLatin1(MainHelp));
        return WithOutputChecked({}, ExitOk);
    }
    if (command == QLatin1String("--version")) {
        Out(ProgramVersionLine());
        return WithOutputChecked({}, ExitOk);
    }
    const std::map<QString, std::function<int(const QStringList&)>> commands{
        {QStringLiteral("new"), RunNew},         {QStringLiteral("show"), RunShow},
        {QStringLiteral("hexdump"), RunHexdump}, {QStringLiteral("diff"), RunDiff},
        {QStringLiteral("send"), RunSend},       {QStringLiteral("receive"), RunReceive},
        {QStringLiteral("set"), RunSet},         {QStringLiteral("apply"), RunApply},
    };
    const auto it = commands.find(command);
    if (it == commands.end()) {
        Err(QStringLiteral("%1: unknown command %2\nTry '%1 --help'.\n").arg(ProgramName, OneLine(command)));
        return ExitUsage;
    }
    return WithOutputChecked(command, it->second(args));
}
