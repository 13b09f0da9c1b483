/*
 * Builds a program's default image and state from band, variant and dual-tone flag, then counts it
 * as saved; Lines joins text parts for multi-line expectations.
 */
#pragma once
#include "Band.h"
#include "CheckSum.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"

#include <gtest/gtest.h>

#include <string>

// A fresh program: the default image of a band and variant, as start-up leaves it.
struct Program {
    explicit Program(int band = 0, const std::string& variant = "Normal", bool dualToneEnable = false) {
        state.FreqBand = static_cast<std::int16_t>(band);
        state.Variant = VariantFromText(variant);
        state.DualToneEnable = dualToneEnable;
        BuildDefaultImage(image, state);
        // Set after the image is built, so a fresh program starts out saved.
        state.DataSaved = true;
    }
    MemoryImage image;
    ProgramState state;
    MemorySettingsStore settings;
};

inline std::string Lines(std::initializer_list<const char*> parts) {
    std::string s;
    // "\n\r" goes only between parts: {"a", "b"} gives "a\n\rb", and one part gives itself.
    for (const char* p : parts) s += s.empty() ? std::string(p) : std::string("\n\r") + p;
    return s;
}
