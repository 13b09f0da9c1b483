#pragma once
#include <cstdint>
#include <string>

// Program-wide values kept beside the memory image: derived from the image or read from the
// settings store, and shared by every window.
struct ProgramState {
    std::int16_t NumChannels = 1;
    std::int16_t FreqBand = 0;
    std::int16_t RefDivider = 2560;
    std::int16_t IfOffset = 45;
    float FreqLow = 136.0f;
    float FreqHigh = 174.0f;
    std::int16_t FirstIF = 45;
    bool DualToneEnable = false;
    std::string Variant = "Normal";
    bool DataSaved = true;
    std::string HelpTopic;
    // Shell and link.
    bool HelpFileOpen = false;
    std::string PortNumber = "1";
};

// Variant tests compare with the literal names; anything else behaves as "Normal".
inline bool IsRDX(const ProgramState& s) {
    return s.Variant == "RDX";
}
inline bool IsWestmark(const ProgramState& s) {
    return s.Variant == "Westmark";
}

// The one image and the one state of a running program, owned together.
#include "MemoryImage.h"
struct ProgramData {
    MemoryImage image;
    ProgramState state;
};
