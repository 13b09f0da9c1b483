#pragma once
#include "ProgramState.h"

// Puts a band's row into the image and the state: FreqBand, IfOffset (sign of the band, size of
// FirstIF), Divider and RefDivider, BandGroup, the limits, and the default words of all 14
// channels. Touches nothing else; the checksum is the caller's.
void ApplyBand(MemoryImage& image, ProgramState& state, int band);

// Band state from an image that arrived from the repeater or a file. FirstIF is always set.
// Returns false when the image gives no band (a Divider of 0 or of 0x8000 and more): the band,
// offset, limits and RefDivider then stay as they were. On true the caller stores the band
// setting.
bool DeriveBandFromImage(const MemoryImage& image, ProgramState& state);
// Whether the image's own bytes name a band: false for the Divider values above, and for a
// 700/800/900 MHz channel 1 that lies in no row (which DeriveBandFromImage leaves as it was).
bool ImageGivesBand(const MemoryImage& image);

// The RDX repeater's preset: 154.905 MHz on channel 1 in the VHF band with the tones 156.7 and
// 173.8, lock tone 847.5 Hz, a 30 s time-out, and the band state of band 0 with the given lower
// limit (start-up and the variations window differ there). Records 2 to 14 and the model stay.
void ApplyRdxPreset(MemoryImage& image, ProgramState& state, float freqLow);

// The image start-up builds from the band and variant already in the state (settings loaded):
// every byte, NumChannels, FirstIF, the band state and the checksum.
void BuildDefaultImage(MemoryImage& image, ProgramState& state);
