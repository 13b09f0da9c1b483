#include "ShownImage.h"

#include "BandTable.h"
#include "CheckSum.h"
#include "FileName.h"
#include "Frequency.h"
#include "OpenedImage.h"
#include "StartUp.h"
#include "ToneTable.h"

#include <QStringList>

#include <optional>

ShownImage ShowImage(const MemoryImage::Bytes& bytes, VariantKind variant) {
    ShownImage shown;
    MemorySettingsStore store;
    shown.state.Variant = variant;
    SaveVariantSetting(store, shown.state);
    StartUpImage(shown.image, shown.state, store);
    shown.hasBand = TakeOpenedImage(shown.image, shown.state, store, bytes);
    // The editor's opening may touch the image (RDX time-out, dual tone model): a copy takes that.
    MemoryImage editorImage = shown.image;
    ProgramState editorState = shown.state;
    shown.common = DecodeCommonData(editorImage, editorState);
    return shown;
}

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
std::string hex(std::uint8_t b) {
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper().toStdString();
}

// A stored tone code as the tone lists name it; a code beyond the table by its number.
std::string toneText(std::uint8_t code) {
    static const std::vector<std::string> items = ToneListItems(ToneSelectorKind::WithNone);
    const int position = PositionOfCode(ToneSelectorKind::WithNone, code);
    if (position < 0) return "code " + std::to_string(code);
    return items[static_cast<std::size_t>(position)];
}

std::string trimmed(const std::string& s) {
    return QString::fromStdString(s).trimmed().toStdString();
}

std::string bandText(const ShownImage& s) {
    if (!s.hasBand) return "none";
    return std::string(BandRowFor(s.state.FreqBand).label) + " (" + StepCaption(s.state) + ", " +
           IfCaption(s.state) + ")";
}

std::string modelText(const ShownImage& s) {
    const int model = s.image.byte(mm::ChanCount);
    if (model == 1) return "1 (" + ModelCaption200(s.state) + ")";
    return std::to_string(model);
}

std::string checkSumText(const MemoryImage& image) {
    const std::uint8_t stored = image.byte(mm::CheckSum);
    const std::uint8_t computed = CalcCheckSum(image);
    if (stored == computed) return hex(stored) + " (good)";
    return hex(stored) + " (wrong: computed " + hex(computed) + ")";
}

std::string timeOutText(const ShownImage& s) {
    // Only the RDX variant shows the timer; elsewhere the byte is carried as it is.
    if (IsRDX(s.state)) return trimmed(TimeOutItems()[static_cast<std::size_t>(s.common.timeOut)]);
    return std::to_string(s.image.byte(mm::TimeOut));
}

std::string intervalText(const ShownImage& s) {
    if (!s.common.interval) return "none";
    return IntervalItems()[static_cast<std::size_t>(*s.common.interval)];
}

QString jsonString(const std::string& text) {
    QString out = QStringLiteral("\"");
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\')
            out += QStringLiteral("\\") + QLatin1Char(ch);
        else if (c < 0x20 || c >= 0x7F)
            out += QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0'));
        else
            out += QLatin1Char(ch);
    }
    return out + QLatin1Char('"');
}

QString jsonNumber(double value) {
    return QString::number(value, 'g', 7);
}

QString jsonBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

const QString Null = QStringLiteral("null");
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
    for (const FlagBit& f : FlagBits()) fields.push_back({f.name, FlagIsSet(s.image, f) ? "on" : "off"});
    return fields;
}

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

QString ShowText(const ShownImage& s) {
    QString out;
    for (const ShownField& f : SettingFields(s))
        out += QStringLiteral("%1 %2\n")
                   .arg(QString::fromStdString(f.label + ":"), -15)
                   .arg(QString::fromStdString(f.value));
    // The channel editor of the model: the single channel, or all fourteen for any other count.
    const int channels = s.image.byte(mm::ChanCount) == 1 ? 1 : mm::NumChanRecs;
    out += QStringLiteral("\nchannel  tx         rx         encode  decode\n");
    for (int ch = 1; ch <= channels; ++ch) {
        const auto f = ChannelFields(s, ch);
        out += QStringLiteral("%1  %2  %3  %4  %5\n")
                   .arg(ch, 7)
                   .arg(QString::fromStdString(f[0].value), -9)
                   .arg(QString::fromStdString(f[1].value), -9)
                   .arg(QString::fromStdString(f[2].value), -6)
                   .arg(QString::fromStdString(f[3].value));
    }
    return out;
}

QString ShowJson(const ShownImage& s) {
    const MemoryImage& img = s.image;
    const std::uint8_t rev = img.byte(mm::FirmwareRev);
    const std::uint8_t stored = img.byte(mm::CheckSum);
    const std::uint8_t computed = CalcCheckSum(img);
    auto bandNumber = [&s](double v) { return s.hasBand ? jsonNumber(v) : Null; };

    QStringList flags;
    for (const FlagBit& f : FlagBits())
        flags << QStringLiteral("    \"%1\": %2").arg(QLatin1String(f.name), jsonBool(FlagIsSet(img, f)));

    QStringList channels;
    for (int ch = 1; ch <= mm::NumChanRecs; ++ch) {
        const QString tx = s.hasBand ? jsonString(TxText(img, ch, s.state)) : Null;
        const QString rx = s.hasBand ? jsonString(RxText(img, ch, s.state)) : Null;
        channels << QStringLiteral(
                        "    {\"channel\": %1, \"tx\": %2, \"rx\": %3, \"encode\": %4, \"decode\": %5}")
                        .arg(ch)
                        .arg(tx, rx)
                        .arg(img.recordByte(ch, mm::RecEncodeTone))
                        .arg(img.recordByte(ch, mm::RecDecodeTone));
    }

    QStringList members;
    members << QStringLiteral("\"model\": %1").arg(img.byte(mm::ChanCount))
            << QStringLiteral("\"name\": %1").arg(jsonString(s.common.name))
            << QStringLiteral("\"firmware\": %1").arg(rev ? jsonString(FirmwareVersionText(rev)) : Null)
            << QStringLiteral("\"checksum\": {\"stored\": %1, \"computed\": %2, \"ok\": %3}")
                   .arg(stored)
                   .arg(computed)
                   .arg(jsonBool(stored == computed))
            << QStringLiteral("\"band\": %1").arg(s.hasBand ? QString::number(s.state.FreqBand) : Null)
            << QStringLiteral("\"first_if\": %1").arg(bandNumber(s.state.FirstIF))
            << QStringLiteral("\"if_offset\": %1").arg(bandNumber(s.state.IfOffset))
            << QStringLiteral("\"low\": %1").arg(bandNumber(s.state.FreqLow))
            << QStringLiteral("\"high\": %1").arg(bandNumber(s.state.FreqHigh))
            << QStringLiteral("\"lock_tone\": %1")
                   .arg(jsonString(LockToneItems[static_cast<std::size_t>(LockToneItemFor(img))]))
            << QStringLiteral("\"flags\": {\n%1\n  }").arg(flags.join(QStringLiteral(",\n")))
            << QStringLiteral("\"sample_time\": %1").arg(img.byte(mm::SampleTime))
            << QStringLiteral("\"time_out\": %1").arg(img.byte(mm::TimeOut))
            << QStringLiteral("\"extra_tone\": %1").arg(img.byte(mm::ExtraTone))
            << QStringLiteral("\"channels\": [\n%1\n  ]").arg(channels.join(QStringLiteral(",\n")));
    return QStringLiteral("{\n  %1\n}\n").arg(members.join(QStringLiteral(",\n  ")));
}
