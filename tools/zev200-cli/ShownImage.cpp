/*
 * Builds a read-only view of a data file's image and prints it as aligned text or as JSON.
 * ShowImage starts a fresh state with the chosen variant, opens the bytes through the opening
 * routine, records whether the image names a band, and decodes the common data from a copy.
 * SettingFields and ChannelFields turn that view into label and value pairs, which ShowText lays
 * out in columns. ShowJsonObject gives the same view with raw bytes and numbers for scripts, and
 * it lists every channel record rather than only the ones the model shows. Both outputs read the
 * flags through the one FlagBits table.
 */
#include "ShownImage.h"

#include "Band.h"
#include "BandTable.h"
#include "CheckSum.h"
#include "FieldValues.h"
#include "FileName.h"
#include "Frequency.h"
#include "Hexdump.h"
#include "NumberText.h"
#include "OpenedImage.h"
#include "StartUp.h"
#include "ToneTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <cmath>
#include <optional>

// The variant goes into a fresh settings store before StartUpImage, which is handed that store, so
// start-up builds the image and state for that variant.
ShownImage ShowImage(const MemoryImage::Bytes& bytes, VariantKind variant) {
    ShownImage shown;
    MemorySettingsStore store;
    shown.state.Variant = variant;
    SaveVariantSetting(store, shown.state);
    StartUpImage(shown.image, shown.state, store);
    // A 700/800/900 MHz frequency in no row leaves the start-up band in the state; it names none.
    shown.hasBand = TakeOpenedImage(shown.image, shown.state, bytes) && ImageGivesBand(shown.image);
    // The editor's opening may touch the image (RDX time-out, dual tone model): a copy takes that.
    MemoryImage editorImage = shown.image;
    // The state is copied as well, so whatever the decoding changes never reaches the state that
    // the band, step and frequency texts read.
    ProgramState editorState = shown.state;
    shown.common = DecodeCommonData(editorImage, editorState);
    return shown;
}

// Twelve flags. The bool picks the flags byte: false reads sysFlag, true reads sysFlag2. The order
// here is the order of the flag lines in the text output.
const std::array<FlagBit, 12>& FlagBits() {
    static const std::array<FlagBit, 12> bits{{
        {"CorHigh", false, mm::CorHigh},
        {"Trunked", false, mm::Trunked},
        {"OnAirHigh", false, mm::OnAirHigh},
        {"TxDeEmp", false, mm::TxDeEmp},
        {"RxPreEmp", false, mm::RxPreEmp},
        {"Lock847", false, mm::Lock847},
        {"PrioritySample", false, mm::PrioritySample},
        {"LocalMic", false, mm::LocalMic},
        {"IF48", true, mm::IF48},
        {"Lock682", true, mm::Lock682},
        {"DualTone", true, mm::DualTone},
        {"Courtesy", true, mm::Courtesy},
    }};
    return bits;
}

bool FlagIsSet(const MemoryImage& image, const FlagBit& flag) {
    return flag.inSysFlags2 ? image.sysFlag2(flag.mask) : image.sysFlag(flag.mask);
}

namespace {
// A stored tone code as the tone lists name it; a code beyond the table by its number.
std::string toneText(std::uint8_t code) {
    // The list is built once, on the first call. A code with no position, such as one past the
    // table's end, prints as "code " and its number.
    static const std::vector<std::string> items = ToneListItems(ToneSelectorKind::WithNone);
    const int position = PositionOfCode(ToneSelectorKind::WithNone, code);
    if (position < 0) return "code " + std::to_string(code);
    return items[static_cast<std::size_t>(position)];
}

std::string trimmed(const std::string& s) {
    return QString::fromStdString(s).trimmed().toStdString();
}

// Gives the band row's label, followed by the step and IF captions in parentheses.
std::string bandText(const ShownImage& s) {
    if (!s.hasBand) return "none (the image gives no band)";
    return std::string(BandRowFor(s.state.FreqBand).label) + " (" + StepCaption(s.state) + ", " +
           IfCaption(s.state) + ")";
}

// A model byte of 1 takes the variant-dependent 200 caption. Every other value, 0 included, takes
// the 14 caption.
std::string modelText(const ShownImage& s) {
    const int model = s.image.byte(mm::ChanCount);
    return std::to_string(model) + " (" + (model == 1 ? ModelCaption200(s.state) : ModelCaption214) + ")";
}

// There are three outcomes. The stored byte equals the computed sum; or it differs but
// StoredCheckSumHolds accepts it as the sum for model 14; or it is reported as wrong, with the
// computed byte shown.
std::string checkSumText(const MemoryImage& image) {
    const std::uint8_t stored = image.byte(mm::CheckSum);
    const std::uint8_t computed = CalcCheckSum(image);
    if (stored == computed) return ByteToHex(stored) + " (good)";
    if (StoredCheckSumHolds(image)) return ByteToHex(stored) + " (good for the image as model 14)";
    return ByteToHex(stored) + " (wrong: computed " + ByteToHex(computed) + ")";
}

std::string timeOutText(const ShownImage& s) {
    // Only the RDX variant shows the timer; elsewhere the byte is carried as it is.
    if (IsRDX(s.state)) return trimmed(TimeOutItems()[static_cast<std::size_t>(s.common.timeOut)]);
    return std::to_string(s.image.byte(mm::TimeOut));
}

// An empty interval prints as "none". Otherwise its value indexes the interval list.
std::string intervalText(const ShownImage& s) {
    if (!s.common.interval) return "none";
    return IntervalItems()[static_cast<std::size_t>(*s.common.interval)];
}

// Floats of the band table as their seven digits say, not as their binary fraction.
QJsonValue jsonNumber(double value) {
    // The value is rounded to seven significant digits and read back as a double. For example, a
    // float 45.1 widened to 45.099998474… prints as 45.1.
    return QString::number(value, 'g', 7).toDouble();
}

// Each byte of the text becomes one character.
QJsonValue jsonText(const std::string& text) {
    return QString::fromLatin1(text);
}

} // namespace

std::vector<ShownField> SettingFields(const ShownImage& s) {
    std::vector<ShownField> fields{
        {"model", modelText(s)},
        {"name", "\"" + s.common.name + "\""},
        {"firmware",
         s.image.byte(mm::FirmwareRev) ? FirmwareVersionText(s.image.byte(mm::FirmwareRev)) : "none"},
        {"checksum", checkSumText(s.image)},
        {"band", bandText(s)},
        {"lock tone", LockToneItems[static_cast<std::size_t>(LockToneItemFor(s.image))]},
        {"interval", intervalText(s)},
        {"time out", timeOutText(s)},
        {"extra tone", toneText(s.image.byte(mm::ExtraTone))},
    };
    // The flags follow the fixed fields as "on" or "off" lines, in the order of FlagBits.
    for (const FlagBit& f : FlagBits()) fields.push_back({f.name, FlagIsSet(s.image, f) ? "on" : "off"});
    return fields;
}

// The four entries keep this order: tx, rx, encode, decode. ShowText reads them by index 0 to 3.
std::vector<ShownField> ChannelFields(const ShownImage& s, int channel) {
    const std::string prefix = "channel " + std::to_string(channel) + " ";
    const std::string noBand = "none";
    return {
        {prefix + "tx", s.hasBand ? TxText(s.image, channel, s.state) : noBand},
        {prefix + "rx", s.hasBand ? RxText(s.image, channel, s.state) : noBand},
        {prefix + "encode", toneText(s.image.recordByte(channel, mm::RecEncodeTone))},
        {prefix + "decode", toneText(s.image.recordByte(channel, mm::RecDecodeTone))},
    };
}

// Each label gets its colon and is left-aligned in 15 characters, so "model:" is padded with nine
// spaces.
QString ShowText(const ShownImage& s) {
    QString out;
    for (const ShownField& f : SettingFields(s))
        out += QStringLiteral("%1 %2\n")
                   .arg(QString::fromStdString(f.label + ":"), -15)
                   .arg(QString::fromStdString(f.value));
    // The channel editor of the model.
    const int channels = ShownChannelCount(s.state);
    out += QStringLiteral("\nchannel  tx         rx         encode  decode\n");
    for (int ch = 1; ch <= channels; ++ch) {
        const auto f = ChannelFields(s, ch);
        // The channel number is right-aligned in 7 characters to sit under "channel". tx and rx
        // are left-aligned in 9, encode in 6, and decode is left unpadded.
        out += QStringLiteral("%1  %2  %3  %4  %5\n")
                   .arg(ch, 7)
                   .arg(QString::fromStdString(f[0].value), -9)
                   .arg(QString::fromStdString(f[1].value), -9)
                   .arg(QString::fromStdString(f[2].value), -6)
                   .arg(QString::fromStdString(f[3].value));
    }
    return out;
}

namespace {
// A frequency as the copy for a script gives it: the box's text, except where the box's nine
// characters cut a value below zero (only from another band's words) to one that two words share
// ("000-18.43" for -18.435 and -18.43); there the whole number, so that apply stores the very word.
QJsonValue freqJson(const ShownImage& s, int channel, bool tx) {
    // The box text and the number are both worked out from the same record word. rx adds the
    // state's IF offset, while tx adds none.
    const std::string box = tx ? TxText(s.image, channel, s.state) : RxText(s.image, channel, s.state);
    const int offset = mm::ChanRecOffset(channel) + (tx ? mm::RecTxWord : mm::RecRxWord);
    const double freq =
        CountToFreq(s.state, GetSynthWord(s.image, offset, s.state), tx ? 0.0 : s.state.IfOffset);
    QString why;
    const std::optional<double> shown = HiddenFreqValue(QJsonValue(QString::fromStdString(box)), why);
    // A value at or above zero always gives the box text. Only a negative value that the box text
    // does not read back to within 1e-9 gives the full number.
    if (freq < 0.0 && (!shown || std::fabs(*shown - freq) > 1e-9)) return jsonText(NumberToText(freq));
    return jsonText(box);
}
} // namespace

QJsonObject ShowJsonObject(const ShownImage& s) {
    const MemoryImage& img = s.image;
    const std::uint8_t rev = img.byte(mm::FirmwareRev);
    const std::uint8_t stored = img.byte(mm::CheckSum);
    const std::uint8_t computed = CalcCheckSum(img);
    // With no band, every band number in the JSON is null rather than a value taken from the
    // start-up band.
    auto bandNumber = [&s](double v) { return s.hasBand ? jsonNumber(v) : QJsonValue(QJsonValue::Null); };

    QJsonObject flags;
    for (const FlagBit& f : FlagBits()) flags.insert(QLatin1String(f.name), FlagIsSet(img, f));

    QJsonArray channels;
    // Each channel's tone codes go out as raw bytes, where the text output shows them as names.
    for (int ch = 1; ch <= mm::NumChanRecs; ++ch) {
        const QJsonValue none(QJsonValue::Null);
        channels.append(QJsonObject{
            {QStringLiteral("channel"), ch},
            {QStringLiteral("tx"), s.hasBand ? freqJson(s, ch, true) : none},
            {QStringLiteral("rx"), s.hasBand ? freqJson(s, ch, false) : none},
            {QStringLiteral("encode"), img.recordByte(ch, mm::RecEncodeTone)},
            {QStringLiteral("decode"), img.recordByte(ch, mm::RecDecodeTone)},
        });
    }

    // time_out, sample_time and extra_tone go out as the stored bytes, whatever the variant. The
    // text output turns the RDX time-out into its list item.
    return QJsonObject{
        {QStringLiteral("model"), img.byte(mm::ChanCount)},
        {QStringLiteral("name"), jsonText(s.common.name)},
        {QStringLiteral("firmware"), rev ? jsonText(FirmwareVersionText(rev)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("checksum"), QJsonObject{{QStringLiteral("stored"), stored},
                                                 {QStringLiteral("computed"), computed},
                                                 {QStringLiteral("ok"), StoredCheckSumHolds(img)}}},
        {QStringLiteral("band"), s.hasBand ? QJsonValue(s.state.FreqBand) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("first_if"), bandNumber(s.state.FirstIF)},
        {QStringLiteral("if_offset"), bandNumber(s.state.IfOffset)},
        {QStringLiteral("low"), bandNumber(s.state.FreqLow)},
        {QStringLiteral("high"), bandNumber(s.state.FreqHigh)},
        {QStringLiteral("lock_tone"), LockToneItems[static_cast<std::size_t>(LockToneItemFor(img))]},
        {QStringLiteral("flags"), flags},
        {QStringLiteral("sample_time"), img.byte(mm::SampleTime)},
        {QStringLiteral("time_out"), img.byte(mm::TimeOut)},
        {QStringLiteral("extra_tone"), img.byte(mm::ExtraTone)},
        {QStringLiteral("channels"), channels},
    };
}

QString ShowJson(const ShownImage& s) {
    // The document is written indented and UTF-8 encoded.
    return QString::fromUtf8(QJsonDocument(ShowJsonObject(s)).toJson(QJsonDocument::Indented));
}
