#pragma once
#include "ProgramState.h"
#include "SettingsStore.h"

#include <array>
#include <string>

// Options of the variations window, top to bottom, by the variant each one chooses (captioned
// with VariantCaption).
inline constexpr const auto& VariantChoices = KnownVariants;

// The option shown for the running variant: Other shows as Westmark.
int VariantItemFor(const ProgramState& state);

// Makes `variant` the running one. RDX and Westmark load their preset into the image when they
// are not already running; "Normal" keeps whatever is in the image. A preset the user chose marks
// the data unsaved when it changed a byte. Returns whether a preset was applied.
bool ChooseVariant(MemoryImage& image, ProgramState& state, VariantKind variant, bool byUser);

// The OK of the variations window: the variant and the dual tone switch into the settings.
void SaveVariant(const ProgramState& state, SettingsStore& settings);
