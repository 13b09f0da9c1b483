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
    EXPECT_EQ(CalcCheckSum(image), 0x4A);
    // The sum wraps modulo 256.
    for (int i = 8; i < 128; ++i) image.setByte(i, 0xFF);
    EXPECT_EQ(CalcCheckSum(image), (0x4A + 120 * 0xFF) % 256);
}

TEST(CheckSum, SetModelMovesByteStateAndChecksumTogether) {
    MemoryImage image;
    ProgramState state;
    SetModel(image, state, 14);
    EXPECT_EQ(image.byte(mm::ChanCount), 14);
    EXPECT_EQ(state.NumChannels, 14);
    EXPECT_EQ(image.byte(mm::CheckSum), 14);
}
