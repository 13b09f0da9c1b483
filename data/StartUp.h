#pragma once
#include "ProgramState.h"
#include "SettingsStore.h"

// The image and state of a fresh start: image cleared, the four settings read, the default image
// of the stored band and variant built with its checksum, data marked saved.
void StartUpImage(MemoryImage& image, ProgramState& state, SettingsStore& settings);
