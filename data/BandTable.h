#pragma once
#include <array>
#include <cstdint>

// How a band keeps its two-byte synthesizer words.
enum class SynthOrder {
    HighFirst,       // VHF: N = b0 * 256 + b1
    LowFirst,        // UHF: N = b1 * 256 + b0
    HighFirstWindow, // 700/800/900 MHz: 17-bit N folded into a window of 98304..163839
};

struct BandRow {
    const char* label;     // list item of the common data editor
    double reference;      // MHz
    std::uint16_t divider; // reference divider word
    int ifSign;            // +1 or -1
    float low;             // permitted range, MHz
    float high;
    std::uint8_t group; // BandGroup bits of byte 5
    SynthOrder order;
    std::array<std::uint8_t, 4> defaultSynth; // record bytes 0..3
    double defaultFreq;                       // what defaultSynth decodes to, Tx = Rx
    const char* stepCaption;                  // lblStep of the common data editor
};

inline constexpr int NumBands = 9;

const std::array<BandRow, NumBands>& BandTable();

// The row used for a band index: 0..7 give their own row, anything else the last one.
const BandRow& BandRowFor(int freqBand);

// The first row of a band group: what an image of that group is read with before its band is known.
const BandRow& FirstRowOf(std::uint8_t group);

// The divide number in a field's two bytes (in image order), as a band of the given order keeps it.
std::int32_t SynthWordValue(SynthOrder order, std::uint8_t first, std::uint8_t second);
// The divide numbers the 700/800/900 MHz window can hold.
inline constexpr std::int32_t WindowLow = 98304; // 384 * 256
inline constexpr std::int32_t WindowHigh = 163839;
