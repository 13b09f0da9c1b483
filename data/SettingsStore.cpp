/*
 * Reads and writes the four persisted choices (dual tone, band, variant and port) through the
 * abstract SettingsStore, and gives a map-backed store that lives only in memory. Every read
 * passes a default, so a missing key still gives a usable value. Band and variant texts are read
 * leniently, so no stored text is rejected. One name table serves text-to-variant, variant-to-text
 * and the window captions, so a known variant that is written reads back as the same variant.
 */
#include "SettingsStore.h"

#include "BandTable.h"
#include "NumberText.h"

#include <iterator>

std::string MemorySettingsStore::ReadSetting(const std::string& app, const std::string& section,
                                             const std::string& key, const std::string& defaultValue) {
    // A missing key gives the caller's default. Keys are the whole (app, section, key) triple, so
    // the same section and key under another app are separate entries.
    const auto it = values_.find({app, section, key});
    return it == values_.end() ? defaultValue : it->second;
}

void MemorySettingsStore::WriteSetting(const std::string& app, const std::string& section,
                                       const std::string& key, const std::string& value) {
    // Overwrites any earlier value. The counter below grows on every call, even one that stores
    // the value already held.
    values_[{app, section, key}] = value;
    ++writes_;
}

// Looks only under AppName, unlike ReadSetting, which takes any app.
bool MemorySettingsStore::has(const std::string& section, const std::string& key) const {
    return values_.count({AppName, section, key}) != 0;
}

std::int16_t BandFromSettingText(const std::string& text) {
    // A text without a leading number gives 0. Halves round to even: "3.5" gives 4 and "2.5" gives
    // 2.
    const double rounded = RoundHalfEven(TextToNumber(text));
    // The range test comes before the cast because converting a double outside the int16 range is
    // undefined. Such a value gives band 0, not the clamp: "99999" gives 0.
    if (rounded < -32768.0 || rounded > 32767.0) return 0;
    const auto band = static_cast<std::int16_t>(rounded);
    // A negative band or one at NumBands or above becomes the last band. For example, "-1" gives
    // NumBands - 1.
    return (band < 0 || band >= NumBands) ? static_cast<std::int16_t>(NumBands - 1) : band;
}

namespace {
// Each variant's settings text and the caption of its option in the variations window.
struct VariantName {
    VariantKind variant;
    const char* text;
    const char* caption;
};
constexpr VariantName kVariantNames[] = {
    {VariantKind::Normal, "Normal", "Normal"},
    {VariantKind::RDX, "RDX", "RDX Version"},
    {VariantKind::Westmark, "Westmark", "Westmark Version"},
};
// Ties the table to KnownVariants, so adding a known variant without a name here fails to compile.
static_assert(std::size(kVariantNames) == KnownVariants.size(), "a name for every known variant");
} // namespace

VariantKind VariantFromText(const std::string& text) {
    for (const VariantName& n : kVariantNames)
        if (text == n.text) return n.variant;
    // The match is exact and case-sensitive, so "rdx" or " RDX" gives Other.
    return VariantKind::Other;
}

const char* VariantText(VariantKind variant) {
    for (const VariantName& n : kVariantNames)
        if (variant == n.variant) return n.text;
    // Other, or any variant missing from the table, is written as the Normal text.
    return kVariantNames[0].text;
}

const char* VariantCaption(VariantKind variant) {
    for (const VariantName& n : kVariantNames)
        if (variant == n.variant) return n.caption;
    return kVariantNames[0].caption;
}

void LoadSettings(SettingsStore& store, ProgramState& state) {
    // Only the exact text "On" enables dual tone; "on", "1" or a missing key all leave it off.
    state.DualToneEnable = store.ReadSetting(AppName, "DualTone", "Enable", "Off") == "On";
    state.FreqBand = BandFromSettingText(store.ReadSetting(AppName, "FreqBand", "Band", "0"));
    state.Variant =
        VariantFromText(store.ReadSetting(AppName, "Variant", "Variation", VariantText(VariantKind::Normal)));
}

std::string LoadPortSetting(SettingsStore& store) {
    return store.ReadSetting(AppName, "ComPort", "Port", "1");
}

void SaveBandSetting(SettingsStore& store, const ProgramState& state) {
    store.WriteSetting(AppName, "FreqBand", "Band", std::to_string(state.FreqBand));
}

void SaveDualToneSetting(SettingsStore& store, const ProgramState& state) {
    store.WriteSetting(AppName, "DualTone", "Enable", state.DualToneEnable ? "On" : "Off");
}

void SaveVariantSetting(SettingsStore& store, const ProgramState& state) {
    store.WriteSetting(AppName, "Variant", "Variation", VariantText(state.Variant));
}

void SavePortSetting(SettingsStore& store, const std::string& port) {
    store.WriteSetting(AppName, "ComPort", "Port", port);
}
