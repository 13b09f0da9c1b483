#pragma once
#include "MemoryMap.h"

#include <cstdint>

// The repeater variant the program runs for. The settings text is read and written in
// SettingsStore.cpp and nowhere else.
enum class VariantKind {
    Normal,
    RDX,
    Westmark,
    Other, // a stored name the program does not know: runs as Normal, the variations window offers Westmark
};

// Program-wide values kept beside the memory image: derived from the image or read from the
// settings store, and shared by every window. What only the windows and the link keep is in
// ShellState.
struct ProgramState {
    std::int16_t NumChannels = 1;
    std::int16_t FreqBand = 0;
    std::int16_t RefDivider = 2560;
    std::int16_t IfOffset = mm::FirstIfLow;
    float FreqLow = 136.0f;
    float FreqHigh = 174.0f;
    std::int16_t FirstIF = mm::FirstIfLow;
    bool DualToneEnable = false;
    VariantKind Variant = VariantKind::Normal;
    bool DataSaved = true;
};

// The channels the editors show: one on the single-channel model, all fourteen records on any
// other model byte.
inline int ShownChannelCount(const ProgramState& state) {
    return state.NumChannels == 1 ? 1 : mm::NumChanRecs;
}

inline bool IsRDX(const ProgramState& s) {
    return s.Variant == VariantKind::RDX;
}
inline bool IsWestmark(const ProgramState& s) {
    return s.Variant == VariantKind::Westmark;
}

// The one image and the one state of a running program, owned together.
#include "MemoryImage.h"
struct ProgramData {
    MemoryImage image;
    ProgramState state;
};
