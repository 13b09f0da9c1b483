/*
 * Checks how setting texts become program state and back: the band text rule, LoadSettings
 * defaults and exact text matches, and the texts the save calls write.
 */
#include "SettingsStore.h"

#include <gtest/gtest.h>

// Band texts are read as numbers and rounded half to even (2.5 to 2, 3.5 to 4); results outside
// 0..8 become 8, so "5 1", read as 51, gives 8, while values as large as 99999 or -40000 give 0.
TEST(Settings, BandTextReadByTheNumberRule) {
    const std::vector<std::pair<std::string, int>> cases{
        {"0", 0},      {" 3", 3},  {"3abc", 3}, {"abc", 0},   {"2.5", 2}, {"3.5", 4}, {"", 0},
        {"-0.4", 0},   {"7.5", 8}, {"8", 8},    {"9", 8},     {"-1", 8},  {"12", 8},  {"99999", 0},
        {"-40000", 0}, {"+5", 5},  {"5 1", 8},  {"1.2.3", 1}, {"0.5", 0}, {"1.5", 2},
    };
    for (const auto& [text, band] : cases) EXPECT_EQ(BandFromSettingText(text), band) << '"' << text << '"';
}

// Missing keys reset each field shown to its default, whatever the state held before; texts then
// match only exactly, so "on" and "rdx" do not count.
TEST(Settings, LoadSettingsDefaultsAndExactMatches) {
    MemorySettingsStore store;
    ProgramState s;
    s.DualToneEnable = true;
    s.FreqBand = 5;
    s.Variant = VariantKind::Other;
    LoadSettings(store, s);
    EXPECT_EQ(LoadPortSetting(store), "1");
    EXPECT_FALSE(s.DualToneEnable);
    EXPECT_EQ(s.FreqBand, 0);
    EXPECT_EQ(s.Variant, VariantKind::Normal);

    store.WriteSetting(AppName, "ComPort", "Port", " 3 ");
    store.WriteSetting(AppName, "DualTone", "Enable", "on");
    store.WriteSetting(AppName, "Variant", "Variation", "rdx");
    LoadSettings(store, s);
    EXPECT_EQ(LoadPortSetting(store), " 3 "); // taken as it stands
    EXPECT_FALSE(s.DualToneEnable);           // only "On" switches it on
    EXPECT_EQ(s.Variant, VariantKind::Other);
    EXPECT_FALSE(IsRDX(s)); // and behaves as Normal
    store.WriteSetting(AppName, "DualTone", "Enable", "On");
    LoadSettings(store, s);
    EXPECT_TRUE(s.DualToneEnable);
}

TEST(Settings, WritesUseTheProgramsTexts) {
    MemorySettingsStore store;
    ProgramState s;
    s.FreqBand = 5;
    SaveBandSetting(store, s);
    EXPECT_EQ(store.ReadSetting(AppName, "FreqBand", "Band", ""), "5");
    s.DualToneEnable = true;
    SaveDualToneSetting(store, s);
    EXPECT_EQ(store.ReadSetting(AppName, "DualTone", "Enable", ""), "On");
    s.DualToneEnable = false;
    SaveDualToneSetting(store, s);
    EXPECT_EQ(store.ReadSetting(AppName, "DualTone", "Enable", ""), "Off");
    s.Variant = VariantKind::Westmark;
    SaveVariantSetting(store, s);
    EXPECT_EQ(store.ReadSetting(AppName, "Variant", "Variation", ""), "Westmark");
}
