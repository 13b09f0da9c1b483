/*
 * Tests the logic behind the specials and variations windows with no window open. LoadSpecials
 * turns the state into the window's two choices, dual tone then 48 MHz IF, and StoreSpecials
 * writes those choices back into the image, the state, the settings and the DataSaved flag.
 * ChooseVariant decides whether choosing a variant loads its preset. VariantItemFor gives the
 * option to check for the stored variant, and SaveVariant writes the choice to the settings. Each
 * test builds a Program, makes one call, and then reads the image bytes, the state and the
 * settings store.
 */
#include "CommonDataLogic.h"
#include "EditorFixture.h"
#include "SpecialsLogic.h"
#include "VariationLogic.h"

// LoadSpecials reads only the state: dual tone comes from DualToneEnable, and if48 is true only
// when FirstIF is 48.
TEST(Specials, LoadFromState) {
    Program p;
    EXPECT_FALSE(LoadSpecials(p.state).dualToneEnable);
    EXPECT_FALSE(LoadSpecials(p.state).if48);
    p.state.DualToneEnable = true;
    p.state.FirstIF = 48;
    EXPECT_TRUE(LoadSpecials(p.state).dualToneEnable);
    EXPECT_TRUE(LoadSpecials(p.state).if48);
}

// In this program's band the IF offset is the negative of the 1st IF, so choosing 48 gives -48 and
// the caption shows that sign.
TEST(Specials, If48InNegativeBand) {
    Program p(3);
    const auto words = p.image.bytes();
    // The two values are dual tone, then 48 MHz IF, in the order LoadSpecials returns them.
    StoreSpecials(p.image, p.state, p.settings, {false, true});
    EXPECT_EQ(p.state.FirstIF, 48);
    EXPECT_EQ(p.state.IfOffset, -48);
    EXPECT_TRUE(p.image.sysFlag2(mm::IF48));
    EXPECT_EQ(IfCaption(p.state), "IF Freq:-48 MHz");
    // The IF48 flag lies outside bytes 8 to 119, so every byte in that range must come through
    // unchanged.
    for (int i = 8; i < 120; ++i) EXPECT_EQ(p.image.byte(i), words[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(p.state.DataSaved);
    // And back to 45.
    StoreSpecials(p.image, p.state, p.settings, {false, false});
    EXPECT_EQ(p.state.IfOffset, -45);
    EXPECT_FALSE(p.image.sysFlag2(mm::IF48));
}

// Disabling clears the image's dual tone bit and writes "Off" to the settings, but the checksum
// byte stays as it was.
TEST(Specials, DisableClearsDualToneBitAndSavesOff) {
    Program p(0, "Normal", true);
    p.image.setSysFlag2(mm::DualTone, true);
    const std::uint8_t sum = p.image.byte(mm::CheckSum);
    StoreSpecials(p.image, p.state, p.settings, {false, false});
    EXPECT_FALSE(p.state.DualToneEnable);
    EXPECT_FALSE(p.image.sysFlag2(mm::DualTone));
    EXPECT_EQ(p.settings.ReadSetting("ZEV200", "DualTone", "Enable", ""), "Off");
    EXPECT_EQ(p.image.byte(mm::CheckSum), sum); // not recomputed here
    EXPECT_FALSE(p.state.DataSaved);
}

// The image's bit is already clear, so enabling changes only the state and the setting, and
// DataSaved stays true.
TEST(Specials, EnableKeepsBitAndSavesOnWithoutChangingImage) {
    Program p;
    StoreSpecials(p.image, p.state, p.settings, {true, false});
    EXPECT_TRUE(p.state.DualToneEnable);
    EXPECT_EQ(p.settings.ReadSetting("ZEV200", "DualTone", "Enable", ""), "On");
    EXPECT_TRUE(p.state.DataSaved);
}

// ChooseVariant returns true only when it loads a preset. The first RDX choice writes the record
// at bytes 8 to 13 and the system bytes, and it moves the state to one channel, the 136 to 174
// band and a 45 MHz IF. It writes no settings; that is left to OK.
TEST(Variation, RdxPresetOnceAndAgainAfterNormal) {
    Program p(3, "Normal", true);
    SetModel(p.image, p.state, 14);
    p.state.DataSaved = true;
    EXPECT_TRUE(ChooseVariant(p.image, p.state, VariantKind::RDX, true));
    EXPECT_EQ(p.state.Variant, VariantKind::RDX);
    const std::uint8_t rec1[] = {0x79, 0x05, 0x9C, 0x2D, 26, 29};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.image.byte(8 + i), rec1[i]);
    EXPECT_EQ(p.image.byte(mm::TimeOut), 12);
    EXPECT_EQ(p.image.divider(), 2560);
    EXPECT_EQ(p.image.byte(mm::SysFlags), 0x69);
    EXPECT_EQ(p.image.byte(mm::SysFlags2), 0x01);
    EXPECT_EQ(p.image.byte(mm::ChanCount), 1);
    EXPECT_EQ(p.state.NumChannels, 1);
    EXPECT_EQ(p.state.RefDivider, 2560);
    EXPECT_EQ(p.state.IfOffset, 45);
    EXPECT_EQ(p.state.FirstIF, 45);
    EXPECT_FLOAT_EQ(p.state.FreqLow, 136.0f);
    EXPECT_FLOAT_EQ(p.state.FreqHigh, 174.0f);
    EXPECT_EQ(p.state.FreqBand, 0);
    EXPECT_FALSE(p.state.DualToneEnable);
    EXPECT_FALSE(p.state.DataSaved);
    EXPECT_EQ(p.settings.writes(), 0);

    // Again: no second preset.
    p.image.setByte(mm::TimeOut, 40);
    // Choosing the same variant again returns false and keeps the hand-set timeout of 40. RDX
    // loads its preset again only after another variant has been chosen.
    EXPECT_FALSE(ChooseVariant(p.image, p.state, VariantKind::RDX, true));
    EXPECT_EQ(p.image.byte(mm::TimeOut), 40);
    // Normal keeps the image, then RDX applies the preset again.
    EXPECT_FALSE(ChooseVariant(p.image, p.state, VariantKind::Normal, true));
    EXPECT_EQ(p.state.Variant, VariantKind::Normal);
    EXPECT_EQ(p.image.byte(mm::TimeOut), 40);
    EXPECT_TRUE(ChooseVariant(p.image, p.state, VariantKind::RDX, true));
    EXPECT_EQ(p.image.byte(mm::TimeOut), 12);
}

// Westmark also forces one channel. It turns dual tone off in the state only, so the image's dual
// tone bit stays set.
TEST(Variation, WestmarkSwitchesToSingleChannel) {
    Program p(0, "Normal", true);
    SetModel(p.image, p.state, 14);
    p.image.setSysFlag2(mm::DualTone, true);
    EXPECT_TRUE(ChooseVariant(p.image, p.state, VariantKind::Westmark, true));
    EXPECT_EQ(p.image.byte(mm::ChanCount), 1);
    EXPECT_EQ(p.state.NumChannels, 1);
    EXPECT_FALSE(p.state.DualToneEnable);
    EXPECT_TRUE(p.image.sysFlag2(mm::DualTone)); // the image bit stays
    EXPECT_FALSE(p.state.DataSaved);
}

// An unknown stored variant text maps to option 2. Passing false as the last argument leaves
// DataSaved true, yet the image still drops to one channel.
TEST(Variation, PresetByTheWindowItselfLeavesDataSaved) {
    Program p(0, "Something");
    SetModel(p.image, p.state, 14);
    p.state.DataSaved = true;
    EXPECT_EQ(VariantItemFor(p.state), 2);
    ChooseVariant(p.image, p.state, VariantChoices[2], false);
    EXPECT_EQ(p.state.Variant, VariantKind::Westmark);
    EXPECT_EQ(p.state.NumChannels, 1);
    EXPECT_TRUE(p.state.DataSaved);
}

// Normal, RDX and Westmark map to options 0, 1 and 2, and SaveVariant writes the dual tone setting
// along with the variant text.
TEST(Variation, ItemsAndSave) {
    Program p;
    EXPECT_EQ(VariantItemFor(p.state), 0);
    p.state.Variant = VariantKind::RDX;
    EXPECT_EQ(VariantItemFor(p.state), 1);
    p.state.Variant = VariantKind::Westmark;
    EXPECT_EQ(VariantItemFor(p.state), 2);
    p.state.DualToneEnable = true;
    SaveVariant(p.state, p.settings);
    EXPECT_EQ(p.settings.ReadSetting("ZEV200", "Variant", "Variation", ""), "Westmark");
    EXPECT_EQ(p.settings.ReadSetting("ZEV200", "DualTone", "Enable", ""), "On");
}
