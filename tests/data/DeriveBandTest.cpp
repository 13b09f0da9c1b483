// The band state derived from an image that arrived from the repeater or a file.
#include "Band.h"

#include <gtest/gtest.h>

namespace {
// One image and its expected derivation: the inputs are SysFlags2, the divider and bytes 8 and 9
// (the start of record 1); derived is what DeriveBandFromImage returns, and the remaining fields
// are the state it must leave.
struct Case {
    const char* what;
    std::uint8_t sysFlags2;
    std::uint16_t divider;
    std::uint8_t b8, b9;
    bool derived;
    bool givesBand; // whether the image's own bytes name a band
    int band, ifOffset, firstIF;
    float low, high;
    int refDivider;
};

// The state before derivation: band 7 with its limits, so that "kept" is visible.
ProgramState before() {
    // No case derives band 7, so a result still showing band 7's limits proves the band state was
    // kept.
    ProgramState s;
    s.FreqBand = 7;
    s.IfOffset = 45;
    s.FreqLow = 897;
    s.FreqHigh = 902;
    s.RefDivider = 2048;
    s.FirstIF = 45;
    return s;
}
} // namespace

// In this table every SysFlags2 with bit 0x10 set gives FirstIF 48, and the offset sign follows
// the band, negative for 3, 6 and 8. Dividers 0, 0x8000 and 0xFFFF make derivation fail and keep
// the band state, yet FirstIF still follows SysFlags2, as the 0x8000 case with 0x32 shows.
TEST(DeriveBand, FromEveryGroup) {
    const std::vector<Case> cases{
        {"VHF 2560", 0x21, 2560, 0x00, 0x00, true, true, 0, 45, 45, 136, 174, 2560},
        {"VHF 2048", 0x01, 2048, 0xFF, 0xFF, true, true, 1, 45, 45, 136, 174, 2048},
        {"VHF with IF48", 0x31, 2048, 0, 0, true, true, 1, 48, 48, 136, 174, 2048},
        {"bits 0 and 1 count as VHF", 0x13, 2560, 0, 0, true, true, 0, 48, 48, 136, 174, 2560},
        {"UHF 460.6125", 0x20, 0x0488, 0xF1, 0x8F, true, true, 3, -45, 45, 450, 490, 1160},
        {"UHF 415.6125", 0x20, 0x0488, 0xE1, 0x81, true, true, 2, 45, 45, 390, 430, 1160},
        {"UHF 500 MHz", 0x00, 0x0488, 0x40, 0x9C, true, true, 3, -45, 45, 450, 490, 1160},
        {"860.6125", 0x22, 0x0800, 0x19, 0xE2, true, true, 6, -45, 45, 850, 870, 2048},
        {"806.000 is band 4", 0x22, 0x0800, 0xF7, 0xC0, true, true, 4, 45, 45, 764, 806, 2048},
        {"815.6125", 0x22, 0x0800, 0xFD, 0xC2, true, true, 5, 45, 45, 806, 824, 2048},
        {"936.6125 with IF48", 0x32, 0x0800, 0x49, 0x62, true, true, 8, -48, 48, 936, 941, 2048},
        // 830 MHz lies in no row: band state kept, RefDivider and FirstIF taken.
        {"830 MHz", 0x12, 0x0800, 0x06, 0xC0, true, false, 7, 45, 48, 897, 902, 2048},
        {"divider 0", 0x20, 0, 0xF1, 0x8F, false, false, 7, 45, 45, 897, 902, 2048},
        {"divider 0 in VHF", 0x21, 0, 0, 0, false, false, 7, 45, 45, 897, 902, 2048},
        {"divider 0x8000", 0x32, 0x8000, 0x19, 0xE2, false, false, 7, 45, 48, 897, 902, 2048},
        {"divider 0xFFFF", 0x21, 0xFFFF, 0, 0, false, false, 7, 45, 45, 897, 902, 2048},
    };
    // Each case starts from a fresh image and sets only the bytes derivation reads; ImageGivesBand
    // is asked first and is given no state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryImage image;
        image.setByte(mm::SysFlags2, c.sysFlags2);
        image.setDivider(c.divider);
        image.setByte(8, c.b8);
        image.setByte(9, c.b9);
        ProgramState s = before();
        EXPECT_EQ(ImageGivesBand(image), c.givesBand);
        EXPECT_EQ(DeriveBandFromImage(image, s), c.derived);
        EXPECT_EQ(s.FreqBand, c.band);
        EXPECT_EQ(s.IfOffset, c.ifOffset);
        EXPECT_EQ(s.FirstIF, c.firstIF);
        EXPECT_EQ(s.FreqLow, c.low);
        EXPECT_EQ(s.FreqHigh, c.high);
        EXPECT_EQ(s.RefDivider, c.refDivider);
    }
}

// ApplyBand may change only divider bytes 2 and 3, SysFlags2 at byte 5 and the first four bytes of
// each channel record. Band 3 with FirstIF 48 and a negative sign gives IfOffset -48, and 0xFD
// becomes 0xFC: bits 0 and 1 end clear and the other bits keep their values.
TEST(ApplyBand, WritesTheRowAndNothingElse) {
    MemoryImage image;
    ProgramState s;
    // The fill repeats every 7 bytes, out of step with the 8-byte records, so neighbouring bytes
    // differ and a write to the wrong place shows.
    for (int i = 0; i < 128; ++i) image.setByte(i, static_cast<std::uint8_t>(0xA0 + i % 7));
    image.setByte(mm::SysFlags2, 0xFD); // all but bit 1: group bits change, the rest stays
    s.FirstIF = 48;
    const MemoryImage old = image;
    ApplyBand(image, s, 3);
    EXPECT_EQ(s.FreqBand, 3);
    EXPECT_EQ(s.IfOffset, -48);
    EXPECT_EQ(s.RefDivider, 1160);
    EXPECT_EQ(s.FreqLow, 450.0f);
    EXPECT_EQ(s.FreqHigh, 490.0f);
    EXPECT_EQ(image.byte(2), 0x04);
    EXPECT_EQ(image.byte(3), 0x88);
    EXPECT_EQ(image.byte(5), 0xFC);
    for (int i = 0; i < 128; ++i) {
        // Word bytes are the first four of each record from 8 to 119; expected[i % 8] picks the
        // byte by its place in the record.
        const bool word = i >= 8 && i < 120 && i % 8 < 4;
        if (word) {
            const std::uint8_t expected[4] = {0xF1, 0x8F, 0xE1, 0x81};
            EXPECT_EQ(image.byte(i), expected[i % 8]) << i;
        } else if (i != 2 && i != 3 && i != 5) {
            EXPECT_EQ(image.byte(i), old.byte(i)) << i;
        }
    }
}
