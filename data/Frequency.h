#pragma once
#include "ProgramState.h"

#include <cstdint>
#include <string>

// Conversions between frequencies (MHz, double) and the synthesizer divide numbers stored in the
// channel records. Step and offsets come from the program state at each call.

double ChannelStep(const ProgramState& state);
std::int32_t FreqToCount(const ProgramState& state, double freq, double offset);
double CountToFreq(const ProgramState& state, std::int32_t count, double offset);

// A field is two image bytes at `offset`; their order follows the current band.
std::int32_t GetSynthWord(const MemoryImage& image, int offset, const ProgramState& state);
void PutSynthWord(MemoryImage& image, int offset, std::int32_t count, const ProgramState& state);
// Whether a divide number can be stored in the current band's field without losing bits.
bool SynthWordFits(std::int32_t count, const ProgramState& state);

double SnapFreq(const ProgramState& state, double freq);
std::string FormatFreq(const std::string& text, int width = 9);

// The nine-character box text of a stored field.
std::string RxText(const MemoryImage& image, int channel, const ProgramState& state);
std::string TxText(const MemoryImage& image, int channel, const ProgramState& state);

// The check of one frequency box: the snapped text that goes back into the box, and either
// acceptance or the range message to show (title RangeErrorTitle).
struct FreqCheck {
    bool accepted = false;
    std::string boxText;
    std::string message;
};
inline constexpr const char* RangeErrorTitle = "Data Entry Error";
FreqCheck CheckFreqBox(const std::string& text, const ProgramState& state);
std::string RangeMessage(const ProgramState& state);

// Writes one channel's Tx and Rx words from box texts.
void StoreChannelFreqs(MemoryImage& image, int channel, const std::string& txText, const std::string& rxText,
                       const ProgramState& state);
