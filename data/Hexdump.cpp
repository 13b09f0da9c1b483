#include "Hexdump.h"

namespace {
// The bytes 33 to 127 stand for themselves, 127 too; the blank would be invisible and the rest
// have no sure glyph, so they show as ".".
char DumpChar(std::uint8_t b) {
    return (b > 32 && b < 128) ? static_cast<char>(b) : '.';
}
} // namespace

std::string ByteToHex(std::uint8_t b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(b & 0xF0) >> 4], kDigits[b & 0x0F]};
}

std::string HexdumpRow(const MemoryImage& image, int row) {
    const int first = row * HexdumpRowBytes;
    std::string text;
    text.reserve(HexdumpRowLength);
    for (int c = 0; c < HexdumpRowBytes; ++c) text += ByteToHex(image.byte(first + c)) + ' ';
    for (int c = 0; c < HexdumpRowBytes; ++c) text += DumpChar(image.byte(first + c));
    text += ' ';
    return text;
}

std::array<std::string, HexdumpRows> HexdumpRowTexts(const MemoryImage& image) {
    std::array<std::string, HexdumpRows> rows;
    for (int r = 0; r < HexdumpRows; ++r) rows[static_cast<std::size_t>(r)] = HexdumpRow(image, r);
    return rows;
}

std::string HexdumpText(const MemoryImage& image) {
    std::string text;
    text.reserve(HexdumpLength);
    for (const auto& row : HexdumpRowTexts(image)) text += row;
    return text;
}
