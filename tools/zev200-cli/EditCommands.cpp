// set and apply: field edits of a data file through the editors' own routines.
#include "CliCommon.h"
#include "Commands.h"
#include "ConfigJson.h"
#include "FileEditLock.h"
#include "ImageEdit.h"

#include "DataFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
// The options "set" and "apply" share, listed in full in each one's help.
const char* const EditOptionsHelp = R"(Options:
  --variant V    {variants}: the running variant, as for "show"
  --dual-tone    as with Dual Tone Decode enabled in the specials window (without it, a
                 first_if edit clears the image's DualTone bit, as that window's OK does)
  --help         show this text
  --version      show the program's version
)";

const char* const SetHelp = R"(Usage: zev200-cli set [--variant V] [--dual-tone] FILE FIELD=VALUE ...

Changes fields of the image in FILE as the program's editors change them, and writes FILE only
when every value is taken. Fields are named as "show --json" names them; values are written as
the windows show them ("146.52000", "67.0", "----", "0.75 Sec", "UHF: 450-470 MHz") or as the
numbers "show --json" prints. Each value passes the check of its window, in the window's order:
the common data editor first (model, band, then its other settings, renewing the checksum as its
OK does), then the channel editor of the model (every frequency snapped and checked against the
band's range, then the tone checks of the variant). A value that names what "show" prints now,
in either form, is no edit, so values the windows' lists do not offer may stay as they are,
but every field named must end as asked: when the editors' rules would change one while taking
the others (a tone outside its list, the model under the dual tone bit), nothing is written. An
image that gives no band takes nothing but the band until one is chosen, in the same edit or
before it.

Fields:
%1
%2
A question the editor asks with OK and Cancel (an encode tone the same as the decode tone) is
answered OK and told on standard error as "warning: FILE: ...".

Exit status: 0 FILE holds the values (FILE is not written when nothing changed), 2 bad usage, a
value refused (one message naming the field and the rule, in the window's words where it has
them), FILE unreadable or a warning that cannot be written; FILE is then untouched, bytes and
time stamp.
)";

const char* const ApplyHelp = R"(Usage: zev200-cli apply [--variant V] [--dual-tone] FILE CONFIG.json

Applies a configuration to the image in FILE as "set" does, all or nothing. CONFIG.json ("-"
for standard input) is one JSON object of the form "show --json" prints, any subset of its keys:
"flags" an object of named bits, "channels" an array of objects that each name their "channel".
The fields are applied in the order of the windows, whatever their order in the text: the band
before the frequencies. "checksum" and "firmware" are passed over; fields that follow from
others (if_offset, low, high, flags IF48, Lock682, Lock847) must agree with them. The 1st IF
(first_if) is taken first, so the receive frequencies given are entered with it.

  zev200-cli show --json A.ZE2 | zev200-cli apply B.ZE2 -

makes every field "show" prints of B.ZE2 as in A.ZE2 (but its firmware and checksum). Under the
single-channel model this takes channels 2 to 14 too, which no window shows then: each row given
gets the 14-channel editor's tone checks, and each of its frequencies needs only a word that can
be stored in its own direction, also one "show" prints below zero ("000-11.87").

Fields:
%1
%2
Refused: text that is not one JSON object, longer than 64 KiB, with a key twice in one object,
or with an object or array where a single value belongs.

Exit status: 0 FILE holds the configuration, 2 bad usage, a value or the text refused, FILE
unreadable or a warning that cannot be written; FILE is then untouched, bytes and time stamp.
)";

// Options shared by set and apply.
const std::vector<OptionSpec> EditOptions{{QStringLiteral("--variant"), true},
                                          {QStringLiteral("--dual-tone")}};

// FILE as an edit takes it: a ".ZE2" data file of exactly 128 bytes (a longer one would lose its
// tail when written back).
bool readEditedFile(const QString& cmd, const QString& path, MemoryImage::Bytes& bytes) {
    if (!NameKept(cmd, path)) return false;
    if (!DataFileNamed(cmd, path, QStringLiteral("not changed"))) return false;
    if (!ReadImageFile(cmd, path, bytes)) return false;
    if (const qint64 size = QFileInfo(path).size(); size != mm::ImageSize) {
        Fail(cmd,
             QStringLiteral(
                 "%1 is %2 bytes long; a data file holds 128 and the rest would be lost; not changed")
                 .arg(path)
                 .arg(size),
             ExitUsage);
        return false;
    }
    return true;
}

// Runs the edit and writes FILE only when every value was taken and a byte changed.
int editFile(const QString& cmd, const QString& path, const MemoryImage::Bytes& bytes,
             const EditRequest& request) {
    const EditResult r = EditImage(bytes, request);
    for (const QString& w : r.warnings) Warn(cmd, path, w);
    if (!r.ok)
        return Fail(cmd, QStringLiteral("%1: %2; %3 not changed").arg(r.field, r.message, path), ExitUsage);
    if (r.bytes == bytes) return ExitOk;
    // A warning tells of a change besides the fields named: where it could not be told, nothing
    // is changed, and the status says that the output failed (status 2, the file untouched).
    if (!r.warnings.isEmpty() && OutputFailed()) {
        DoneBeyondOutput(QStringLiteral("%1 not changed").arg(path));
        return ExitUsage;
    }
    MemoryImage image;
    image.setBytes(r.bytes);
    QString reason;
    if (!WriteDataFile(path, image, reason))
        return Fail(cmd, QStringLiteral("cannot write %1: %2").arg(path, reason), ExitUsage);
    return ExitOk;
}

// The configuration text from a file or standard input, never more than the reader takes.
bool readConfigText(const QString& cmd, const QString& source, QByteArray& text) {
    QFile f;
    if (source == QLatin1String("-")) {
        if (!f.open(stdin, QIODevice::ReadOnly)) {
            Fail(cmd, QStringLiteral("cannot read standard input"), ExitUsage);
            return false;
        }
    } else {
        if (!NameKept(cmd, source)) return false;
        // A name that leads to nothing is told by the system's reason when it is opened.
        if (const QFileInfo info(source); info.exists() && !info.isFile()) {
            Fail(cmd, QStringLiteral("%1 is not a regular file").arg(source), ExitUsage);
            return false;
        }
        f.setFileName(source);
        if (!f.open(QIODevice::ReadOnly)) {
            Fail(cmd, QStringLiteral("cannot read %1: %2").arg(source, f.errorString()), ExitUsage);
            return false;
        }
    }
    // A pipe gives its bytes in pieces: read to its end, but never past the limit.
    text.clear();
    while (text.size() <= MaxConfigBytes) {
        const QByteArray piece = f.read(MaxConfigBytes + 1 - text.size());
        if (piece.isEmpty()) break; // the end, or an error
        text += piece;
    }
    return true;
}
} // namespace

bool ReadConfigFile(const QString& cmd, const QString& source, std::vector<FieldValue>& fields) {
    QByteArray text;
    if (!readConfigText(cmd, source, text)) return false;
    QString why;
    if (!ReadConfigJson(text, fields, why)) {
        Fail(cmd,
             QStringLiteral("%1: %2").arg(
                 source == QLatin1String("-") ? QStringLiteral("standard input") : source, why),
             ExitUsage);
        return false;
    }
    return true;
}

int RunSet(const QStringList& args) {
    const QString cmd = QStringLiteral("set");
    const ParsedArgs p = ParseArgs(args, EditOptions, -1);
    if (const std::optional<int> settled = SettledByOptions(
            cmd, p,
            QString::fromLatin1(SetHelp).arg(EditableFieldsHelp(), QString::fromLatin1(EditOptionsHelp))))
        return *settled;
    if (p.positionals.isEmpty()) return UsageError(cmd, QStringLiteral("missing file name"));
    if (p.positionals.size() < 2) return UsageError(cmd, QStringLiteral("no FIELD=VALUE to set"));
    EditRequest request;
    if (!ReadVariantOption(cmd, p, request.variant)) return ExitUsage;
    request.dualTone = p.has(QStringLiteral("--dual-tone"));
    for (const QString& a : p.positionals.mid(1)) {
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        if (eq <= 0) return UsageError(cmd, QStringLiteral("%1 is not FIELD=VALUE").arg(a));
        request.fields.push_back({a.left(eq), QJsonValue(a.mid(eq + 1))});
    }
    const QString path = p.positionals.at(0);
    const FileEditLock lock(path);
    MemoryImage::Bytes bytes{};
    if (!readEditedFile(cmd, path, bytes)) return ExitUsage;
    return editFile(cmd, path, bytes, request);
}

int RunApply(const QStringList& args) {
    const QString cmd = QStringLiteral("apply");
    ParsedArgs p = ParseArgs(args, EditOptions, 2);
    if (p.positionals.size() == 1 && !p.help && !p.version)
        p.error = QStringLiteral("missing CONFIG.json (\"-\" reads standard input)");
    if (const std::optional<int> settled = SettledByOptions(
            cmd, p,
            QString::fromLatin1(ApplyHelp).arg(EditableFieldsHelp(), QString::fromLatin1(EditOptionsHelp))))
        return *settled;
    EditRequest request;
    if (!ReadVariantOption(cmd, p, request.variant)) return ExitUsage;
    request.dualTone = p.has(QStringLiteral("--dual-tone"));
    request.wholeConfiguration = true;
    const QString path = p.positionals.at(0);
    MemoryImage::Bytes bytes{};
    // A file that cannot be edited is told before the configuration is waited for; the
    // configuration is read before the file is locked, so that a slow standard input holds up
    // no other edit of the file (nor the window's Save).
    if (!readEditedFile(cmd, path, bytes)) return ExitUsage;
    if (!ReadConfigFile(cmd, p.positionals.at(1), request.fields)) return ExitUsage;
    const FileEditLock lock(path);
    if (!readEditedFile(cmd, path, bytes)) return ExitUsage;
    return editFile(cmd, path, bytes, request);
}
