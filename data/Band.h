#pragma once
#include "ProgramState.h"
#include "SettingsStore.h"

// Puts a band's row into the image and the state: FreqBand, IfOffset (sign of the band, size of
// FirstIF), Divider and RefDivider, BandGroup, the limits, and the default words of all 14
// channels. Touches nothing else; the checksum is the caller's.
void ApplyBand(MemoryImage& image, ProgramState& state, int band);

// Band state from an image that arrived from the repeater or a file. FirstIF is always set.
// Returns false when the image gives no band (a Divider of 0 or of 0x8000 and more): the band,
// offset, limits, RefDivider and the band setting then stay as they were.
bool DeriveBandFromImage(const MemoryImage& image, ProgramState& state, SettingsStore& settings);

// The image start-up builds from the band and variant already in the state (settings loaded):
// every byte, NumChannels, FirstIF, the band state and the checksum.
void BuildDefaultImage(MemoryImage& image, ProgramState& state);
