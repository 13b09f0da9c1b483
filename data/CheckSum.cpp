/*
 * Computes, stores and checks the image's one-byte checksum, and sets the channel model with the
 * checksum refreshed.
 */
#include "CheckSum.h"

std::uint8_t CalcCheckSum(const MemoryImage& image) {
    unsigned sum = 0;
    for (int i = 0; i < mm::ImageSize; ++i) {
        if (i == mm::FirmwareRev || i == mm::CheckSum) continue;
        sum += image.byte(i);
    }
    // An unsigned sum of at most 126 bytes of 255 cannot overflow; the modulo keeps its low byte.
    return static_cast<std::uint8_t>(sum % 256);
}

void UpdateCheckSum(MemoryImage& image) {
    image.setByte(mm::CheckSum, CalcCheckSum(image));
}

bool StoredCheckSumHolds(const MemoryImage& image) {
    const std::uint8_t stored = image.byte(mm::CheckSum);
    if (stored == CalcCheckSum(image)) return true;
    // Only a single-channel image gets the second try, recomputed as if byte 1 held 14.
    if (image.byte(mm::ChanCount) != 1) return false;
    MemoryImage asOpened = image;
    asOpened.setByte(mm::ChanCount, static_cast<std::uint8_t>(mm::NumChanRecs));
    return stored == CalcCheckSum(asOpened);
}

void SetModel(MemoryImage& image, ProgramState& state, int channels) {
    image.setByte(mm::ChanCount, static_cast<std::uint8_t>(channels));
    state.NumChannels = static_cast<std::int16_t>(channels);
    // Byte 1 has changed, so the checksum is recomputed.
    UpdateCheckSum(image);
}
