#pragma once
#include "CommonDataLogic.h"
#include "ProgramState.h"

#include <QJsonObject>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// An image as the program shows it once File > Open has taken it, with an empty settings store
// and the given variant: the image and state after opening, and what the common data editor
// would show (decoded on a copy, so the opened image stays as opened).
struct ShownImage {
    MemoryImage image;
    ProgramState state;
    bool hasBand = false; // false when the image gives no band
    CommonData common;
};

ShownImage ShowImage(const MemoryImage::Bytes& bytes, VariantKind variant);

// The twelve named option bits of bytes 0 and 5.
struct FlagBit {
    const char* name;
    bool inSysFlags2;
    std::uint8_t mask;
};
const std::array<FlagBit, 12>& FlagBits();
bool FlagIsSet(const MemoryImage& image, const FlagBit& flag);

// One line of the people's form: a label and its value ("channel 3 tx", "146.52000").
struct ShownField {
    std::string label;
    std::string value;
};
// The common settings in the words of the common data editor.
std::vector<ShownField> SettingFields(const ShownImage& shown);
// Tx, Rx, encode and decode of one channel (1..14).
std::vector<ShownField> ChannelFields(const ShownImage& shown, int channel);

// The people's form: settings, then a table of the channels of the model.
QString ShowText(const ShownImage& shown);
// One JSON object with the keys model, name, firmware, checksum, band, first_if, if_offset, low,
// high, lock_tone, flags, sample_time, time_out, extra_tone and channels.
QJsonObject ShowJsonObject(const ShownImage& shown);
QString ShowJson(const ShownImage& shown);
