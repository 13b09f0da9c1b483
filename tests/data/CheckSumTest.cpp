/*
 * Tests the image checksum, a modulo-256 byte sum that skips the firmware revision and checksum
 * bytes. They also check that setting the model keeps the count byte, program state and checksum
 * in step, and when a stored checksum still holds.
 */
#include "CheckSum.h"

#include <gtest/gtest.h>

TEST(CheckSum, LeavesOutFirmwareAndChecksumBytes) {
    MemoryImage image;
    EXPECT_EQ(CalcCheckSum(image), 0);
    image.setByte(mm::SysFlags, 0x49);
    image.setByte(mm::ChanCount, 0x01);
    EXPECT_EQ(CalcCheckSum(image), 0x4A);
    image.setByte(mm::FirmwareRev, 0x12);
    image.setByte(mm::CheckSum, 0x99);
    // Both skipped bytes leave the sum at 0x49 + 0x01 = 0x4A.
    EXPECT_EQ(CalcCheckSum(image), 0x4A);
    // The sum wraps modulo 256.
    for (int i = 8; i < 128; ++i) image.setByte(i, 0xFF);
    // 120 bytes of 0xFF add 30600; with 0x4A that is 30674, which wraps to 210 (0xD2).
    EXPECT_EQ(CalcCheckSum(image), (0x4A + 120 * 0xFF) % 256);
}

TEST(CheckSum, SetModelMovesByteStateAndChecksumTogether) {
    MemoryImage image;
    ProgramState state;
    SetModel(image, state, 14);
    EXPECT_EQ(image.byte(mm::ChanCount), 14);
    EXPECT_EQ(state.NumChannels, 14);
    // On an otherwise zero image the checksum is just the count, 14.
    EXPECT_EQ(image.byte(mm::CheckSum), 14);
}

// Opening under RDX or Westmark makes a 14-channel image single-channel and keeps its checksum;
// Save writes that image as it is, and its checksum still counts as the image's.
TEST(CheckSum, AChecksumKeptWhenOpeningTookTheSingleChannelModelHolds) {
    MemoryImage fourteen;
    fourteen.setByte(mm::SysFlags, 0x49);
    fourteen.setByte(mm::ChanCount, 14);
    fourteen.setByte(mm::ChanRecOffset(3), 0x7D);
    UpdateCheckSum(fourteen);
    MemoryImage forced = fourteen;
    forced.setByte(mm::ChanCount, 1);
    MemoryImage edited = forced;
    edited.setByte(mm::ChanRecOffset(3), 0x7E);
    MemoryImage otherModel = fourteen;
    otherModel.setByte(mm::ChanCount, 2);
    MemoryImage stale14 = fourteen;
    // 13 is 14 - 1, the sum a single-channel count byte would give, while the count byte here
    // stays 14.
    stale14.setByte(mm::CheckSum, static_cast<std::uint8_t>(fourteen.byte(mm::CheckSum) - 13));
    struct Case {
        const char* what;
        const MemoryImage& image;
        bool holds;
    };
    // Only a 14-to-1 count change keeps the old sum valid.
    for (const Case& c :
         {Case{"its own checksum", fourteen, true},
          Case{"the 14-channel model made single-channel", forced, true},
          Case{"and then a byte changed", edited, false}, Case{"another model byte", otherModel, false},
          Case{"a 14-channel image with the single-channel image's sum", stale14, false}})
        EXPECT_EQ(StoredCheckSumHolds(c.image), c.holds) << c.what;
}
