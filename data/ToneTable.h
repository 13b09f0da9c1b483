#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int NumTones = 39;
inline constexpr const char* NoToneLabel = "----";

// Labels of the 39 sub-audible tones; the code of a tone is its index + 1.
const std::array<const char*, NumTones>& ToneTable();

enum class ToneSelectorKind {
    WithNone,  // "----" then the 39 tones; code = position
    TonesOnly, // the 39 tones; code = position + 1
};

std::vector<std::string> ToneListItems(ToneSelectorKind kind);

// List position for a stored code (-1: nothing selected) and the code stored for a position.
int PositionOfCode(ToneSelectorKind kind, int code);
std::uint8_t CodeOfPosition(ToneSelectorKind kind, int position);

// The code an editor writes back when it opens: codes above 39 become none, or the first tone
// for a selector that has no none entry.
std::uint8_t SanitiseToneCode(ToneSelectorKind kind, std::uint8_t code);

// Whether two selections name the same tone (positions of their kinds; -1 = no selection).
bool SameTone(ToneSelectorKind kindA, int positionA, ToneSelectorKind kindB, int positionB);
