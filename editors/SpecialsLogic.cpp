/*
 * Moves the specials window's two switches between ProgramState and the image. LoadSpecials reads
 * them from the state, and StoreSpecials writes them back along with the dual tone setting and the
 * 1st IF.
 */
#include "SpecialsLogic.h"

Specials LoadSpecials(const ProgramState& state) {
    return {state.DualToneEnable, state.FirstIF != mm::FirstIfLow};
}

void StoreSpecials(MemoryImage& image, ProgramState& state, SettingsStore& settings,
                   const Specials& specials) {
    // The bytes are copied before any write, so only a real change to the image marks the data
    // unsaved.
    const auto before = image.bytes();
    state.DualToneEnable = specials.dualToneEnable;
    if (!state.DualToneEnable) image.setSysFlag2(mm::DualTone, false);
    SaveDualToneSetting(settings, state);
    StoreFirstIF(image, state, specials.if48);
    if (image.bytes() != before) state.DataSaved = false;
}

void StoreFirstIF(MemoryImage& image, ProgramState& state, bool if48) {
    state.FirstIF = mm::FirstIfFor(if48);
    image.setSysFlag2(mm::IF48, if48);
    state.IfOffset = static_cast<std::int16_t>(state.IfOffset < 0 ? -state.FirstIF : state.FirstIF);
}
