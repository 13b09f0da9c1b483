/*
 * Handles the variations window. RDX and Westmark set the single-channel model and turn dual tone
 * off, and RDX also loads its preset bounded by the first band row's low value. Any other choice
 * becomes Normal and leaves the image alone. The image bytes are compared before and after, and
 * SaveVariant persists the variant and the dual tone switch.
 */
#include "VariationLogic.h"

#include "Band.h"
#include "BandTable.h"
#include "CheckSum.h"

#include <algorithm>

namespace {
void applyRdxPreset(MemoryImage& image, ProgramState& state) {
    // The variations window keeps the whole VHF range open.
    ApplyRdxPreset(image, state, BandRowFor(0).low);
    SetModel(image, state, 1);
    state.DualToneEnable = false;
}
} // namespace

int VariantItemFor(const ProgramState& state) {
    // Other has no option of its own, so it is looked up as Westmark.
    const VariantKind shown = state.Variant == VariantKind::Other ? VariantKind::Westmark : state.Variant;
    return static_cast<int>(std::find(VariantChoices.begin(), VariantChoices.end(), shown) -
                            VariantChoices.begin());
}

bool ChooseVariant(MemoryImage& image, ProgramState& state, VariantKind variant, bool byUser) {
    // The copy taken here lets only a user's real byte change mark the data unsaved.
    const auto before = image.bytes();
    bool preset = false;
    if (variant == VariantKind::RDX) {
        if (!IsRDX(state)) {
            state.Variant = variant;
            applyRdxPreset(image, state);
            preset = true;
        }
    } else if (variant == VariantKind::Westmark) {
        if (!IsWestmark(state)) {
            state.Variant = variant;
            SetModel(image, state, 1);
            state.DualToneEnable = false;
            preset = true;
        }
    } else {
        // Any variant other than RDX or Westmark, Other included, is stored as Normal, and no
        // preset is applied.
        state.Variant = VariantKind::Normal;
    }
    if (byUser && image.bytes() != before) state.DataSaved = false;
    return preset;
}

void SaveVariant(const ProgramState& state, SettingsStore& settings) {
    SaveVariantSetting(settings, state);
    SaveDualToneSetting(settings, state);
}
