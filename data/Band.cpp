#include "Band.h"

#include "BandTable.h"
#include "CheckSum.h"
#include "FileName.h"

#include <array>

namespace {
void writeDefaultWords(MemoryImage& image, const BandRow& row) {
    for (int ch = 1; ch <= mm::NumChanRecs; ++ch)
        for (int i = 0; i < 4; ++i)
            image.setRecordByte(ch, mm::RecTxWord + i, row.defaultSynth[static_cast<std::size_t>(i)]);
}

struct HighBandRange {
    double from, to;
    std::int16_t band;
};
// First matching row wins; ranges are inclusive, so 806.000 MHz is band 4.
constexpr std::array<HighBandRange, 5> kHighBands{{
    {764, 806, 4},
    {806, 824, 5},
    {850, 870, 6},
    {897, 902, 7},
    {936, 941, 8},
}};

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
    state.FreqBand = static_cast<std::int16_t>(band);
    state.IfOffset = static_cast<std::int16_t>(row.ifSign * state.FirstIF);
    image.setDivider(row.divider);
    state.RefDivider = static_cast<std::int16_t>(row.divider);
    image.setBandGroup(row.group);
    state.FreqLow = row.low;
    state.FreqHigh = row.high;
    writeDefaultWords(image, row);
}

bool DeriveBandFromImage(const MemoryImage& image, ProgramState& state, SettingsStore& settings) {
    state.FirstIF = image.sysFlag2(mm::IF48) ? 48 : 45;
    const std::uint16_t divider = image.divider();
    if (divider == 0 || divider >= 0x8000) return false;
    state.RefDivider = static_cast<std::int16_t>(divider);

    if (image.sysFlag2(mm::GroupVhfBit)) {
        state.IfOffset = state.FirstIF;
        state.FreqLow = 136.0f;
        state.FreqHigh = 174.0f;
        state.FreqBand = divider == 2048 ? 1 : 0;
    } else if (image.sysFlag2(mm::GroupHighBit)) {
        const double step = 12.8 / divider;
        const int b8 = image.recordByte(1, mm::RecTxWord);
        const int b9 = image.recordByte(1, mm::RecTxWord + 1);
        const int h = (b8 & 0x80) ? b8 + 256 : b8 + 512;
        const double f = step * (h * 256 + b9);
        for (const auto& r : kHighBands) {
            if (f >= r.from && f <= r.to) {
                takeRow(state, r.band);
                break;
            }
        }
    } else {
        const double step = 14.5 / divider;
        const int n = image.recordByte(1, mm::RecTxWord) + 256 * image.recordByte(1, mm::RecTxWord + 1);
        const double f = step * n;
        takeRow(state, (f >= 390.0 && f <= 430.0) ? 2 : 3);
    }
    SaveBandSetting(settings, state);
    return true;
}

void ApplyRdxPreset(MemoryImage& image, ProgramState& state, float freqLow) {
    static constexpr std::array<std::uint8_t, 4> kRdxWords{0x79, 0x05, 0x9C, 0x2D};
    for (int i = 0; i < 4; ++i)
        image.setRecordByte(1, mm::RecTxWord + i, kRdxWords[static_cast<std::size_t>(i)]);
    image.setDivider(2560);
    state.RefDivider = 2560;
    state.IfOffset = 45;
    state.FirstIF = 45;
    state.FreqLow = freqLow;
    state.FreqHigh = 174.0f;
    state.FreqBand = 0;
    image.setByte(mm::SysFlags, 0x69);
    image.setByte(mm::SysFlags2, 0x01);
    image.setRecordByte(1, mm::RecEncodeTone, 26);
    image.setRecordByte(1, mm::RecDecodeTone, 29);
    image.setByte(mm::TimeOut, 12);
}

void BuildDefaultImage(MemoryImage& image, ProgramState& state) {
    image.clear();
    const BandRow& row = BandRowFor(state.FreqBand);
    for (int ch = 1; ch <= mm::NumChanRecs; ++ch) {
        image.setRecordByte(ch, mm::RecEncodeTone, 0);
        image.setRecordByte(ch, mm::RecDecodeTone, 1);
    }
    writeDefaultWords(image, row);
    image.setDivider(row.divider);
    state.RefDivider = static_cast<std::int16_t>(row.divider);
    state.IfOffset = static_cast<std::int16_t>(row.ifSign * 45);
    state.FreqLow = row.low;
    state.FreqHigh = row.high;

    image.setByte(mm::SysFlags, 0x49);
    image.setByte(mm::ChanCount, 1);
    image.setByte(mm::SampleTime, 75);
    const int band = state.FreqBand;
    image.setByte(mm::SysFlags2, band <= 1 && band >= 0 ? 0x21 : (band <= 3 ? 0x20 : 0x22));

    if (IsRDX(state)) ApplyRdxPreset(image, state, 150.0f);
    state.NumChannels = image.byte(mm::ChanCount);
    state.FirstIF = 45;
    WriteFileName(image, DefaultFileName);
    UpdateCheckSum(image);
}
