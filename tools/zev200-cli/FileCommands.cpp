// new, show, hexdump and diff: the data file commands.
#include "CliCommon.h"
#include "Commands.h"
#include "ImageDiff.h"
#include "ImageEdit.h"
#include "ShownImage.h"

#include "BandTable.h"
#include "DataFile.h"
#include "FieldValues.h"
#include "FileEditLock.h"
#include "Hexdump.h"
#include "StartUp.h"

namespace {
// The help of "new"; its %1 takes the band list that bandList builds, put in by RunNew before the
// text is handed to SettledByOptions.
const char* const NewHelp =
    R"(Usage: zev200-cli new [--band N] [--variant {variants|}] [--from CONFIG.json]
                      [--dual-tone] [--force] FILE

Writes FILE with the image the program builds at start-up when the band N (0 to {lastBand}, default 0)
and the variant (default {Normal}) are the stored choices. With --from, the configuration in
CONFIG.json ("-" for standard input) is then applied to it as "apply" does, and FILE is written
only when every value is taken. FILE ends in ".ZE2", as the program's data files do. Bands, in
the order of the band list:
%1
Options:
  --band N       the stored band, 0 to {lastBand}
  --variant V    {variants}
  --from CONFIG  a configuration of the form "show --json" prints (see "apply --help")
  --dual-tone    as with Dual Tone Decode enabled in the specials window (with --from)
  --force        replace FILE when it exists (otherwise an existing file is left alone)
  --help         show this text
  --version      show the program's version

Exit status: 0 FILE written, 2 bad usage, a value refused or FILE not written.
)";

// Handed on as it is: unlike the help of "new", it has no %1 to fill.
const char* const ShowHelp = R"(Usage: zev200-cli show [--json] [--variant {variants|}] FILE

Shows the configuration in FILE as the program shows it after File > Open, with no stored
choices but the variant (default {Normal}): the common settings in the words of the common data
editor, then the channels of the model (frequencies as the channel editor shows them, tones by
their names). "band" is none when the image gives no band; the frequencies are then unknown.
The checksum is checked over the image as opened; one that an opening under {RDX} or {Westmark}
kept when it made a 14-channel image single-channel (and Save wrote so) is good as well.

Options:
  --json         one JSON object: model, name, firmware, checksum {stored, computed, ok}, band,
                 first_if, if_offset, low, high, lock_tone, flags {the twelve option bits},
                 sample_time, time_out, extra_tone, channels [14 x {channel, tx, rx, encode,
                 decode}]; tone codes as stored, null where no band gives a value
  --variant V    {variants}
  --help         show this text
  --version      show the program's version

Exit status: 0 shown, 2 bad usage, FILE cannot be read or output that cannot be written.
)";

const char* const HexdumpHelp = R"(Usage: zev200-cli hexdump FILE

Prints the 128 bytes of FILE as the hexdump view shows them: eight rows of 16 bytes in
hexadecimal followed by the same bytes as characters ("." for a blank and for bytes below 32
or above 127), one row per line.

Options:
  --help         show this text
  --version      show the program's version

Exit status: 0 shown, 2 bad usage, FILE cannot be read or output that cannot be written.
)";

const char* const DiffHelp = R"(Usage: zev200-cli diff A B

Compares two data files in the words of "show": one line per differing setting or channel field,
for example "channel 3 tx: 146.52000 -> 146.52500". Bytes that no setting shows are compared
too: every differing byte that no line printed accounts for is listed by offset, as
"byte 22: 00 -> 05", after the other lines.

Options:
  --help         show this text
  --version      show the program's version

Exit status: 0 when the two images are the same, 1 when they differ, 2 bad usage, a file that
cannot be read or output that cannot be written.
)";

// One line per band, its index and then its label, each after two blanks, e.g. "  0  <label>\n"
// for band 0; the indices run 0 to NumBands - 1, the same range RunNew takes for --band.
QString bandList() {
    QString list;
    for (int b = 0; b < NumBands; ++b)
        list += QStringLiteral("  %1  %2\n")
                    .arg(b)
                    .arg(QLatin1String(BandTable()[static_cast<std::size_t>(b)].label));
    return list;
}

} // namespace

// Every check and the optional --from edit come before the single write at the end, so any refusal
// on the way leaves FILE as it was, or absent.
int RunNew(const QStringList& args) {
    const QString cmd = QStringLiteral("new");
    const ParsedArgs p = ParseArgs(args,
                                   {{QStringLiteral("--band"), true},
                                    {QStringLiteral("--variant"), true},
                                    {QStringLiteral("--from"), true},
                                    {QStringLiteral("--dual-tone")},
                                    {QStringLiteral("--force")}},
                                   1);
    // When this gives an exit status, the command ends with it before any option value or FILE is
    // looked at.
    if (const std::optional<int> settled =
            SettledByOptions(cmd, p, QString::fromLatin1(NewHelp).arg(bandList())))
        return *settled;

    bool ok = false;
    // An absent --band reads as the default "0"; a value that is no whole number leaves ok false.
    // Either that or one outside 0 to NumBands - 1, such as -1, ends as a usage error that quotes
    // the value given.
    const int band = p.value(QStringLiteral("--band"), QStringLiteral("0")).toInt(&ok);
    if (!ok || band < 0 || band >= NumBands)
        return UsageError(cmd,
                          WithListFacts(QStringLiteral("--band needs a band from 0 to {lastBand}, not %1"))
                              .arg(p.value(QStringLiteral("--band"))));
    VariantKind variant = VariantKind::Normal;
    if (!ReadVariantOption(cmd, p, variant)) return ExitUsage;

    // The stored choices start-up reads, then start-up itself.
    MemorySettingsStore store;
    // Only a carrier for the two choices on their way into the store; start-up fills its own
    // `state` from the store.
    ProgramState stored;
    stored.FreqBand = static_cast<std::int16_t>(band);
    stored.Variant = variant;
    SaveBandSetting(store, stored);
    SaveVariantSetting(store, stored);
    MemoryImage image;
    ProgramState state;
    StartUpImage(image, state, store);

    const QString path = p.positionals.at(0);
    // Both checks end the command with the usage status; no file has been touched at this point.
    if (!NameKept(cmd, path) || !DataFileNamed(cmd, path, QStringLiteral("nothing written")))
        return ExitUsage;
    // Without --force an existing path is refused before the --from file is read, so its values
    // are never checked for a file that would not be replaced.
    if (PathTaken(path) && !p.has(QStringLiteral("--force")))
        return Fail(cmd, QStringLiteral("%1 exists; not replaced (use --force to replace it)").arg(path),
                    ExitUsage);
    if (p.has(QStringLiteral("--from"))) {
        // The start-up image opened as a file and edited as "apply" edits one.
        EditRequest request;
        request.variant = variant;
        request.dualTone = p.has(QStringLiteral("--dual-tone"));
        // A whole configuration may carry firmware and checksum, and records of channels no window
        // shows, as a "show --json" print does; EditImage refuses those otherwise.
        request.wholeConfiguration = true;
        if (!ReadConfigFile(cmd, p.value(QStringLiteral("--from")), request.fields)) return ExitUsage;
        // EditImage edits its own copy: on a refusal `image` keeps the start-up bytes, and nothing
        // is written.
        const EditResult r = EditImage(image.bytes(), request);
        // The warnings are printed before the refusal check, so they appear even when FILE is not
        // written.
        for (const QString& w : r.warnings) Warn(cmd, path, w);
        if (!r.ok)
            return Fail(cmd, QStringLiteral("%1: %2; %3 not written").arg(r.field, r.message, path),
                        ExitUsage);
        // r.bytes equals the start-up bytes when no value given differed from what they show.
        image.setBytes(r.bytes);
    }
    QString reason;
    // A file written anew over another takes its turn with the edits of that file.
    const FileEditLock lock(path);
    if (!WriteDataFile(path, image, reason))
        return Fail(cmd, QStringLiteral("cannot write %1: %2").arg(path, reason), ExitUsage);
    return ExitOk;
}

// The file is only read: the variant chooses how it is shown, and the JSON or the text form is
// printed.
int RunShow(const QStringList& args) {
    const QString cmd = QStringLiteral("show");
    const ParsedArgs p =
        ParseArgs(args, {{QStringLiteral("--json")}, {QStringLiteral("--variant"), true}}, 1);
    if (const std::optional<int> settled = SettledByOptions(cmd, p, QString::fromLatin1(ShowHelp)))
        return *settled;
    VariantKind variant = VariantKind::Normal;
    if (!ReadVariantOption(cmd, p, variant)) return ExitUsage;
    // Zero-filled before ReadImageFile fills it. On a failed read the command ends with the usage
    // status.
    MemoryImage::Bytes bytes{};
    if (!ReadImageFile(cmd, p.positionals.at(0), bytes)) return ExitUsage;

    const ShownImage shown = ShowImage(bytes, variant);
    Out(p.has(QStringLiteral("--json")) ? ShowJson(shown) : ShowText(shown));
    return ExitOk;
}

int RunHexdump(const QStringList& args) {
    const QString cmd = QStringLiteral("hexdump");
    const ParsedArgs p = ParseArgs(args, {}, 1);
    if (const std::optional<int> settled = SettledByOptions(cmd, p, QString::fromLatin1(HexdumpHelp)))
        return *settled;
    MemoryImage::Bytes bytes{};
    if (!ReadImageFile(cmd, p.positionals.at(0), bytes)) return ExitUsage;
    // HexdumpRowTexts takes an image rather than raw bytes, hence the copy into one.
    MemoryImage image;
    image.setBytes(bytes);
    QString text;
    // Each row is ASCII-range text, so it is taken as Latin-1, and every row, the last among them,
    // ends in a line feed.
    for (const std::string& row : HexdumpRowTexts(image))
        text += QString::fromLatin1(row) + QLatin1Char('\n');
    Out(text);
    return ExitOk;
}

// The exit status tells the result: 0 for equal images, 1 with the difference lines, 2 when a file
// cannot be read.
int RunDiff(const QStringList& args) {
    const QString cmd = QStringLiteral("diff");
    const ParsedArgs p = ParseArgs(args, {}, 2);
    if (const std::optional<int> settled = SettledByOptions(cmd, p, QString::fromLatin1(DiffHelp)))
        return *settled;
    MemoryImage::Bytes a{}, b{};
    if (!ReadImageFile(cmd, p.positionals.at(0), a) || !ReadImageFile(cmd, p.positionals.at(1), b))
        return ExitUsage;
    // The comparison covers every byte, so images that differ only in a byte no setting shows
    // still go on to DiffLines.
    if (a == b) return ExitOk;

    // Never empty here: with any differing field a line is printed; with none, no field is marked
    // printed, so every differing byte counts as unaccounted and is listed by offset.
    const QString lines = DiffLines(a, b);
    Out(lines);
    return ExitFailed;
}
