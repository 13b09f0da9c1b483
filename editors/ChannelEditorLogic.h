#pragma once
#include "ProgramState.h"
#include "ToneTable.h"

#include <array>
#include <string>
#include <vector>

// One channel as a channel editor shows it: box texts and list positions (-1: nothing selected).
struct ChannelRow {
    std::string txText;
    std::string rxText;
    int encode = -1;
    int decode = -1;
};

inline constexpr int NumRows14 = 14;
using Rows14 = std::array<ChannelRow, NumRows14>;

// The single channel, with the third tone of the RDX variant (-1 outside it).
struct Channel1 {
    ChannelRow row;
    int extra = -1;
};

// Selector kinds by editor and variant.
ToneSelectorKind EncodeKind1(const ProgramState& state);
inline constexpr ToneSelectorKind EncodeKind14 = ToneSelectorKind::WithNone;
inline constexpr ToneSelectorKind DecodeKind = ToneSelectorKind::TonesOnly;
inline constexpr ToneSelectorKind ExtraKind = ToneSelectorKind::WithNone;

// Loading writes the sanitised tone codes back into the image at once (no checksum, and not an
// edit of the user).
Rows14 LoadChannels14(MemoryImage& image, const ProgramState& state);
Channel1 LoadChannel1(MemoryImage& image, const ProgramState& state);

// What a tone check asks of the window: an error stops (message box with the stop icon, focus to
// the encode list of `focusRow`); a warning asks OK or Cancel and Cancel stops. `row` is the row
// the issue is about, which the focus does not always go to (the Westmark error's goes to row 0).
struct ToneIssue {
    enum class Kind { Error, Warning };
    Kind kind = Kind::Error;
    std::string text;
    int focusRow = 0;
    int row = 0;
};
inline constexpr const char* ToneErrorTitle = "Programming Error";
// Line break inside the messages: line feed, then carriage return.
inline constexpr const char* MessageBreak = "\n\r";

// The issues in the order they are met; an error, when there is one, is the last.
std::vector<ToneIssue> CheckTones14(const Rows14& rows, const MemoryImage& image, const ProgramState& state);
std::vector<ToneIssue> CheckTones1(const Channel1& channel, const MemoryImage& image,
                                   const ProgramState& state);

// The frequency check of every box before anything is stored, in the order of the window (Tx
// then Rx, row by row). Box texts are replaced by their snapped form; the result is the index of
// the first refused box (2 * row for Tx, 2 * row + 1 for Rx), or -1.
int CheckAllFreqs(std::vector<std::string*> boxes, const ProgramState& state);

// Whether a box text may be stored: inside the band's limits and a divide number that fits the
// field. The texts of the range message come from CheckFreqBox.
bool FreqBoxAcceptable(const std::string& text, const ProgramState& state);
// The second half of that: whether a box text, as CheckFreqBox snaps it, gives divide numbers
// that fit their fields, whatever the band's limits.
bool FreqBoxEncodes(const std::string& boxText, const ProgramState& state);

// The OK stores. Each renews the checksum, and marks the data unsaved when a byte changed.
// Returns whether a byte changed.
bool StoreChannels14(MemoryImage& image, ProgramState& state, const Rows14& rows);
bool StoreChannel1(MemoryImage& image, ProgramState& state, const Channel1& channel);

// Captions and help keys that follow the variant.
std::string EncodeCaption14(const ProgramState& state);
inline constexpr const char* DecodeCaption14 = "Decode PL";
std::string EncodeCaption1(const ProgramState& state);
std::string DecodeCaption1(const ProgramState& state);
std::string EncodeHelpKey1(const ProgramState& state);
std::string DecodeHelpKey1(const ProgramState& state);
