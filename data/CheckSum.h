#pragma once
#include "ProgramState.h"

#include <cstdint>

// Sum of bytes 0..5 and 8..127 modulo 256; the firmware byte and the checksum itself stay out.
std::uint8_t CalcCheckSum(const MemoryImage& image);
void UpdateCheckSum(MemoryImage& image);

// Every change of the model goes through here so that byte 1 and NumChannels move together.
void SetModel(MemoryImage& image, ProgramState& state, int channels);
