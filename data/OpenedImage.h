#pragma once
#include "ProgramState.h"

// Takes the 128 bytes of an opened data file as the program's image: data marked saved, the
// model forced to a single channel in the RDX and Westmark variants (the checksum byte stays as
// read), and the band state derived. Returns whether the image gave a band (the caller then
// stores the band setting); when it did not, the band state stays as it was.
bool TakeOpenedImage(MemoryImage& image, ProgramState& state, const MemoryImage::Bytes& bytes);
