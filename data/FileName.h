#pragma once
#include "MemoryImage.h"

#include <string>

inline constexpr const char* DefaultFileName = "KESTREL ";

// The 8 name characters when every byte lies in 30..90, else the default name.
std::string ReadFileName(const MemoryImage& image);
// Writes the first 8 characters of text (padded with blanks) into bytes 120..127.
void WriteFileName(MemoryImage& image, const std::string& text);
// The 8 bytes as they are, one character each (the data file's default name uses these).
std::string RawFileName(const MemoryImage& image);
