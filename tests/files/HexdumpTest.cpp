/*
 * Checks the hex dump of a memory image: two upper-case digits per byte, and eight rows of sixteen
 * bytes. Each row holds the sixteen hex pairs, each followed by a space, then sixteen characters
 * of text and a closing space. Rows are checked one by one and as the whole text.
 */
#include "Hexdump.h"

#include "StartUp.h"

#include <gtest/gtest.h>

namespace {
// The cast wraps first + i into a byte, so countingFrom(0x80) runs 0x80 to 0xFF.
MemoryImage countingFrom(int first) {
    MemoryImage image;
    for (int i = 0; i < mm::ImageSize; ++i) image.setByte(i, static_cast<std::uint8_t>(first + i));
    return image;
}
} // namespace

TEST(Hexdump, ByteToHexGivesTwoUpperCaseDigits) {
    const std::pair<std::uint8_t, const char*> cases[] = {{0x00, "00"}, {0x0F, "0F"}, {0x10, "10"},
                                                          {0xA5, "A5"}, {0x7E, "7E"}, {0xFF, "FF"}};
    for (const auto& [b, hex] : cases) EXPECT_EQ(ByteToHex(b), hex) << int(b);
}

TEST(Hexdump, EveryByteValueInBothHalvesOfTheTable) {
    struct Case {
        MemoryImage image;
        std::string expected;
    };
    // Bytes 0x00..0x7F, then 0x80..0xFF: the blank and the controls show as ".", 0x21 to 0x7F as
    // themselves, everything from 0x80 as ".".
    const Case cases[] = {
        {countingFrom(0x00), "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ................ "
                             "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F ................ "
                             "20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F .!\"#$%&'()*+,-./ "
                             "30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F 0123456789:;<=>? "
                             "40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F @ABCDEFGHIJKLMNO "
                             "50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F PQRSTUVWXYZ[\\]^_ "
                             "60 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F `abcdefghijklmno "
                             "70 71 72 73 74 75 76 77 78 79 7A 7B 7C 7D 7E 7F pqrstuvwxyz{|}~\x7f "},
        {countingFrom(0x80), "80 81 82 83 84 85 86 87 88 89 8A 8B 8C 8D 8E 8F ................ "
                             "90 91 92 93 94 95 96 97 98 99 9A 9B 9C 9D 9E 9F ................ "
                             "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF ................ "
                             "B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB BC BD BE BF ................ "
                             "C0 C1 C2 C3 C4 C5 C6 C7 C8 C9 CA CB CC CD CE CF ................ "
                             "D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 DA DB DC DD DE DF ................ "
                             "E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 EA EB EC ED EE EF ................ "
                             "F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF ................ "},
    };
    for (const Case& c : cases) {
        const std::string text = HexdumpText(c.image);
        // 520 is 8 rows of 65 characters: 16 pairs times 3 (48), plus 16 text characters, plus one
        // space.
        ASSERT_EQ(text.size(), 520u);
        EXPECT_EQ(text, c.expected);
        // The rows are the text cut in eight.
        const auto rows = HexdumpRowTexts(c.image);
        // Row r starts at offset 65 * r, so row 2 begins at character 130.
        for (int r = 0; r < 8; ++r) EXPECT_EQ(rows[r], c.expected.substr(65 * r, 65)) << "row " << r;
    }
}

TEST(Hexdump, StartUpImageEndsWithTheDefaultName) {
    ProgramData data;
    MemorySettingsStore settings;
    StartUpImage(data.image, data.state, settings);
    // Row 7 holds the image's last sixteen bytes, where the default name is stored.
    const std::string row7 = HexdumpRow(data.image, 7);
    ASSERT_EQ(row7.size(), 65u);
    // The text column starts at 48, so offset 56 is the row's ninth byte: eight name characters
    // and the closing space. The trailing blank 0x20 shows as ".".
    EXPECT_EQ(row7.substr(56), "KESTREL. ");
    // Offset 24 is the hex pair of the ninth byte; eight pairs of three characters make 24.
    EXPECT_EQ(row7.substr(24, 24), "4B 45 53 54 52 45 4C 20 ");
}

TEST(Hexdump, AlwaysFiveHundredAndTwentyCharacters) {
    // The fills sit at the edges of the table: a control, the blank, the last byte shown as itself
    // and the top byte. The length must not depend on content.
    for (int fill : {0x00, 0x20, 0x7F, 0xFF}) {
        MemoryImage image;
        for (int i = 0; i < mm::ImageSize; ++i) image.setByte(i, static_cast<std::uint8_t>(fill));
        EXPECT_EQ(HexdumpText(image).size(), 520u) << fill;
    }
}
