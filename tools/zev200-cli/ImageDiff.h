#pragma once
#include "MemoryImage.h"

#include <QString>

// The differences of two images in the words of "show": one line per differing setting or channel
// field ("channel 3 tx: 146.52000 -> 146.52500"), then every differing byte that no printed line
// accounts for, by offset ("byte 22: 00 -> 05"). Empty when the images are the same.
QString DiffLines(const MemoryImage::Bytes& a, const MemoryImage::Bytes& b);
