/*
 * Turns frequencies into synthesizer counts and back, stores counts in channel records in the
 * current band's byte order, and builds and checks the nine-character box texts. The step is the
 * band's reference over RefDivider. FreqToCount rounds down with a slack, and CountToFreq
 * multiplies back, so a stored count reads as a snapped frequency. Rx words hold the frequency
 * plus IfOffset; Tx words hold the frequency alone. The state's FreqBand and RefDivider must match
 * the image, since the same bytes decode differently per band.
 */
#include "Frequency.h"

#include "BandTable.h"
#include "NumberText.h"

#include <cmath>

namespace {
// A quotient such as 160.61 / 0.005 may land just below 32122; the slack lifts it back before the
// floor.
constexpr double kFloorSlack = 0.00001; // absorbs the error of the division before rounding down

// Non-finite input gives 0. Values are clamped to ±2e9 so the cast to int32 stays in range.
std::int32_t floorToCount(double v) {
    if (!std::isfinite(v)) return 0;
    if (v > 2.0e9) return 2000000000;
    if (v < -2.0e9) return -2000000000;
    return static_cast<std::int32_t>(std::floor(v));
}
} // namespace

double ChannelStep(const ProgramState& state) {
    // A zero or negative RefDivider gives step 0, and FreqToCount and SnapFreq then return 0.
    if (state.RefDivider <= 0) return 0.0;
    return BandRowFor(state.FreqBand).reference / static_cast<double>(state.RefDivider);
}

std::int32_t FreqToCount(const ProgramState& state, double freq, double offset) {
    const double step = ChannelStep(state);
    if (step <= 0.0) return 0;
    // For example, Rx 460.6125 in the 450-470 band with IfOffset -45 gives 415.6125 / 0.0125 =
    // 33249.
    return floorToCount((freq + offset) / step + kFloorSlack);
}

double CountToFreq(const ProgramState& state, std::int32_t count, double offset) {
    // Subtracts the offset back, the inverse of FreqToCount.
    return static_cast<double>(count) * ChannelStep(state) - offset;
}

std::int32_t GetSynthWord(const MemoryImage& image, int offset, const ProgramState& state) {
    return SynthWordValue(BandRowFor(state.FreqBand).order, image.byte(offset), image.byte(offset + 1));
}

void PutSynthWord(MemoryImage& image, int offset, std::int32_t count, const ProgramState& state) {
    // Only the low 16 bits have a place in the field; SynthWordFits tells callers beforehand.
    const auto word = static_cast<std::uint16_t>(static_cast<std::uint32_t>(count) & 0xFFFF);
    const auto high = static_cast<std::uint8_t>(word >> 8);
    const auto low = static_cast<std::uint8_t>(word & 0xFF);
    // UHF keeps the low byte first; the other orders keep the high byte first. For a window band,
    // dropping bit 16 loses nothing: 98304 stores as 0x80 0x00, which decodes through bit 7 back
    // to 98304.
    if (BandRowFor(state.FreqBand).order == SynthOrder::LowFirst) {
        image.setByte(offset, low);
        image.setByte(offset + 1, high);
    } else {
        image.setByte(offset, high);
        image.setByte(offset + 1, low);
    }
}

bool SynthWordFits(std::int32_t count, const ProgramState& state) {
    if (BandRowFor(state.FreqBand).order == SynthOrder::HighFirstWindow)
        return count >= WindowLow && count <= WindowHigh;
    return count >= 0 && count <= 0xFFFF;
}

double SnapFreq(const ProgramState& state, double freq) {
    const double step = ChannelStep(state);
    if (step <= 0.0) return 0.0;
    // Rounds down to a whole number of steps, with the same slack as FreqToCount.
    return step * std::floor(freq / step + kFloorSlack);
}

std::string FormatFreq(const std::string& input, int width) {
    std::string t = input;
    // Text that reads as zero, unparsable text included, becomes "000.00000".
    if (TextToNumber(t) == 0.0) t = "000.00000";
    const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
    if (t.size() < w) {
        if (TextToNumber(t) >= 1.0) {
            if (t.find('.') == std::string::npos) t += ".";
        } else {
            t = "000" + t;
        }
        const auto dot = t.find('.');
        const std::size_t p = dot == std::string::npos ? 0 : dot + 1; // 1-based, 0 when absent
        // Pads the integer part to three digits. For example, "5.5" becomes "005.5" and then
        // "005.50000" at width 9.
        if (p < 4) t = std::string(4 - p, '0') + t;
        if (t.size() < w) t += std::string(w - t.size(), '0');
    }
    // A box holds nine characters; a negative value (only from words of another band) would
    // otherwise grow past them.
    return t.substr(0, 9);
}

std::string RxText(const MemoryImage& image, int channel, const ProgramState& state) {
    const auto n = GetSynthWord(image, mm::ChanRecOffset(channel) + mm::RecRxWord, state);
    // CountToFreq takes IfOffset back off, so the box shows the receive frequency itself.
    return FormatFreq(NumberToText(CountToFreq(state, n, state.IfOffset)), 9);
}

std::string TxText(const MemoryImage& image, int channel, const ProgramState& state) {
    const auto n = GetSynthWord(image, mm::ChanRecOffset(channel) + mm::RecTxWord, state);
    return FormatFreq(NumberToText(CountToFreq(state, n, 0.0)), 9);
}

std::string RangeMessage(const ProgramState& state) {
    // The limits are single precision; written as such they show their own digits only.
    return "Data must be in the range of " + SignedNumberText(state.FreqLow, 7) + "-" +
           SignedNumberText(state.FreqHigh, 7);
}

FreqCheck CheckFreqBox(const std::string& text, const ProgramState& state) {
    FreqCheck result;
    // The snapped value, not the typed one, is checked and goes back into the box. Out of range,
    // accepted stays false.
    const double snapped = SnapFreq(state, TextToNumber(text));
    result.boxText = FormatFreq(NumberToText(snapped), 9);
    if (snapped < static_cast<double>(state.FreqLow) || snapped > static_cast<double>(state.FreqHigh)) {
        result.message = RangeMessage(state);
        return result;
    }
    result.accepted = true;
    return result;
}

void StoreChannelFreqs(MemoryImage& image, int channel, const std::string& txText, const std::string& rxText,
                       const ProgramState& state) {
    const int rec = mm::ChanRecOffset(channel);
    // Counts are cut to 16 bits by PutSynthWord.
    PutSynthWord(image, rec + mm::RecRxWord, FreqToCount(state, TextToNumber(rxText), state.IfOffset), state);
    PutSynthWord(image, rec + mm::RecTxWord, FreqToCount(state, TextToNumber(txText), 0.0), state);
}
