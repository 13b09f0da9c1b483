/*
 * Holds the editors' logic that needs no window. It loads records into rows of box texts and tone
 * positions, checks tones and frequency boxes, and stores rows back. The load sanitises tone codes
 * straight into the image. An OK runs CheckAllFreqs, then CheckTones14 or CheckTones1, then the
 * matching store. A store renews the checksum and compares whole images to decide whether the data
 * became unsaved. The variant chooses the single-channel encode selector kind, the check messages,
 * the captions and the help keys.
 */
#include "ChannelEditorLogic.h"

#include "CheckSum.h"
#include "Frequency.h"
#include "NumberText.h"

namespace {
const std::string kBreak = MessageBreak;

bool dualToneOn(const MemoryImage& image, const ProgramState& state) {
    // Dual tone counts only when both the setting and the image flag are on.
    return state.DualToneEnable && image.sysFlag2(mm::DualTone);
}

// Load one record: texts, then the tone codes sanitised in the image, then the positions.
ChannelRow loadRow(MemoryImage& image, const ProgramState& state, int channel, ToneSelectorKind encodeKind) {
    ChannelRow row;
    row.rxText = RxText(image, channel, state);
    row.txText = TxText(image, channel, state);
    // The kind matters here: code 0 stays 0 on a TonesOnly encode list and then loads as nothing
    // selected.
    const auto enc = SanitiseToneCode(encodeKind, image.recordByte(channel, mm::RecEncodeTone));
    const auto dec = SanitiseToneCode(DecodeKind, image.recordByte(channel, mm::RecDecodeTone));
    // The sanitised codes are written back before positions are taken, so the image matches the
    // editor even if the edit is cancelled.
    image.setRecordByte(channel, mm::RecEncodeTone, enc);
    image.setRecordByte(channel, mm::RecDecodeTone, dec);
    row.encode = PositionOfCode(encodeKind, enc);
    row.decode = PositionOfCode(DecodeKind, dec);
    return row;
}

void storeRow(MemoryImage& image, const ProgramState& state, int channel, const ChannelRow& row,
              ToneSelectorKind encodeKind) {
    StoreChannelFreqs(image, channel, row.txText, row.rxText, state);
    // A list with nothing selected (-1) stores code 0.
    image.setRecordByte(channel, mm::RecEncodeTone, CodeOfPosition(encodeKind, row.encode));
    image.setRecordByte(channel, mm::RecDecodeTone, CodeOfPosition(DecodeKind, row.decode));
}

// The two messages both channel editors give, the 14-channel one after the channel's number.
const std::string EmgToneSameText = "Emg Tone cannot be the" + kBreak + "same as the decode Tone...";
const std::string EncodeSameAsDecodeText =
    "Encode PL should not be the" + kBreak + "same as the Decode PL...";

ToneIssue error(std::string text, int row = 0, int focusRow = 0) {
    // An error may send the focus to a row other than the one it is about; a warning always
    // focuses its own row.
    return {ToneIssue::Kind::Error, std::move(text), focusRow, row};
}
ToneIssue warning(std::string text, int row = 0) {
    return {ToneIssue::Kind::Warning, std::move(text), row, row};
}

bool finish(MemoryImage& image, ProgramState& state, const MemoryImage::Bytes& before) {
    // The checksum is renewed before the comparison, so it is part of it. Because `before` is
    // taken after the load's sanitising, those load-time writes never count as a change.
    UpdateCheckSum(image);
    const bool changed = image.bytes() != before;
    if (changed) state.DataSaved = false;
    return changed;
}
} // namespace

ToneSelectorKind EncodeKind1(const ProgramState& state) {
    // The RDX single-channel encode list has no "----" entry.
    return IsRDX(state) ? ToneSelectorKind::TonesOnly : ToneSelectorKind::WithNone;
}

Rows14 LoadChannels14(MemoryImage& image, const ProgramState& state) {
    Rows14 rows;
    for (int k = 0; k < NumRows14; ++k)
        rows[static_cast<std::size_t>(k)] = loadRow(image, state, k + 1, EncodeKind14);
    return rows;
}

Channel1 LoadChannel1(MemoryImage& image, const ProgramState& state) {
    Channel1 c;
    c.row = loadRow(image, state, 1, EncodeKind1(state));
    // The third tone is kept clean in every variant, though only RDX shows it.
    const auto extra = SanitiseToneCode(ExtraKind, image.byte(mm::ExtraTone));
    image.setByte(mm::ExtraTone, extra);
    // Outside RDX, extra stays -1 even though the byte was sanitised.
    if (IsRDX(state)) c.extra = PositionOfCode(ExtraKind, extra);
    return c;
}

std::vector<ToneIssue> CheckTones14(const Rows14& rows, const MemoryImage& image, const ProgramState& state) {
    std::vector<ToneIssue> issues;
    // With dual tone on, the 14-channel editor makes no tone checks at all.
    if (dualToneOn(image, state)) return issues;
    for (int k = 0; k < NumRows14; ++k) {
        const ChannelRow& r = rows[static_cast<std::size_t>(k)];
        // Compared by code: encode at "----" (position 0) and decode with nothing selected (-1)
        // both give code 0 and so match.
        if (!SameTone(EncodeKind14, r.encode, DecodeKind, r.decode)) continue;
        const std::string head = "Channel # " + std::to_string(k + 1) + ":" + kBreak;
        if (IsWestmark(state)) {
            // The emergency tone must differ; the first offending row stops, focus goes to row 1.
            issues.push_back(error(head + EmgToneSameText, k, 0));
            return issues;
        }
        // Outside Westmark, every matching row adds a warning, and each one is asked in turn.
        issues.push_back(warning(head + EncodeSameAsDecodeText, k));
    }
    return issues;
}

std::vector<ToneIssue> CheckTones1(const Channel1& c, const MemoryImage& image, const ProgramState& state) {
    std::vector<ToneIssue> issues;
    const int e = c.row.encode;
    const int d = c.row.decode;
    const int x = c.extra;
    const ToneSelectorKind ek = EncodeKind1(state);
    const bool dual = dualToneOn(image, state);
    if (dual) {
        // Judged by tone, not by list position, so that a list without "----" is read right too.
        if (CodeOfPosition(ek, e) == 0) {
            issues.push_back(
                error("Dual Tone Decode Operation" + kBreak + "Requires an Encode Tone to be entered..."));
            return issues;
        }
        if (SameTone(ek, e, DecodeKind, d)) {
            issues.push_back(error("Dual Tone Decode Operation" + kBreak + "Encode PL cannot be the same as" +
                                   kBreak + "the Decode PL..."));
            return issues;
        }
    }
    if (IsRDX(state)) {
        if (SameTone(ek, e, DecodeKind, d)) {
            issues.push_back(error("\"C\" Tone cannot be the" + kBreak +
                                   "same as the \"S\" Tone...")); // the letters are quoted
            return issues;
        }
        // These warnings come only after the "C" and "S" tones were found to differ, and both can
        // be raised together.
        if (SameTone(ExtraKind, x, DecodeKind, d))
            issues.push_back(warning("Encode PL should not be the" + kBreak + "same as \"S\" Tone..."));
        if (SameTone(ExtraKind, x, ek, e))
            issues.push_back(warning("Encode PL should not be the" + kBreak + "same as \"C\" Tone..."));
    }
    if (IsWestmark(state) && SameTone(ek, e, DecodeKind, d)) {
        issues.push_back(error(EmgToneSameText));
        return issues;
    }
    if (!dual && SameTone(ek, e, DecodeKind, d)) issues.push_back(warning(EncodeSameAsDecodeText));
    return issues;
}

bool FreqBoxEncodes(const std::string& boxText, const ProgramState& state) {
    const double f = TextToNumber(boxText);
    // The text must give a count that fits at offset 0 and also at state.IfOffset.
    return SynthWordFits(FreqToCount(state, f, 0.0), state) &&
           SynthWordFits(FreqToCount(state, f, state.IfOffset), state);
}

bool FreqBoxAcceptable(const std::string& text, const ProgramState& state) {
    const FreqCheck check = CheckFreqBox(text, state);
    // The encode test uses the snapped text that CheckFreqBox returns, not the raw one.
    return check.accepted && FreqBoxEncodes(check.boxText, state);
}

int CheckAllFreqs(std::vector<std::string*> boxes, const ProgramState& state) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        std::string& text = *boxes[i];
        // Acceptance is judged on the raw text. The box then takes its snapped text even when
        // refused, and boxes after the first refused one are left untouched.
        const bool ok = FreqBoxAcceptable(text, state);
        text = CheckFreqBox(text, state).boxText;
        if (!ok) return static_cast<int>(i);
    }
    return -1;
}

bool StoreChannels14(MemoryImage& image, ProgramState& state, const Rows14& rows) {
    const auto before = image.bytes();
    for (int k = 0; k < NumRows14; ++k)
        storeRow(image, state, k + 1, rows[static_cast<std::size_t>(k)], EncodeKind14);
    // Returns true only when some byte, the checksum included, differs from before the store.
    return finish(image, state, before);
}

bool StoreChannel1(MemoryImage& image, ProgramState& state, const Channel1& c) {
    const auto before = image.bytes();
    storeRow(image, state, 1, c.row, EncodeKind1(state));
    // The extra tone is written only in RDX; in other variants the value the load sanitised stays.
    if (IsRDX(state)) image.setByte(mm::ExtraTone, CodeOfPosition(ExtraKind, c.extra));
    return finish(image, state, before);
}

std::string EncodeCaption14(const ProgramState& state) {
    return IsWestmark(state) ? "Emg PL" : "Encode PL";
}

std::string EncodeCaption1(const ProgramState& state) {
    if (IsRDX(state)) return "\"C\" Tone";
    return IsWestmark(state) ? "Emg PL" : "Encode PL";
}

std::string DecodeCaption1(const ProgramState& state) {
    return IsRDX(state) ? "\"S\" Tone" : "Decode PL";
}

std::string EncodeHelpKey1(const ProgramState& state) {
    if (IsRDX(state)) return "~C TONE";
    return IsWestmark(state) ? "~EMG TONE" : "~ENCODE";
}

std::string DecodeHelpKey1(const ProgramState& state) {
    return IsRDX(state) ? "~S TONE" : "~DECODE";
}
