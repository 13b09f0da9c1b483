/*
 * Checks the eight-byte name at offsets 120..127: ReadFileName returns it only when every byte
 * lies between 30 and 90 and otherwise gives the default name, while WriteFileName pads with
 * spaces or cuts to eight characters.
 */
#include "FileName.h"

#include <gtest/gtest.h>

namespace {
MemoryImage withName(const std::string& bytes) {
    MemoryImage image;
    for (int i = 0; i < 8; ++i)
        image.setByte(120 + i, static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]));
    return image;
}
} // namespace

TEST(FileName, ShownOnlyWhenEveryByteLiesIn30To90) {
    EXPECT_EQ(ReadFileName(withName("REPEAT01")), "REPEAT01");
    EXPECT_EQ(ReadFileName(withName("        ")), "        ");
    EXPECT_EQ(ReadFileName(withName("\x1E\x1E\x1E\x1E\x1E\x1E\x1EZ")), "\x1E\x1E\x1E\x1E\x1E\x1E\x1EZ");
    EXPECT_EQ(ReadFileName(withName("\x7DREPEAT")), "KESTREL ");
    EXPECT_EQ(ReadFileName(withName("REPEATa ")), "KESTREL "); // lower case is 97
    EXPECT_EQ(ReadFileName(withName("REPEAT[ ")), "KESTREL "); // 91
    EXPECT_EQ(ReadFileName(withName("\x1DREPEAT ")), "KESTREL ");
}

TEST(FileName, WriteTakesEightCharacters) {
    MemoryImage image;
    WriteFileName(image, "AB");
    EXPECT_EQ(RawFileName(image), "AB      ");
    WriteFileName(image, "ABCDEFGHIJ");
    EXPECT_EQ(RawFileName(image), "ABCDEFGH");
    // The byte just before the name must stay 0, so a write never reaches below the name's offset.
    EXPECT_EQ(image.byte(mm::FileNameOffset - 1), 0);
}
