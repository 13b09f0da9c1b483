#pragma once
#include "MemoryImage.h"

#include <string>

inline constexpr const char* DefaultFileName = "KESTREL ";

// Whether a name byte is shown as it is: codes 30 to 90 (the blank, digits, upper-case letters
// and the signs among them).
inline constexpr int FileNameLowestCode = 30;
inline constexpr int FileNameHighestCode = 90;
inline bool FileNameByteShown(int code) {
    return code >= FileNameLowestCode && code <= FileNameHighestCode;
}

// The 8 name characters when every byte is shown as it is, else the default name.
std::string ReadFileName(const MemoryImage& image);
// Writes the first 8 characters of text (padded with blanks) into bytes 120..127.
void WriteFileName(MemoryImage& image, const std::string& text);
// The 8 bytes as they are, one character each (the data file's default name uses these).
std::string RawFileName(const MemoryImage& image);
