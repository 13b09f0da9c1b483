/*
 * These are the pieces the tool's subcommands share: reading arguments, settling --help and
 * --version, message lines, tracking output failures, the --variant option and checks on file
 * names. Out and Err keep the first errno of a failed write in state local to this file.
 * WithOutputChecked later turns that failure into ExitUsage and a message that also tells what
 * DoneBeyondOutput recorded. ParseArgs produces the ParsedArgs that SettledByOptions and
 * ReadVariantOption read.
 */
#include "CliCommon.h"

#include "DataFile.h"
#include "FieldValues.h"
#include "SettingsStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

ParsedArgs ParseArgs(const QStringList& args, const std::vector<OptionSpec>& options, int positionals) {
    QCommandLineParser parser;
    // A single dash starts a long option, so "-variant" reads as "--variant" and not as grouped
    // letters; "-h" still works because "h" is one of help's names.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    for (const OptionSpec& o : options) {
        // OptionSpec names carry their "--", and Qt takes bare names, so mid(2) turns "--variant"
        // into "variant".
        QCommandLineOption option(o.name.mid(2));
        if (o.takesValue) option.setValueName(QStringLiteral("value"));
        parser.addOption(option);
    }
    ParsedArgs parsed;
    // Qt's parser takes the first element as the program name, so ProgramName is put in front and
    // positionalArguments() leaves it out.
    if (!parser.parse(QStringList{ProgramName} + args)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    parsed.help = parser.isSet(help);
    parsed.version = parser.isSet(version);
    for (const OptionSpec& o : options) {
        const QString name = o.name.mid(2);
        if (!parser.isSet(name)) continue;
        // Once each, switches as options with a value: a script that gives one twice has a
        // mistake in it.
        if (parser.optionNames().count(name) > 1) {
            parsed.error = QStringLiteral("%1 is given more than once").arg(o.name);
            return parsed;
        }
        if (!o.takesValue) {
            parsed.flags.insert(o.name);
            continue;
        }
        const QStringList values = parser.values(name);
        // Qt already refuses a value option with nothing after it, so what reaches this check is
        // an explicit empty value such as "--variant=".
        if (values.constFirst().isEmpty()) {
            parsed.error = QStringLiteral("%1 needs a value").arg(o.name);
            return parsed;
        }
        parsed.values[o.name] = values.constFirst();
    }
    parsed.positionals = parser.positionalArguments();
    // The count is not checked with --help or --version, so "CMD --help" needs no file name, and
    // -1 turns the check off. With positionals 1 and the arguments "a b", at(1) gives "unexpected
    // argument b".
    if (!parsed.help && !parsed.version && positionals >= 0 && parsed.positionals.size() != positionals) {
        parsed.error = parsed.positionals.size() < positionals
                           ? QStringLiteral("missing file name")
                           : QStringLiteral("unexpected argument %1").arg(parsed.positionals.at(positionals));
    }
    return parsed;
}

// Version wins over help and help over an error. A parse failure returns before help and version
// are read, so "--help --bogus" still ends as a usage error.
std::optional<int> SettledByOptions(const QString& command, const ParsedArgs& p, const QString& help) {
    if (p.version) {
        Out(ProgramVersionLine());
        return ExitOk;
    }
    if (p.help) {
        Out(WithListFacts(WithVariantNames(help)));
        return ExitOk;
    }
    if (!p.error.isEmpty()) return UsageError(command, p.error);
    return std::nullopt;
}

QString ProgramVersionLine() {
    return QStringLiteral("%1 %2\n").arg(ProgramName, QCoreApplication::applicationVersion());
}

namespace {
// The first failure to write standard output or standard error (its errno), 0 while every write
// went through.
int outputError = 0;
// What is done beyond the output, for the message when the output fails.
QString doneBeyondOutput;
} // namespace

void DoneBeyondOutput(const QString& what) {
    doneBeyondOutput = what;
}

bool OutputFailed() {
    return outputError != 0;
}

namespace {

// errno is cleared so that a stale value is never reported, and EIO stands in when the call fails
// without setting errno. The flush after each write notices a failure at once rather than at exit.
// Only the first failure is kept.
void writeTo(std::FILE* stream, const QString& text) {
    errno = 0;
    if ((std::fputs(text.toLocal8Bit().constData(), stream) == EOF || std::fflush(stream) == EOF) &&
        outputError == 0)
        outputError = errno ? errno : EIO;
}
} // namespace

void Out(const QString& text) {
    writeTo(stdout, text);
}

int WithOutputChecked(const QString& command, int status) {
    errno = 0;
    // This last flush catches a failure that was still held in stdout's buffer.
    if (std::fflush(stdout) == EOF && outputError == 0) outputError = errno ? errno : EIO;
    if (outputError == 0) return status;
    // With command "write" and "a file written" recorded, the line reads "zev200-cli write: the
    // output could not be written: <strerror>; a file written".
    const QString who = command.isEmpty() ? ProgramName : QStringLiteral("%1 %2").arg(ProgramName, command);
    const QString done = doneBeyondOutput.isEmpty() ? QString() : QStringLiteral("; ") + doneBeyondOutput;
    Err(QStringLiteral("%1: the output could not be written: %2%3\n")
            .arg(who, QString::fromLocal8Bit(std::strerror(outputError)), done));
    // This replaces any status the command passed in, ExitFailed included.
    return ExitUsage;
}

// Messages, warnings and the trace are output too: one that cannot be written fails the status.
void Err(const QString& text) {
    writeTo(stderr, text);
}

// A message is one line: a character that came with a value or a file name and would break the
// line or act on the terminal (a line break, an escape, a NUL that would end the text, a line
// separator, a direction mark) is written as its code.
QString OneLine(const QString& text) {
    QString out;
    for (const QChar c : text) {
        const QChar::Category kind = c.category();
        const bool shown = kind != QChar::Other_Control && kind != QChar::Other_Format &&
                           kind != QChar::Separator_Line && kind != QChar::Separator_Paragraph;
        out += shown ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

int UsageError(const QString& command, const QString& error) {
    // A single arg() call with several values fills every marker in one pass, so a "%1" inside the
    // error text stays as it was written.
    Err(QStringLiteral("%1 %2: %3\nTry '%1 %2 --help'.\n").arg(ProgramName, command, OneLine(error)));
    return ExitUsage;
}

int Fail(const QString& command, const QString& error, int status) {
    Err(QStringLiteral("%1 %2: %3\n").arg(ProgramName, command, OneLine(error)));
    return status;
}

void Warn(const QString& command, const QString& path, const QString& warning) {
    // A script editing many files learns which one the warning is about.
    Err(QStringLiteral("%1 %2: warning: %3: %4\n").arg(ProgramName, command, OneLine(path), warning));
}

QString VariantName(VariantKind variant) {
    return QString::fromLatin1(VariantText(variant));
}

QString WithVariantNames(QString text) {
    const QString normal = VariantName(VariantKind::Normal);
    const QString rdx = VariantName(VariantKind::RDX);
    const QString westmark = VariantName(VariantKind::Westmark);
    return text
        .replace(QStringLiteral("{variants}"), QStringLiteral("%1, %2 or %3").arg(normal, rdx, westmark))
        .replace(QStringLiteral("{variants|}"), QStringLiteral("%1|%2|%3").arg(normal, rdx, westmark))
        .replace(QStringLiteral("{Normal}"), normal)
        .replace(QStringLiteral("{RDX}"), rdx)
        .replace(QStringLiteral("{Westmark}"), westmark);
}

std::optional<VariantKind> VariantOption(const QString& text) {
    for (const VariantKind v : KnownVariants)
        if (text.compare(VariantName(v), Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

bool ReadVariantOption(const QString& command, const ParsedArgs& p, VariantKind& variant) {
    // When --variant is absent, the fallback is Normal's own name, so only a value given on the
    // command line can fail here; on failure `variant` is left untouched.
    const std::optional<VariantKind> chosen =
        VariantOption(p.value(QStringLiteral("--variant"), VariantName(VariantKind::Normal)));
    if (!chosen) {
        UsageError(command, WithVariantNames(QStringLiteral("unknown variant %1 ({variants})"))
                                .arg(p.value(QStringLiteral("--variant"))));
        return false;
    }
    variant = *chosen;
    return true;
}

bool ReadImageFile(const QString& command, const QString& path, MemoryImage::Bytes& bytes) {
    // The name is checked first, so a name that cannot be kept is refused before any read is
    // tried; every failure here gives ExitUsage.
    if (!NameKept(command, path)) return false;
    QString reason;
    switch (ReadDataFile(path, bytes, reason)) {
    case ReadOutcome::Ok:
        return true;
    case ReadOutcome::TooShort:
        Fail(command, QStringLiteral("%1 is shorter than the 128 bytes of a data file").arg(path), ExitUsage);
        return false;
    case ReadOutcome::Failed:
        break;
    }
    Fail(command, QStringLiteral("cannot read %1: %2").arg(path, reason), ExitUsage);
    return false;
}

QString UnkeptName(const QString& path) {
    // A byte that is not UTF-8, such as a lone Latin-1 0xE9, decodes to U+FFFD and is refused. A
    // name that does not come back to the same text after encoding and decoding again is refused
    // as well.
    if (!path.contains(QChar::ReplacementCharacter) && QFile::decodeName(QFile::encodeName(path)) == path)
        return {};
    // Qt reads every name as UTF-8, whatever the language set (a Latin-1 "de_DE" too).
    return QStringLiteral("the name %1 is not UTF-8 text, as this tool reads file names; the file cannot be "
                          "reached by it")
        .arg(path);
}

bool DataFileNamed(const QString& command, const QString& path, const QString& outcome) {
    // Only the extension is tested here; the file's contents are not looked at.
    if (HasDataFileExtension(path)) return true;
    Fail(command, QStringLiteral("%1 is not a .ZE2 data file; %2").arg(path, outcome), ExitUsage);
    return false;
}

bool NameKept(const QString& command, const QString& path) {
    const QString why = UnkeptName(path);
    if (why.isEmpty()) return true;
    Fail(command, why, ExitUsage);
    return false;
}

bool PathTaken(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links and is false for a link to nothing, so isSymLink() is needed to count
    // a dangling link as taken.
    return info.exists() || info.isSymLink();
}
