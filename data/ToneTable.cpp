/*
 * Holds the 39 tone labels and converts between stored tone codes and list positions for the two
 * selector kinds. Code 0 means no tone. A WithNone list puts "----" at position 0, so its position
 * equals the code; a TonesOnly list is shifted down by one. Codes are sanitised before positions
 * are taken from them.
 */
#include "ToneTable.h"

namespace {
constexpr std::array<const char*, NumTones> kTones{
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
    "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3"};

// Position of "67.0" in a list of this kind.
int firstToneOffset(ToneSelectorKind kind) {
    return kind == ToneSelectorKind::WithNone ? 1 : 0;
}
} // namespace

const std::array<const char*, NumTones>& ToneTable() {
    return kTones;
}

std::vector<std::string> ToneListItems(ToneSelectorKind kind) {
    std::vector<std::string> items;
    if (kind == ToneSelectorKind::WithNone) items.emplace_back(NoToneLabel);
    for (const char* t : kTones) items.emplace_back(t);
    return items;
}

int PositionOfCode(ToneSelectorKind kind, int code) {
    const int position = kind == ToneSelectorKind::WithNone ? code : code - 1;
    // The last valid position is 39 for WithNone and 38 for TonesOnly.
    const int last = NumTones - 1 + firstToneOffset(kind);
    // Code 5 gives position 5 in WithNone and 4 in TonesOnly. Code 0 in TonesOnly gives -1, so
    // nothing is selected.
    return (position < 0 || position > last) ? -1 : position;
}

std::uint8_t CodeOfPosition(ToneSelectorKind kind, int position) {
    // Nothing selected stores 0, in either kind.
    if (position < 0) return 0;
    // TonesOnly position 38 gives code 39, the last tone.
    return static_cast<std::uint8_t>(kind == ToneSelectorKind::WithNone ? position : position + 1);
}

std::uint8_t SanitiseToneCode(ToneSelectorKind kind, std::uint8_t code) {
    // Codes 0 to 39 pass unchanged, including 0 on a TonesOnly selector, which then loads as
    // nothing selected.
    if (code <= NumTones) return code;
    return kind == ToneSelectorKind::WithNone ? 0 : 1;
}

bool SameTone(ToneSelectorKind kindA, int positionA, ToneSelectorKind kindB, int positionB) {
    // Compare the codes the positions stand for, without clamping: a Tones-only list with
    // nothing selected then matches the none entry.
    auto code = [](ToneSelectorKind kind, int position) {
        // A TonesOnly position of -1 maps to code 0, the same as WithNone position 0.
        return kind == ToneSelectorKind::WithNone ? position : position + 1;
    };
    return code(kindA, positionA) == code(kindB, positionB);
}
