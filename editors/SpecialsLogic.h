#pragma once
#include "ProgramState.h"
#include "SettingsStore.h"

#include <array>

// The specials window's captions of the two 1st IFs, mm::FirstIfLow first.
inline constexpr std::array<const char*, 2> FirstIfCaptions{"45 MHz", "48 MHz"};

// The two switches of the specials window.
struct Specials {
    bool dualToneEnable = false;
    bool if48 = false; // 1st IF 48 MHz, else 45 MHz
};

Specials LoadSpecials(const ProgramState& state);

// The OK of the specials window: the dual tone switch (clearing the image's DualTone bit when it
// goes off) with its setting, then the 1st IF into FirstIF, IF48 and the size of IfOffset. The
// channel words stay as they are. Marks the data unsaved when an image byte changed.
void StoreSpecials(MemoryImage& image, ProgramState& state, SettingsStore& settings,
                   const Specials& specials);

// The 1st IF step of that OK alone: FirstIF, IF48 and the size of IfOffset (its sign stays).
void StoreFirstIF(MemoryImage& image, ProgramState& state, bool if48);
