// Any text under any key of the settings store, and any text typed into a frequency box.
#include "Band.h"
#include "Frequency.h"
#include "NumberText.h"
#include "StartUp.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    MemorySettingsStore store;
    for (const char* section : {"ComPort", "DualTone", "FreqBand", "Variant"}) {
        // Each of the four sections gets the same fuzz text under its key, so startup parses
        // arbitrary text for port, dual tone, band and variant at once.
        const char* key = section == std::string("ComPort")    ? "Port"
                          : section == std::string("DualTone") ? "Enable"
                          : section == std::string("FreqBand") ? "Band"
                                                               : "Variation";
        store.WriteSetting(AppName, section, key, text);
    }
    ProgramData d;
    StartUpImage(d.image, d.state, store);
    // Whatever band text was stored, startup must leave FreqBand within 0..8; anything else traps
    // so the fuzzer reports it.
    if (d.state.FreqBand < 0 || d.state.FreqBand > 8) __builtin_trap();

    const FreqCheck check = CheckFreqBox(text, d.state);
    // The frequency box's text must never grow past 9 characters, whatever was typed.
    if (check.boxText.size() > 9) __builtin_trap();
    (void)FormatFreq(text, 9);
    (void)NumberToText(TextToNumber(text));
    return 0;
}
