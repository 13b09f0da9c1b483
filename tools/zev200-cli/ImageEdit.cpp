#include "ImageEdit.h"

#include "CliCommon.h"
#include "FieldValues.h"
#include "ShownImage.h"

#include "Band.h"
#include "ChannelEditorLogic.h"
#include "CheckSum.h"
#include "CommonDataLogic.h"
#include "Frequency.h"
#include "NumberText.h"
#include "OpenedImage.h"
#include "SpecialsLogic.h"
#include "StartUp.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {
// What a field is to the editors.
enum class Kind {
    Specials, // set in the specials window
    Common,   // set in the common data editor
    Channel,  // set in a channel editor
    Follows,  // follows from other settings; given, it must agree with them
    Reported, // shown, never written
};

const std::map<QString, Kind>& topFields() {
    static const std::map<QString, Kind> fields{
        {QStringLiteral("model"), Kind::Common},       {QStringLiteral("name"), Kind::Common},
        {QStringLiteral("band"), Kind::Common},        {QStringLiteral("lock_tone"), Kind::Common},
        {QStringLiteral("sample_time"), Kind::Common}, {QStringLiteral("time_out"), Kind::Common},
        {QStringLiteral("extra_tone"), Kind::Channel}, {QStringLiteral("first_if"), Kind::Specials},
        {QStringLiteral("if_offset"), Kind::Follows},  {QStringLiteral("low"), Kind::Follows},
        {QStringLiteral("high"), Kind::Follows},       {QStringLiteral("firmware"), Kind::Reported},
        {QStringLiteral("checksum"), Kind::Reported},
    };
    return fields;
}

const QString NoBandMessage =
    QStringLiteral("the image gives no band, so its frequencies are unknown; choose the band first");

// Bits that other choices set: the 1st IF of the specials window, the lock tone list.
bool flagFollows(const QString& name) {
    return name == QLatin1String("IF48") || name == QLatin1String("Lock682") ||
           name == QLatin1String("Lock847");
}

struct Field {
    Kind kind = Kind::Common;
    int channel = 0; // 1..14 for channels.N.*
    QString part;    // tx, rx, encode, decode; a flag's name
};

std::optional<Field> classify(const QString& name) {
    if (const auto it = topFields().find(name); it != topFields().end()) return Field{it->second, 0, {}};
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() == 2 && parts[0] == QLatin1String("flags"))
        for (const FlagBit& f : FlagBits())
            if (parts[1] == QLatin1String(f.name))
                return Field{flagFollows(parts[1]) ? Kind::Follows : Kind::Common, 0, parts[1]};
    if (parts.size() == 3 && parts[0] == QLatin1String("channels")) {
        bool ok = false;
        const int ch = parts[1].toInt(&ok);
        static const QStringList parts3{QStringLiteral("tx"), QStringLiteral("rx"), QStringLiteral("encode"),
                                        QStringLiteral("decode")};
        if (ok && ch >= 1 && ch <= mm::NumChanRecs && parts3.contains(parts[2]) &&
            parts[1] == QString::number(ch))
            return Field{Kind::Channel, ch, parts[2]};
    }
    return std::nullopt;
}

// The value "show --json" prints for a field.
QJsonValue shownValue(const QJsonObject& shown, const QString& field) {
    const QStringList parts = field.split(QLatin1Char('.'));
    if (parts.size() == 2) return shown.value(parts[0]).toObject().value(parts[1]);
    if (parts.size() == 3)
        return shown.value(parts[0]).toArray().at(parts[1].toInt() - 1).toObject().value(parts[2]);
    return shown.value(field);
}

// One line from a window's message (their breaks are a line feed and a carriage return).
QString oneLine(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1String(MessageBreak), QLatin1String(" "));
}

// The program after File > Open of the image, with the variant and dual tone switch stored.
class Editing {
  public:
    Editing(const MemoryImage::Bytes& bytes, const EditRequest& r) : request_(r), bytes_(bytes) {
        state_.Variant = r.variant;
        state_.DualToneEnable = r.dualTone;
        SaveVariantSetting(settings_, state_);
        SaveDualToneSetting(settings_, state_);
        StartUpImage(image_, state_, settings_);
        hasBand_ = TakeOpenedImage(image_, state_, bytes) && ImageGivesBand(image_);
        openedModel_ = image_.byte(mm::ChanCount);
    }

    EditResult run() {
        std::vector<std::pair<Field, FieldValue>> specials, common, channel, follows, named;
        std::set<QString> seen;
        for (const FieldValue& fv : request_.fields) {
            const auto f = classify(fv.field);
            // An empty key is named as "" so that the message still says which field it means.
            if (!f)
                return refuse(fv.field.isEmpty() ? QStringLiteral("\"\"") : fv.field,
                              QStringLiteral("no such field; the fields are those \"show --json\" prints"));
            if (!seen.insert(fv.field).second) return refuse(fv.field, QStringLiteral("given twice"));
            if (f->kind != Kind::Follows && f->kind != Kind::Reported) named.emplace_back(*f, fv);
            switch (f->kind) {
            case Kind::Specials:
                specials.emplace_back(*f, fv);
                break;
            case Kind::Common:
                common.emplace_back(*f, fv);
                break;
            case Kind::Channel:
                channel.emplace_back(*f, fv);
                break;
            case Kind::Follows:
                follows.emplace_back(*f, fv);
                break;
            case Kind::Reported:
                if (!request_.wholeConfiguration)
                    return refuse(
                        fv.field,
                        fv.field == QLatin1String("firmware")
                            ? QStringLiteral("the repeater reports its firmware; it is not set")
                            : QStringLiteral("the checksum is renewed with every edit; it is not set"));
                break;
            }
        }
        // Outside the RDX variant no window shows the time-out and the third tone: their bytes
        // are carried as they are, and a configuration may carry them too.
        std::vector<std::pair<Field, FieldValue>> carried;
        if (!IsRDX(state_))
            for (auto* list : {&common, &channel})
                for (auto it = list->begin(); it != list->end();) {
                    const QString& name = it->second.field;
                    if (name == QLatin1String("time_out") || name == QLatin1String("extra_tone")) {
                        carried.push_back(*it);
                        it = list->erase(it);
                    } else {
                        ++it;
                    }
                }
        // Without a band the editors' OK would write one of their own (the common data editor the
        // program's leftover band group, the channel editor frequencies in it): nothing but the band
        // is taken until one is chosen, in the same edit or before it.
        if (!hasBand_ && !changesBand(changed(common)))
            for (const auto* list : {&specials, &common, &channel, &carried})
                for (const auto& edit : changed(*list)) return refuse(edit.second.field, NoBandMessage);
        // The specials window first: the receive frequencies given are entered with the new IF.
        if (!specialsWindow(changed(specials)) || !commonEditor(changed(common)) ||
            !channelEditor(changed(channel)) || !carry(changed(carried)) || !agrees(follows) ||
            (edited_ && !heldAsAsked(named)))
            return result_;
        if (ifMoved_) tellMovedReceiveFrequencies(channel);
        if (bandChosen_) tellResetFrequencies(channel);
        if (dualToneModel_) tellDualToneModel();
        result_.ok = true;
        // Opening alone (the variants' model rule) is no edit: with nothing changed, the bytes stay.
        result_.bytes = edited_ ? image_.bytes() : bytes_;
        // The opening took another model than the file's (the variants' model rule): an edit writes
        // it, and that is told, unless the model was chosen back.
        if (edited_ && openedModel_ != bytes_[mm::ChanCount] && image_.byte(mm::ChanCount) == openedModel_)
            result_.warnings << QStringLiteral("the %1 variant works with the single-channel model: model %2 "
                                               "is written as %3")
                                    .arg(VariantName(state_.Variant))
                                    .arg(bytes_[mm::ChanCount])
                                    .arg(openedModel_);
        return result_;
    }

  private:
    EditResult& refuse(const QString& field, const QString& message) {
        result_.ok = false;
        result_.field = field;
        result_.message = message;
        return result_;
    }

    static bool changesBand(const std::vector<std::pair<Field, FieldValue>>& edits) {
        return std::any_of(edits.begin(), edits.end(),
                           [](const auto& e) { return e.second.field == QLatin1String("band"); });
    }

    QJsonObject shownNow() const { return ShowJsonObject(ShowImage(image_.bytes(), request_.variant)); }

    // The fields whose value differs from what the image shows now: only they are edits, so a
    // configuration printed by "show" may carry values no list of the windows offers.
    std::vector<std::pair<Field, FieldValue>>
    changed(const std::vector<std::pair<Field, FieldValue>>& fields) const {
        const QJsonObject now = shownNow();
        std::vector<std::pair<Field, FieldValue>> out;
        for (const auto& f : fields) {
            const QJsonValue shown = shownValue(now, f.second.field);
            if (!holds(f.first, f.second, shown)) out.push_back(f);
        }
        return out;
    }

    template <typename T>
    bool read(const FieldValue& fv, std::optional<T> value, const QString& why, T& into) {
        if (!value) {
            refuse(fv.field, why);
            return false;
        }
        into = *value;
        return true;
    }

    // The 1st IF as the specials window's OK stores it, with the checksum renewed as after any
    // edit. Dual tone decode stays as --dual-tone has it; without it the OK clears the image's
    // DualTone bit, as the window's does with "Disable" chosen.
    bool specialsWindow(const std::vector<std::pair<Field, FieldValue>>& edits) {
        if (edits.empty()) return true;
        QString why;
        int firstIf = 0;
        if (!read(edits.front().second, FirstIfValue(edits.front().second.value, why), why, firstIf))
            return false;
        if (firstIf == state_.FirstIF) return true; // another spelling of the IF it has
        edited_ = true;
        ifMoved_ = true;
        StoreSpecials(image_, state_, settings_, Specials{state_.DualToneEnable, firstIf == mm::FirstIfHigh});
        UpdateCheckSum(image_);
        return true;
    }

    static bool givenFor(const std::vector<std::pair<Field, FieldValue>>& channel, int ch, const char* part) {
        return std::any_of(channel.begin(), channel.end(), [ch, part](const auto& e) {
            return e.first.channel == ch && e.first.part == QLatin1String(part);
        });
    }

    // A warning that names the channels shown for which `left` holds, in the singular for one.
    template <typename Left> void tellChannels(Left left, const char* one, const char* many) {
        QStringList channels;
        for (int ch = 1; ch <= ShownChannelCount(state_); ++ch)
            if (left(ch)) channels << QString::number(ch);
        if (channels.isEmpty()) return;
        result_.warnings << QString::fromLatin1(channels.size() == 1 ? one : many)
                                .arg(channels.join(QStringLiteral(", ")));
    }

    // The channel words stay as they are with a new IF, so the receive frequencies not entered
    // again move with it: the repeater will listen there.
    void tellMovedReceiveFrequencies(const std::vector<std::pair<Field, FieldValue>>& channel) {
        tellChannels([&channel](int ch) { return !givenFor(channel, ch, "rx"); },
                     "first_if: the channel words stay, so the receive frequency of channel %1 moves with "
                     "the 1st IF (by 3 MHz)",
                     "first_if: the channel words stay, so the receive frequencies of channels %1 move "
                     "with the 1st IF (by 3 MHz)");
    }

    // Choosing a band sets every channel's words to the band's default, as the band list does; the
    // frequencies not entered again with it are gone from the file.
    void tellResetFrequencies(const std::vector<std::pair<Field, FieldValue>>& channel) {
        tellChannels(
            [&channel](int ch) { return !givenFor(channel, ch, "tx") || !givenFor(channel, ch, "rx"); },
            "band: a band chosen resets the channel frequencies, as the band list does; channel %1 "
            "has the band's default where not given here",
            "band: a band chosen resets the channel frequencies, as the band list does; channels %1 "
            "have the band's default where not given here");
    }

    void tellDualToneModel() {
        result_.warnings << QStringLiteral(
            "flags.DualTone: dual tone decode works with the single-channel model: "
            "model 14 is written as 1");
    }

    bool commonEditor(const std::vector<std::pair<Field, FieldValue>>& edits) {
        if (edits.empty()) return true;
        edited_ = true;
        std::map<QString, const FieldValue*> by;
        for (const auto& e : edits) by[e.first.part.isEmpty() ? e.second.field : e.first.part] = &e.second;
        auto given = [&by](const char* key) -> const FieldValue* {
            const auto it = by.find(QLatin1String(key));
            return it == by.end() ? nullptr : it->second;
        };
        QString why;
        // Opening the window, then the choices that act at once, in the order of the window.
        CommonData d = DecodeCommonData(image_, state_);
        if (const FieldValue* fv = given("model")) {
            int model = 0;
            if (!read(*fv, ModelValue(fv->value, why), why, model)) return false;
            ChooseModel(image_, state_, model, true);
        }
        if (const FieldValue* fv = given("band")) {
            if (fv->value.isNull())
                return refuse(fv->field,
                              QStringLiteral("a band is needed: the band list has no empty choice")),
                       false;
            int band = 0;
            if (!read(*fv, BandValue(fv->value, why), why, band)) return false;
            // The list shows the band of the state also when the image gives none; choosing it
            // then takes another band first, as choosing away and back does in the window.
            if (!hasBand_ && band == state_.FreqBand)
                ChooseBand(image_, state_, settings_, band == 0 ? 1 : 0);
            ChooseBand(image_, state_, settings_, band);
            hasBand_ = true;
            bandChosen_ = true;
        }
        if (const FieldValue* fv = given("DualTone")) {
            bool on = false;
            if (!read(*fv, FlagValue(fv->value, why), why, on)) return false;
            if (!state_.DualToneEnable)
                return refuse(fv->field,
                              QStringLiteral("the Dual Tone Decode box shows only when dual tone is enabled "
                                             "(--dual-tone)")),
                       false;
            if (on && given("model") && state_.NumChannels != 1)
                return refuse(QStringLiteral("model"),
                              QStringLiteral("checking Dual Tone Decode sets the single-channel "
                                             "model")),
                       false;
            if (on) {
                const int model = state_.NumChannels;
                ApplyDualToneRule(image_, state_, true);
                dualToneModel_ = state_.NumChannels != model;
            }
            d.DualTone = on;
        }
        // What OK reads from the controls.
        d.model = state_.NumChannels;
        d.band = state_.FreqBand;
        const std::pair<const char*, bool CommonData::*> flags[]{
            {"CorHigh", &CommonData::CorHigh},     {"Trunked", &CommonData::Trunked},
            {"OnAirHigh", &CommonData::OnAirHigh}, {"TxDeEmp", &CommonData::TxDeEmp},
            {"RxPreEmp", &CommonData::RxPreEmp},   {"PrioritySample", &CommonData::PrioritySample},
            {"LocalMic", &CommonData::LocalMic},   {"Courtesy", &CommonData::Courtesy},
        };
        for (const auto& [name, member] : flags)
            if (const FieldValue* fv = given(name))
                if (!read(*fv, FlagValue(fv->value, why), why, d.*member)) return false;
        if (const FieldValue* fv = given("name"))
            if (!read(*fv, NameValue(fv->value, why), why, d.name)) return false;
        if (const FieldValue* fv = given("lock_tone"))
            if (!read(*fv, LockToneValue(fv->value, why), why, d.lockTone)) return false;
        if (const FieldValue* fv = given("sample_time")) {
            int item = 0;
            if (!read(*fv, IntervalValue(fv->value, why), why, item)) return false;
            d.interval = item == NoInterval ? std::nullopt : std::optional<int>(item);
        }
        if (const FieldValue* fv = given("time_out")) {
            if (!IsRDX(state_))
                return refuse(fv->field,
                              WithVariantNames(QStringLiteral("only the {RDX} variant's common data editor "
                                                              "sets the time-out (--variant {RDX})"))),
                       false;
            if (!read(*fv, TimeOutValue(fv->value, why), why, d.timeOut)) return false;
        }
        EncodeCommonData(image_, state_, d);
        return true;
    }

    bool channelEditor(const std::vector<std::pair<Field, FieldValue>>& edits) {
        if (edits.empty()) return true;
        edited_ = true;
        std::vector<std::pair<Field, FieldValue>> shown, hidden;
        for (const auto& [f, fv] : edits) {
            if (state_.NumChannels == 1 && f.channel > 1) {
                if (!request_.wholeConfiguration)
                    return refuse(fv.field,
                                  QStringLiteral("the single-channel model (%1) has channel 1 only; the "
                                                 "14-channel model (model 14) has the others")
                                      .arg(QString::fromStdString(ModelCaption200(state_)))),
                           false;
                hidden.emplace_back(f, fv);
                continue;
            }
            if (f.channel == 0 && (state_.NumChannels != 1 || !IsRDX(state_)))
                return refuse(fv.field, WithVariantNames(QStringLiteral(
                                            "the third tone is shown only by the {RDX} "
                                            "variant's single-channel editor (--variant {RDX})"))),
                       false;
            shown.emplace_back(f, fv);
        }
        if (!hidden.empty() && !hiddenChannels(hidden)) return false;
        if (shown.empty()) return true;
        return ShownChannelCount(state_) == 1 ? channel1(shown) : channels14(shown);
    }

    // A whole configuration of the single-channel model still carries the records of channels 2
    // to 14, which no window shows then: their tones are checked as the 14-channel editor checks
    // a row, as when the model is made 14 for the edit and 1 again. Their frequencies are no box's:
    // a variant's preset or another band leaves there words that read as frequencies outside the
    // band, even below zero ("000-11.87"), so each is taken in its own direction, snapped to the
    // step, as long as its word can be stored. Rows not given, channel 1 among them, are left as
    // they are, and so is every byte of a given row that no given field names.
    bool hiddenChannels(const std::vector<std::pair<Field, FieldValue>>& edits) {
        MemoryImage scratch = image_;
        ProgramState as14 = state_;
        as14.NumChannels = static_cast<std::int16_t>(mm::NumChanRecs);
        Rows14 rows = LoadChannels14(scratch, as14);
        std::map<int, std::int32_t> words; // image offset of a given word, and the word
        std::set<int> given, tones;        // the rows given, the offsets of the tones given
        for (const auto& [f, fv] : edits) {
            given.insert(f.channel);
            const bool tx = f.part == QLatin1String("tx");
            if (!tx && f.part != QLatin1String("rx")) {
                if (!editRow(rows[static_cast<std::size_t>(f.channel - 1)], f, fv, EncodeKind14,
                             EncodeCaption14(as14), DecodeCaption14))
                    return false;
                tones.insert(mm::ChanRecOffset(f.channel) +
                             (f.part == QLatin1String("encode") ? mm::RecEncodeTone : mm::RecDecodeTone));
                continue;
            }
            QString why;
            double asked = 0.0;
            if (!read(fv, HiddenFreqValue(fv.value, why), why, asked)) return false;
            double freq = SnapFreq(as14, asked);
            // Nine characters cut what lies beyond them (1001.60625 shows as "1001.6062"): given
            // as the box shows it, the step above is meant when it is the one that shows so. A
            // whole number ("-18.435") means itself.
            const std::string askedText = FormatFreq(NumberToText(asked), 9);
            const bool asShown =
                fv.value.isString() && fv.value.toString().trimmed().toStdString() == askedText;
            if (const double up = freq + ChannelStep(as14);
                asShown && FormatFreq(NumberToText(up), 9) == askedText)
                freq = up;
            const std::string text = FormatFreq(NumberToText(freq), 9);
            // A frequency a box can show whole is stored from its box text, as the editor stores it.
            const double stored = freq >= 0.0 && freq < 1000.0 ? TextToNumber(text) : freq;
            const std::int32_t word = FreqToCount(as14, stored, tx ? 0.0 : as14.IfOffset);
            if (!SynthWordFits(word, as14))
                return refuse(fv.field, QStringLiteral("%1 MHz gives a divide number this band's synthesizer "
                                                       "word cannot hold")
                                            .arg(QString::fromStdString(text))),
                       false;
            words[mm::ChanRecOffset(f.channel) + (tx ? mm::RecTxWord : mm::RecRxWord)] = word;
            snapped_[fv.field] = text;
        }
        std::vector<ToneIssue> issues = CheckTones14(rows, scratch, as14);
        std::erase_if(issues, [&given](const ToneIssue& issue) { return !given.count(issue.row + 1); });
        if (!takeToneIssues(issues)) return false;
        StoreChannels14(scratch, as14, rows);
        for (const int offset : tones) image_.setByte(offset, scratch.byte(offset));
        for (const auto& [offset, word] : words) PutSynthWord(image_, offset, word, as14);
        UpdateCheckSum(image_);
        return true;
    }

    // One row's edits into the row as the editor holds it.
    bool editRow(ChannelRow& row, const Field& f, const FieldValue& fv, ToneSelectorKind encodeKind,
                 const std::string& encodeList, const std::string& decodeList) {
        QString why;
        if (f.part == QLatin1String("tx")) return read(fv, FreqBoxValue(fv.value, why), why, row.txText);
        if (f.part == QLatin1String("rx")) return read(fv, FreqBoxValue(fv.value, why), why, row.rxText);
        if (f.part == QLatin1String("encode"))
            return read(fv, TonePosition(fv.value, encodeKind, encodeList, why), why, row.encode);
        return read(fv, TonePosition(fv.value, DecodeKind, decodeList, why), why, row.decode);
    }

    QString boxField(int index) const {
        return QStringLiteral("channels.%1.%2")
            .arg(index / 2 + 1)
            .arg(index % 2 ? QStringLiteral("rx") : QStringLiteral("tx"));
    }

    // The checks of OK, in the window's order: every frequency box, then the tones.
    bool checkAndStore(std::vector<std::string*> boxes, const std::vector<ToneIssue>& issues) {
        if (const int bad = CheckAllFreqs(std::move(boxes), state_); bad >= 0)
            return refuse(boxField(bad), QString::fromStdString(RangeMessage(state_))), false;
        return takeToneIssues(issues);
    }

    // The tone checks' outcome as the editor's OK meets it: an error refuses, a question is
    // answered OK and told.
    bool takeToneIssues(const std::vector<ToneIssue>& issues) {
        for (const ToneIssue& issue : issues) {
            if (issue.kind == ToneIssue::Kind::Error)
                return refuse(QStringLiteral("channels.%1.encode").arg(issue.row + 1), oneLine(issue.text)),
                       false;
            result_.warnings << oneLine(issue.text);
        }
        return true;
    }

    // A frequency asked as its box holds it after the check's snap, for the comparison at the end.
    void keepSnapped(const Field& f, const FieldValue& fv, const ChannelRow& row) {
        if (f.part == QLatin1String("tx")) snapped_[fv.field] = row.txText;
        if (f.part == QLatin1String("rx")) snapped_[fv.field] = row.rxText;
    }

    bool channel1(const std::vector<std::pair<Field, FieldValue>>& edits) {
        Channel1 c = LoadChannel1(image_, state_);
        for (const auto& [f, fv] : edits) {
            QString why;
            if (f.channel == 0) {
                if (!read(fv, TonePosition(fv.value, ExtraKind, "third tone", why), why, c.extra))
                    return false;
            } else if (!editRow(c.row, f, fv, EncodeKind1(state_), EncodeCaption1(state_),
                                DecodeCaption1(state_))) {
                return false;
            }
        }
        if (!checkAndStore({&c.row.txText, &c.row.rxText}, CheckTones1(c, image_, state_))) return false;
        StoreChannel1(image_, state_, c);
        for (const auto& [f, fv] : edits) keepSnapped(f, fv, c.row);
        return true;
    }

    bool channels14(const std::vector<std::pair<Field, FieldValue>>& edits) {
        Rows14 rows = LoadChannels14(image_, state_);
        for (const auto& [f, fv] : edits)
            if (!editRow(rows[static_cast<std::size_t>(f.channel - 1)], f, fv, EncodeKind14,
                         EncodeCaption14(state_), DecodeCaption14))
                return false;
        std::vector<std::string*> boxes;
        for (ChannelRow& r : rows) {
            boxes.push_back(&r.txText);
            boxes.push_back(&r.rxText);
        }
        if (!checkAndStore(boxes, CheckTones14(rows, image_, state_))) return false;
        StoreChannels14(image_, state_, rows);
        for (const auto& [f, fv] : edits) keepSnapped(f, fv, rows[static_cast<std::size_t>(f.channel - 1)]);
        return true;
    }

    // The carried bytes, with the checksum renewed as after any edit. The third tone stays one the
    // channel editor keeps when it opens.
    bool carry(const std::vector<std::pair<Field, FieldValue>>& edits) {
        if (edits.empty()) return true;
        edited_ = true;
        for (const auto& [f, fv] : edits) {
            const bool tone = fv.field == QLatin1String("extra_tone");
            bool number = false;
            int n = -1;
            if (fv.value.isDouble()) {
                n = fv.value.toInt(-1);
                number = fv.value.toDouble() == n;
            } else if (fv.value.isString()) {
                n = fv.value.toString().trimmed().toInt(&number);
            }
            if (!number || n < 0 || n > 255 ||
                (tone && SanitiseToneCode(ExtraKind, static_cast<std::uint8_t>(n)) != n))
                return refuse(fv.field,
                              WithVariantNames(
                                  tone ? WithListFacts(
                                             QStringLiteral("outside the {RDX} variant the third tone is "
                                                            "carried as its code, 0 to {lastTone}"))
                                       : QStringLiteral(
                                             "outside the {RDX} variant the time-out is carried as its "
                                             "stored byte, 0 to 255"))),
                       false;
            image_.setByte(tone ? mm::ExtraTone : mm::TimeOut, static_cast<std::uint8_t>(n));
        }
        UpdateCheckSum(image_);
        return true;
    }

    // The image as the edit leaves it, in the form of "show --json": the bytes to be written with
    // the state the edit left (a model chosen stays, also where a variant's opening would show the
    // single-channel one).
    QJsonObject heldNow() const {
        ShownImage held;
        held.image = image_;
        held.state = state_;
        held.hasBand = hasBand_;
        MemoryImage image = image_;
        ProgramState state = state_;
        held.common = DecodeCommonData(image, state);
        return ShowJsonObject(held);
    }

    // Whether the edited image holds the value asked for a field, as the field's reader takes the
    // value: a list's text or its number, a name as the box stores it, a frequency as its box
    // snaps it.
    bool holds(const Field& f, const FieldValue& fv, const QJsonValue& held) const {
        const QString& name = fv.field;
        if (SameFieldAsShown(name, fv.value, held)) return true;
        if (name == QLatin1String("name")) return false;
        QString why;
        const auto same = [](const auto& a, const auto& b) { return a && b && *a == *b; };
        if (f.part == QLatin1String("tx") || f.part == QLatin1String("rx")) {
            const auto it = snapped_.find(name);
            const std::optional<std::string> asked =
                it != snapped_.end() ? std::optional<std::string>(it->second) : FreqBoxValue(fv.value, why);
            return asked && held.isString() &&
                   std::fabs(QString::fromStdString(*asked).toDouble() - held.toString().toDouble()) < 5e-6;
        }
        if (f.part == QLatin1String("encode") || f.part == QLatin1String("decode") ||
            name == QLatin1String("extra_tone")) {
            const ToneSelectorKind kind = f.part == QLatin1String("decode")           ? DecodeKind
                                          : f.channel == 0                            ? ExtraKind
                                          : state_.NumChannels == 1 && f.channel == 1 ? EncodeKind1(state_)
                                                                                      : EncodeKind14;
            return same(TonePosition(fv.value, kind, {}, why), TonePosition(held, kind, {}, why));
        }
        if (!f.part.isEmpty()) return same(FlagValue(fv.value, why), FlagValue(held, why));
        if (name == QLatin1String("model")) return same(ModelValue(fv.value, why), ModelValue(held, why));
        if (name == QLatin1String("band")) return same(BandValue(fv.value, why), BandValue(held, why));
        if (name == QLatin1String("first_if"))
            return same(FirstIfValue(fv.value, why), FirstIfValue(held, why));
        if (name == QLatin1String("lock_tone"))
            return same(LockToneValue(fv.value, why), LockToneValue(held, why));
        if (name == QLatin1String("sample_time"))
            return same(IntervalValue(fv.value, why), IntervalValue(held, why));
        if (name == QLatin1String("time_out"))
            return same(TimeOutValue(fv.value, why), TimeOutValue(held, why));
        return false;
    }

    // Every field named must end as asked. Opening an editor and its rules may change values the
    // user did not mean to touch (the dual tone bit takes the single-channel model, the RDX
    // time-out is brought into its list, a tone outside its list is cleared): such an edit is
    // refused rather than written with another value than the one asked.
    bool heldAsAsked(const std::vector<std::pair<Field, FieldValue>>& named) {
        const QJsonObject held = heldNow();
        for (const auto& [f, fv] : named) {
            const QJsonValue value = shownValue(held, fv.field);
            if (holds(f, fv, value)) continue;
            return refuse(fv.field, QStringLiteral("%1 is asked, but the edited image would hold %2 (the "
                                                   "editors change it as they take the other values)")
                                        .arg(ValueText(fv.value), ValueText(value))),
                   false;
        }
        return true;
    }

    // Values that follow from other settings must agree with them once everything is applied.
    bool agrees(const std::vector<std::pair<Field, FieldValue>>& follows) {
        const QJsonObject now = shownNow();
        for (const auto& [f, fv] : follows) {
            const QJsonValue shown = shownValue(now, fv.field);
            if (SameAsShown(fv.value, shown)) continue;
            const QString from = f.part == QLatin1String("Lock682") || f.part == QLatin1String("Lock847")
                                     ? QStringLiteral("lock_tone")
                                 : f.part == QLatin1String("IF48") ? QStringLiteral("first_if")
                                 : fv.field == QLatin1String("if_offset")
                                     ? QStringLiteral("band and first_if")
                                     : QStringLiteral("band");
            return refuse(fv.field, QStringLiteral("follows from %1 and is %2 here; it is not set on its own")
                                        .arg(from, ValueText(shown))),
                   false;
        }
        return true;
    }

    const EditRequest& request_;
    const MemoryImage::Bytes bytes_;
    bool edited_ = false; // whether an editor or a carried byte changed the image
    MemoryImage image_;
    ProgramState state_;
    MemorySettingsStore settings_;
    bool hasBand_ = false;
    bool ifMoved_ = false;       // the 1st IF changed
    bool bandChosen_ = false;    // a band was chosen: every channel's words were reset
    bool dualToneModel_ = false; // checking Dual Tone Decode took the single-channel model
    std::uint8_t openedModel_ = 0;
    std::map<QString, std::string> snapped_; // frequency fields: the box text once snapped
    EditResult result_;
};
} // namespace

QString EditableFieldsHelp() {
    return QStringLiteral(
        "  model            1 or 14\n"
        "  name             up to 8 characters (upper-cased), \"KESTREL\"\n"
        "  band             0 to {lastBand} or the band list's text, \"UHF: 450-470 MHz\"; as in the band "
        "list,\n"
        "                   a band chosen resets every channel's frequencies not given with it\n"
        "  first_if         the 1st IF of the specials window: 45 or 48 (\"48 MHz\"); the channel words\n"
        "                   stay, so receive frequencies not given move with it\n"
        "  lock_tone        {lockTones}\n"
        "  sample_time      {intervals}; none or 0\n"
        "  time_out         {timeOuts} ({RDX} variant); elsewhere the byte\n"
        "                   is carried as it is, 0 to 255\n"
        "  extra_tone       the third tone: \"----\", \"67.0\" ... ({RDX} variant) or a code 0 to "
        "{lastTone}\n"
        "  flags.NAME       on or off: CorHigh, Trunked, OnAirHigh, TxDeEmp, RxPreEmp, PrioritySample,\n"
        "                   LocalMic, Courtesy, DualTone (with --dual-tone; on takes the\n"
        "                   single-channel model)\n"
        "  channels.N.tx    channel N (1 to {channels}) transmit frequency, \"146.52000\" or 146.52\n"
        "  channels.N.rx    channel N receive frequency\n"
        "  channels.N.encode  \"----\", \"67.0\" ... or a code 0 to {lastTone}\n"
        "  channels.N.decode  \"67.0\" ... or a code 1 to {lastTone}\n"
        "if_offset, low, high and flags.IF48, Lock682, Lock847 follow from the band, the\n"
        "1st IF and the lock tone: given, they must agree with them. firmware and checksum are\n"
        "reported, never set (the checksum is renewed as the editors' OK renews it).\n");
}

EditResult EditImage(const MemoryImage::Bytes& bytes, const EditRequest& request) {
    return Editing(bytes, request).run();
}
