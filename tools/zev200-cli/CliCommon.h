#pragma once
#include "MemoryImage.h"
#include "ProgramState.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <vector>

// What the tool's exit status says.
enum ExitStatus {
    ExitOk = 0,
    ExitFailed = 1, // the transfer or the comparison failed (the files differ)
    ExitUsage = 2,  // bad usage, or a file that cannot be read or written
};

inline const QString ProgramName = QStringLiteral("zev200-cli");

// One option a subcommand knows: "--name" alone, or "--name VALUE" / "--name=VALUE".
struct OptionSpec {
    QString name;
    bool takesValue = false;
};

struct ParsedArgs {
    std::map<QString, QString> values;
    std::set<QString> flags;
    QStringList positionals;
    bool help = false;
    bool version = false;
    QString error; // empty when the arguments make sense
    bool has(const QString& name) const { return flags.count(name) || values.count(name); }
    QString value(const QString& name, const QString& fallback = {}) const {
        const auto it = values.find(name);
        return it == values.end() ? fallback : it->second;
    }
};

// Reads a subcommand's arguments with Qt's parser: its options, --help and --version.
// `positionals` is how many plain arguments it takes (-1: any number, the caller checks).
ParsedArgs ParseArgs(const QStringList& args, const std::vector<OptionSpec>& options, int positionals);
// What --version, --help (printing HELP) or a usage error settle before CMD runs: the exit
// status, or none when the command goes on.
std::optional<int> SettledByOptions(const QString& command, const ParsedArgs& p, const QString& help);

// "zev200-cli 4.0.11" and a line break: what --version prints.
QString ProgramVersionLine();

// Output on the two standard streams, written at once.
void Out(const QString& text);
void Err(const QString& text);
// STATUS, unless some output of COMMAND (empty for the program itself) could not be written:
// then that is told on standard error and the status is ExitUsage, so that a script never takes
// a cut-off output for a whole one.
int WithOutputChecked(const QString& command, int status);
// Some output could not be written so far.
bool OutputFailed();
// What the command has done beyond its output (a repeater programmed, a file written): told with
// an output that then could not be written, so that a script learns it is done all the same.
void DoneBeyondOutput(const QString& what);

// A text for a message line, with the characters that would break the line or act on the
// terminal written as their codes ("\u001b").
QString OneLine(const QString& text);
// "zev200-cli CMD: what went wrong" and a hint at --help; gives ExitUsage.
int UsageError(const QString& command, const QString& error);
// "zev200-cli CMD: warning: FILE: text": a warning about FILE that does not stop the command.
void Warn(const QString& command, const QString& path, const QString& warning);
// "zev200-cli CMD: what went wrong"; gives the status passed.
int Fail(const QString& command, const QString& error, int status);

// The variant a --variant value names, in any case; none when it names none the program knows.
std::optional<VariantKind> VariantOption(const QString& text);
// A variant's name as the options take it and the settings store it.
QString VariantName(VariantKind variant);
// TEXT with the variant names put in: {variants} as "A, B or C", {variants|} as "A|B|C", {Normal}
// and {RDX} as those names. Help texts are written with these, so the names live in one place.
QString WithVariantNames(QString text);
// The --variant option of CMD (Normal when absent); false after a usage error for an unknown one.
bool ReadVariantOption(const QString& command, const ParsedArgs& p, VariantKind& variant);

// Reads a data file; on failure tells why on standard error and returns false.
bool ReadImageFile(const QString& command, const QString& path, MemoryImage::Bytes& bytes);
// Why a file name from the command line cannot be kept byte for byte (its bytes are not UTF-8);
// empty when it can. Such a name is refused, never replaced by another.
QString UnkeptName(const QString& path);
// Whether a file name from the command line can be kept; when not, tells so on standard error
// (as UnkeptName says) and returns false. Every file argument of every command passes here, so
// that no command ever reads or writes another file than the one named.
bool NameKept(const QString& command, const QString& path);
// Whether a file argument names a data file as File > Open and Save know one: by its ".ZE2"
// extension alone. When not, tells the command's failure with `outcome` ("not sent") and returns
// false, so that no command writes a file that the others and the program would refuse.
bool DataFileNamed(const QString& command, const QString& path, const QString& outcome);
// Whether a path names something that exists already (a file, a link, a folder).
bool PathTaken(const QString& path);
