#pragma once
#include "ProgramState.h"

#include <cstdint>

// Sum of bytes 0..5 and 8..127 modulo 256; the firmware byte and the checksum itself stay out.
std::uint8_t CalcCheckSum(const MemoryImage& image);
void UpdateCheckSum(MemoryImage& image);

// Whether the stored checksum belongs to the image. Opening under the RDX or Westmark variant
// makes a 14-channel image single-channel and keeps the checksum it came with, and Save writes
// the image as it is: such a checksum is the image's with the 14-channel model, and holds too.
bool StoredCheckSumHolds(const MemoryImage& image);

// The model a window or zev200-cli chooses: byte 1 and NumChannels move together. (Opening an
// image and deriving its band take the model the image holds.)
void SetModel(MemoryImage& image, ProgramState& state, int channels);
