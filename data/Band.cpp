/*
 * Keeps the band settings of the image and of the program state in step. ApplyBand and
 * BuildDefaultImage push one table row into both, while DeriveBandFromImage and ImageGivesBand
 * read the band back from the Divider word, the group bits of byte 5 and channel 1's Tx word.
 * takeRow is the one place that sets the state's band, IF offset and limits, so every path ends
 * with matching values. Each caller writes the divider and group bits itself. ApplyRdxPreset lays
 * a fixed channel 1 and fixed flag bytes over a band-0 state.
 */
#include "Band.h"

#include "BandTable.h"
#include "CheckSum.h"
#include "FileName.h"

#include <array>

namespace {
// Copies the row's four default bytes into the Tx and Rx words (record bytes 0..3) of every
// channel 1..14.
void writeDefaultWords(MemoryImage& image, const BandRow& row) {
    for (int ch = 1; ch <= mm::NumChanRecs; ++ch)
        for (int i = 0; i < 4; ++i)
            image.setRecordByte(ch, mm::RecTxWord + i, row.defaultSynth[static_cast<std::size_t>(i)]);
}

// The band of a UHF or 700/800/900 MHz image, by channel 1's Tx frequency: the first row of the
// group whose limits (inclusive) hold it, so 806.000 MHz is 764-806. UHF outside the first row is
// the second; 700/800/900 MHz outside every row gives -1.
int bandByFrequency(const MemoryImage& image, std::uint16_t divider) {
    // The VHF case is handled by the caller, so here a clear high bit means the UHF group (0).
    const std::uint8_t group = image.sysFlag2(mm::GroupHighBit) ? mm::GroupHigh : mm::GroupUhf;
    const BandRow& first = FirstRowOf(group);
    // Until the band is known, the word is decoded with the group's first row: its byte order and
    // reference, over the image's own divider. For example, 14.5 / 1160 gives a step of 0.0125
    // MHz, so a count of 33249 reads as 415.6125 MHz.
    const double f = first.reference / divider *
                     SynthWordValue(first.order, image.recordByte(1, mm::RecTxWord),
                                    image.recordByte(1, mm::RecTxWord + 1));
    const auto& rows = BandTable();
    // When no row holds f, last ends as the group's final row.
    int last = -1;
    for (std::size_t b = 0; b < rows.size(); ++b) {
        if (rows[b].group != group) continue;
        last = static_cast<int>(b);
        if (f >= static_cast<double>(rows[b].low) && f <= static_cast<double>(rows[b].high)) return last;
    }
    return group == mm::GroupUhf ? last : -1;
}

// IfOffset is ifSign times the FirstIF already in the state, so FirstIF must be set first. With
// FirstIF 45, the 450-470 row (sign -1) gives -45.
void takeRow(ProgramState& state, std::int16_t band) {
    const BandRow& row = BandRowFor(band);
    state.FreqBand = band;
    state.IfOffset = static_cast<std::int16_t>(row.ifSign * state.FirstIF);
    state.FreqLow = row.low;
    state.FreqHigh = row.high;
}
} // namespace

void ApplyBand(MemoryImage& image, ProgramState& state, int band) {
    const BandRow& row = BandRowFor(band);
    // ApplyBand leaves FirstIF as it is, and the offset uses it.
    takeRow(state, static_cast<std::int16_t>(band));
    image.setDivider(row.divider);
    state.RefDivider = static_cast<std::int16_t>(row.divider);
    // Only bits 0..1 of byte 5 change; IF48 and the other flags stay.
    image.setBandGroup(row.group);
    writeDefaultWords(image, row);
}

namespace {
// A divider of 0x8000 or more would turn negative in the int16 RefDivider, and ChannelStep gives
// no step for zero or negative values.
bool dividerGivesBand(std::uint16_t divider) {
    return divider != 0 && divider < 0x8000;
}
} // namespace

bool DeriveBandFromImage(const MemoryImage& image, ProgramState& state) {
    // This is set before the divider test, so it follows IF48 even when false is returned.
    state.FirstIF = mm::FirstIfFor(image.sysFlag2(mm::IF48));
    const std::uint16_t divider = image.divider();
    if (!dividerGivesBand(divider)) return false;
    state.RefDivider = static_cast<std::int16_t>(divider);

    // Bit 0 is tested before the high bit, so a group field of 3 is read as VHF. A divider equal
    // to row 1's gives band 1, any other band 0.
    if (image.sysFlag2(mm::GroupVhfBit))
        takeRow(state, divider == BandRowFor(1).divider ? 1 : 0); // the VHF rows differ by divider only
    else if (const int band = bandByFrequency(image, divider); band >= 0)
        takeRow(state, static_cast<std::int16_t>(band));
    return true;
}

// Makes the same tests as DeriveBandFromImage but writes no state.
bool ImageGivesBand(const MemoryImage& image) {
    const std::uint16_t divider = image.divider();
    if (!dividerGivesBand(divider)) return false;
    return image.sysFlag2(mm::GroupVhfBit) || bandByFrequency(image, divider) >= 0;
}

void ApplyRdxPreset(MemoryImage& image, ProgramState& state, float freqLow) {
    static constexpr std::array<std::uint8_t, 4> kRdxWords{0x79, 0x05, 0x9C, 0x2D};
    // Only channel 1's Tx and Rx words are written.
    for (int i = 0; i < 4; ++i)
        image.setRecordByte(1, mm::RecTxWord + i, kRdxWords[static_cast<std::size_t>(i)]);
    const BandRow& vhf = BandRowFor(0);
    // The group bits come from the whole-byte write of byte 5 below, which also clears IF48 and so
    // matches the FirstIfLow set here.
    image.setDivider(vhf.divider);
    state.RefDivider = static_cast<std::int16_t>(vhf.divider);
    state.FirstIF = mm::FirstIfLow;
    // takeRow runs after FirstIF is set, so IfOffset is +45. It also runs before the lower limit
    // is overridden.
    takeRow(state, 0);
    state.FreqLow = freqLow; // the caller says how far down the range opens
    image.setByte(mm::SysFlags, mm::RdxSysFlags);
    image.setByte(mm::SysFlags2, mm::RdxSysFlags2);
    image.setRecordByte(1, mm::RecEncodeTone, 26);
    image.setRecordByte(1, mm::RecDecodeTone, 29);
    image.setByte(mm::TimeOut, mm::TimeOutLow);
}

void BuildDefaultImage(MemoryImage& image, ProgramState& state) {
    // Every byte starts at zero, so the fields not written below stay 0.
    image.clear();
    const BandRow& row = BandRowFor(state.FreqBand);
    for (int ch = 1; ch <= mm::NumChanRecs; ++ch) {
        image.setRecordByte(ch, mm::RecEncodeTone, 0);
        image.setRecordByte(ch, mm::RecDecodeTone, 1);
    }
    writeDefaultWords(image, row);
    image.setDivider(row.divider);
    state.RefDivider = static_cast<std::int16_t>(row.divider);
    state.FirstIF = mm::FirstIfLow; // a fresh image has IF48 clear
    takeRow(state, state.FreqBand);

    image.setByte(mm::SysFlags, mm::DefaultSysFlags);
    image.setByte(mm::ChanCount, 1);
    image.setByte(mm::SampleTime, 75);
    // IF48 stays clear here, which matches the FirstIF of 45 set above.
    image.setByte(mm::SysFlags2, mm::DefaultSysFlags2 | row.group);

    // The preset comes after the flag bytes because it overwrites bytes 0 and 5 in full.
    if (IsRDX(state)) ApplyRdxPreset(image, state, 150.0f);
    // Read back from byte 1, which is 1 here; the preset leaves it alone.
    state.NumChannels = image.byte(mm::ChanCount);
    WriteFileName(image, DefaultFileName);
    // The checksum comes last because it sums the name bytes written just before.
    UpdateCheckSum(image);
}
