/*
 * Sets up a fresh start: the settings are loaded before BuildDefaultImage because the default
 * image follows the stored band and variant.
 */
#include "StartUp.h"

#include "Band.h"

void StartUpImage(MemoryImage& image, ProgramState& state, SettingsStore& settings) {
    image.clear();
    LoadSettings(settings, state);
    BuildDefaultImage(image, state);
    state.DataSaved = true;
}
