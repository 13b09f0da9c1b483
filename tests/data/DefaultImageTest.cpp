// The image start-up builds for every stored band and variant, byte for byte.
#include "Band.h"
#include "StartUp.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {
// One row per stored band text: the divider bytes, the four bytes copied into the channel records,
// the SysFlags2 byte, and the state expected afterwards. Rows 9 and -1 write out-of-range texts to
// the store and must still yield band 8's values.
struct BandDefaults {
    int storedBand;
    std::uint8_t divHigh, divLow;
    std::array<std::uint8_t, 4> words;
    std::uint8_t sysFlags2;
    int ifOffset;
    float low, high;
    int freqBand; // after start-up
};

// Literal values as the repeater expects them; a stored band outside 0..8 takes band 8's row.
const std::vector<BandDefaults> kBands{
    {0, 0x0A, 0x00, {0x7D, 0x7A, 0xA0, 0xA2}, 0x21, +45, 136, 174, 0},
    {1, 0x08, 0x00, {0x64, 0x62, 0x80, 0x82}, 0x21, +45, 136, 174, 1},
    {2, 0x04, 0x88, {0xE1, 0x81, 0xF1, 0x8F}, 0x20, +45, 390, 430, 2},
    {3, 0x04, 0x88, {0xF1, 0x8F, 0xE1, 0x81}, 0x20, -45, 450, 490, 3},
    {4, 0x08, 0x00, {0xE1, 0xA2, 0xFD, 0xC2}, 0x22, +45, 764, 806, 4},
    {5, 0x08, 0x00, {0xFD, 0xC2, 0x19, 0xE2}, 0x22, +45, 806, 824, 5},
    {6, 0x08, 0x00, {0x19, 0xE2, 0xFD, 0xC2}, 0x22, -45, 850, 870, 6},
    {7, 0x08, 0x00, {0x31, 0x02, 0x4D, 0x22}, 0x22, +45, 897, 902, 7},
    {8, 0x08, 0x00, {0x49, 0x62, 0x2D, 0x42}, 0x22, -45, 936, 941, 8},
    {9, 0x08, 0x00, {0x49, 0x62, 0x2D, 0x42}, 0x22, -45, 936, 941, 8},
    {-1, 0x08, 0x00, {0x49, 0x62, 0x2D, 0x42}, 0x22, -45, 936, 941, 8},
};

// Builds the expected 128-byte image independently of StartUp: header bytes 0..5, fourteen
// eight-byte channel records, the name at 120..127 and the checksum in byte 7. With rdx, the
// header and record 1 take fixed values, but records 2..14 still carry the band row's words, so
// the RDX image still varies with the stored band.
std::vector<std::uint8_t> expectedImage(const BandDefaults& b, bool rdx) {
    std::vector<std::uint8_t> img(128, 0);
    img[0] = rdx ? 0x69 : 0x49;
    img[1] = 1;
    img[2] = rdx ? 0x0A : b.divHigh;
    img[3] = rdx ? 0x00 : b.divLow;
    img[4] = 75;
    img[5] = rdx ? 0x01 : b.sysFlags2;
    // Record ch starts at 8 * ch, so records 1..14 fill offsets 8..119 and end right before the
    // name; bytes 6 and 7 of each record stay 0.
    for (int ch = 1; ch <= 14; ++ch) {
        for (int i = 0; i < 4; ++i) img[8 * ch + i] = b.words[i];
        img[8 * ch + 4] = 0;
        img[8 * ch + 5] = 1;
    }
    // All eight bytes of record 1 are replaced, including bytes 4 and 5 that the loop just set.
    if (rdx) {
        const std::uint8_t rec1[8] = {0x79, 0x05, 0x9C, 0x2D, 26, 29, 0, 12};
        for (int i = 0; i < 8; ++i) img[8 + i] = rec1[i];
    }
    const char* name = "KESTREL ";
    for (int i = 0; i < 8; ++i) img[120 + i] = static_cast<std::uint8_t>(name[i]);
    // Byte 7 receives the result and byte 6 is left out too; only the low eight bits of the sum
    // are kept.
    unsigned sum = 0;
    for (int i = 0; i < 128; ++i)
        if (i != 6 && i != 7) sum += img[i];
    img[7] = static_cast<std::uint8_t>(sum & 0xFF);
    return img;
}

std::vector<std::uint8_t> bytesOf(const MemoryImage& image) {
    return {image.bytes().begin(), image.bytes().end()};
}

// An empty text writes nothing, so the key stays absent and its default is what gets tested. Byte
// 50 lies in record 6 (8 * 6 + 2) and DataSaved starts false, so anything StartUpImage fails to
// rebuild or set shows as a failure.
ProgramData startWith(const std::string& band, const std::string& variant, MemorySettingsStore& store) {
    if (!band.empty()) store.WriteSetting(AppName, "FreqBand", "Band", band);
    if (!variant.empty()) store.WriteSetting(AppName, "Variant", "Variation", variant);
    ProgramData d;
    d.image.setByte(50, 0xEE); // start-up clears whatever was there
    d.state.DataSaved = false;
    StartUpImage(d.image, d.state, store);
    return d;
}
} // namespace

// Only the exact text "RDX" selects the RDX image, so "rdx", "Westmark" and an empty setting must
// all match "Normal". RefDivider reads the divider bytes high first: band 2 gives 0x04 * 256 +
// 0x88 = 1160.
TEST(DefaultImage, EveryBandNormalAndWestmark) {
    for (const auto& b : kBands) {
        for (const std::string variant : {"Normal", "Westmark", "rdx", ""}) {
            SCOPED_TRACE("band " + std::to_string(b.storedBand) + " variant " + variant);
            MemorySettingsStore store;
            const ProgramData d = startWith(std::to_string(b.storedBand), variant, store);
            EXPECT_EQ(bytesOf(d.image), expectedImage(b, false));
            EXPECT_EQ(d.state.FreqBand, b.freqBand);
            EXPECT_EQ(d.state.IfOffset, b.ifOffset);
            EXPECT_EQ(d.state.RefDivider, b.divHigh * 256 + b.divLow);
            EXPECT_EQ(d.state.FreqLow, b.low);
            EXPECT_EQ(d.state.FreqHigh, b.high);
            EXPECT_EQ(d.state.NumChannels, 1);
            EXPECT_EQ(d.state.FirstIF, 45);
            EXPECT_TRUE(d.state.DataSaved);
            // The store keeps what it held; start-up writes nothing.
            EXPECT_EQ(store.ReadSetting(AppName, "FreqBand", "Band", "?"), std::to_string(b.storedBand));
        }
    }
}

// In RDX the state ignores the stored band: FreqBand 0, RefDivider 2560 (0x0A * 256, matching
// image bytes 2 and 3) and limits of 150 to 174.
TEST(DefaultImage, EveryBandRdx) {
    for (const auto& b : kBands) {
        SCOPED_TRACE("band " + std::to_string(b.storedBand));
        MemorySettingsStore store;
        const ProgramData d = startWith(std::to_string(b.storedBand), "RDX", store);
        EXPECT_EQ(bytesOf(d.image), expectedImage(b, true));
        EXPECT_EQ(d.state.FreqBand, 0);
        EXPECT_EQ(d.state.IfOffset, 45);
        EXPECT_EQ(d.state.RefDivider, 2560);
        EXPECT_EQ(d.state.FreqLow, 150.0f);
        EXPECT_EQ(d.state.FreqHigh, 174.0f);
        EXPECT_EQ(store.ReadSetting(AppName, "FreqBand", "Band", "?"), std::to_string(b.storedBand));
    }
}

// No settings at all must act as band 0 in the Normal variant; writes() staying 0 shows that
// neither start-up nor LoadPortSetting stores defaults back.
TEST(DefaultImage, EmptyStoreGivesNormalBandZero) {
    MemorySettingsStore store;
    const ProgramData d = startWith("", "", store);
    EXPECT_EQ(bytesOf(d.image), expectedImage(kBands[0], false));
    const std::vector<std::uint8_t> head{0x49, 0x01, 0x0A, 0x00, 0x4B, 0x21, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(d.image.bytes().begin(), d.image.bytes().begin() + 7), head);
    EXPECT_EQ(LoadPortSetting(store), "1");
    EXPECT_FALSE(d.state.DualToneEnable);
    EXPECT_EQ(d.state.Variant, VariantKind::Normal);
    EXPECT_EQ(store.writes(), 0);
}
