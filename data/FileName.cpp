/*
 * Reads and writes the eight-character name kept in the last bytes of the image.
 */
#include "FileName.h"

std::string RawFileName(const MemoryImage& image) {
    std::string name;
    for (int i = 0; i < mm::FileNameLength; ++i)
        name += static_cast<char>(image.byte(mm::FileNameOffset + i));
    return name;
}

std::string ReadFileName(const MemoryImage& image) {
    for (int i = 0; i < mm::FileNameLength; ++i) {
        const int b = image.byte(mm::FileNameOffset + i);
        // A single byte outside 30..90 replaces the whole name with the default.
        if (!FileNameByteShown(b)) return DefaultFileName;
    }
    return RawFileName(image);
}

void WriteFileName(MemoryImage& image, const std::string& text) {
    for (int i = 0; i < mm::FileNameLength; ++i) {
        // Longer text is cut to 8 characters and shorter text is padded with blanks. Characters
        // are stored unchecked.
        const char c = i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ';
        image.setByte(mm::FileNameOffset + i, static_cast<std::uint8_t>(c));
    }
}
