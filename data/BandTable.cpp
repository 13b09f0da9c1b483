/*
 * Holds the fixed table of band rows and the lookups over it: by index, by group, and the decoding
 * of a two-byte synthesizer field in a row's byte order. A row's index is the FreqBand value the
 * state carries. The first row of each group is the one an image of that group is read with before
 * its band is known.
 */
#include "BandTable.h"

#include "MemoryMap.h"

namespace {
using O = SynthOrder;
constexpr std::array<BandRow, NumBands> kBands{{
    {"VHF: 150-174 MHz",
     12.8,
     2560,
     +1,
     136.0f,
     174.0f,
     mm::GroupVhf,
     O::HighFirst,
     {0x7D, 0x7A, 0xA0, 0xA2},
     160.61,
     "Chan Step: 5kHz"},
    {"VHF: 150-174 Offset",
     12.8,
     2048,
     +1,
     136.0f,
     174.0f,
     mm::GroupVhf,
     O::HighFirst,
     {0x64, 0x62, 0x80, 0x82},
     160.6125,
     "Chan Step: 6.25kHz"},
    {"UHF: 405-425 MHz",
     14.5,
     1160,
     +1,
     390.0f,
     430.0f,
     mm::GroupUhf,
     O::LowFirst,
     {0xE1, 0x81, 0xF1, 0x8F},
     415.6125,
     "Chan Step: 12.5kHz"},
    {"UHF: 450-470 MHz",
     14.5,
     1160,
     -1,
     450.0f,
     490.0f,
     mm::GroupUhf,
     O::LowFirst,
     {0xF1, 0x8F, 0xE1, 0x81},
     460.6125,
     "Chan Step: 12.5kHz"},
    {"700:  764-806 MHz",
     12.8,
     2048,
     +1,
     764.0f,
     806.0f,
     mm::GroupHigh,
     O::HighFirstWindow,
     {0xE1, 0xA2, 0xFD, 0xC2},
     770.6125,
     "Chan Step: 6.25kHz"},
    {"800:  806-824 MHz",
     12.8,
     2048,
     +1,
     806.0f,
     824.0f,
     mm::GroupHigh,
     O::HighFirstWindow,
     {0xFD, 0xC2, 0x19, 0xE2},
     815.6125,
     "Chan Step: 6.25kHz"},
    {"800:  850-870 MHz",
     12.8,
     2048,
     -1,
     850.0f,
     870.0f,
     mm::GroupHigh,
     O::HighFirstWindow,
     {0x19, 0xE2, 0xFD, 0xC2},
     860.6125,
     "Chan Step: 6.25kHz"},
    {"900:  897-902 MHz",
     12.8,
     2048,
     +1,
     897.0f,
     902.0f,
     mm::GroupHigh,
     O::HighFirstWindow,
     {0x31, 0x02, 0x4D, 0x22},
     897.6125,
     "Chan Step: 6.25kHz"},
    {"900:  936-941 MHz",
     12.8,
     2048,
     -1,
     936.0f,
     941.0f,
     mm::GroupHigh,
     O::HighFirstWindow,
     {0x49, 0x62, 0x2D, 0x42},
     936.6125,
     "Chan Step: 6.25kHz"},
}};
} // namespace

const std::array<BandRow, NumBands>& BandTable() {
    return kBands;
}

// Indices 0..NumBands-1 give their own row. A negative or larger index gives the last row.
const BandRow& BandRowFor(int freqBand) {
    return (freqBand >= 0 && freqBand < NumBands) ? kBands[static_cast<std::size_t>(freqBand)]
                                                  : kBands.back();
}

// Groups 0, 1 and 2 each have rows. Any other value falls through to the last row.
const BandRow& FirstRowOf(std::uint8_t group) {
    for (const BandRow& row : kBands)
        if (row.group == group) return row;
    return kBands.back();
}

std::int32_t SynthWordValue(SynthOrder order, std::uint8_t first, std::uint8_t second) {
    switch (order) {
    case SynthOrder::LowFirst:
        return second * 256 + first;
    case SynthOrder::HighFirst:
        return first * 256 + second;
    // Breaks out to the window decoding after the switch.
    case SynthOrder::HighFirstWindow:
        break;
    }
    // Bit 7 of the high byte tells the lower half of the window from the upper one.
    const std::int32_t high = (first & 0x80) ? first + 256 : first + 512;
    return high * 256 + second;
}
