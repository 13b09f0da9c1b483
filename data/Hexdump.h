#pragma once
#include "MemoryImage.h"

#include <array>
#include <cstdint>
#include <string>

// The classic dump of the image: 8 rows of 16 bytes, each row the bytes in hexadecimal and then
// the same bytes as characters. Plain text, so that any window or tool can show it.
inline constexpr int HexdumpRows = 8;
inline constexpr int HexdumpRowBytes = 16;
inline constexpr int HexdumpRowLength = 65; // 16 x "XX " + 16 characters + one blank
inline constexpr int HexdumpLength = HexdumpRows * HexdumpRowLength;

// Two upper-case hexadecimal digits.
std::string ByteToHex(std::uint8_t b);

// Row r (0..7): bytes 16r..16r+15, 65 characters.
std::string HexdumpRow(const MemoryImage& image, int row);
std::array<std::string, HexdumpRows> HexdumpRowTexts(const MemoryImage& image);

// All eight rows in one 520-character text, no line breaks.
std::string HexdumpText(const MemoryImage& image);
