#include "VariationLogic.h"

#include "Band.h"
#include "BandTable.h"
#include "CheckSum.h"

namespace {
void applyRdxPreset(MemoryImage& image, ProgramState& state) {
    // The variations window keeps the whole VHF range open.
    ApplyRdxPreset(image, state, BandRowFor(0).low);
    SetModel(image, state, 1);
    state.DualToneEnable = false;
}
} // namespace

int VariantItemFor(const ProgramState& state) {
    if (state.Variant == VariantNames[0]) return 0;
    if (IsRDX(state)) return 1;
    return 2;
}

bool ChooseVariant(MemoryImage& image, ProgramState& state, const std::string& variant, bool byUser) {
    const auto before = image.bytes();
    bool preset = false;
    if (variant == "RDX") {
        if (!IsRDX(state)) {
            state.Variant = variant;
            applyRdxPreset(image, state);
            preset = true;
        }
    } else if (variant == "Westmark") {
        if (!IsWestmark(state)) {
            state.Variant = variant;
            SetModel(image, state, 1);
            state.DualToneEnable = false;
            preset = true;
        }
    } else {
        state.Variant = "Normal";
    }
    if (byUser && image.bytes() != before) state.DataSaved = false;
    return preset;
}

void SaveVariant(const ProgramState& state, SettingsStore& settings) {
    SaveVariantSetting(settings, state);
    SaveDualToneSetting(settings, state);
}
