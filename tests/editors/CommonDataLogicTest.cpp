/*
 * Tests cover the common-data logic without a window. DecodeCommonData reads the image into a
 * CommonData and EncodeCommonData writes one back. Helpers choose the model or band, apply the
 * dual tone rule, build captions and pick help keys. Each test builds a fresh Program holding an
 * image, state and settings, then checks image bytes, the checksum against CalcCheckSum, and
 * state.DataSaved. Decoding may itself correct the image (channel count, RDX time-out, invalid
 * names) and renew the checksum without marking it unsaved. Encoding always marks it unsaved.
 */
#include "CommonDataLogic.h"
#include "EditorFixture.h"
#include "FileName.h"

TEST(CommonDataDecode, DefaultImageOfBandZero) {
    Program p;
    const CommonData d = DecodeCommonData(p.image, p.state);
    EXPECT_EQ(d.model, 1);
    EXPECT_TRUE(d.CorHigh);
    EXPECT_TRUE(d.TxDeEmp);
    EXPECT_TRUE(d.PrioritySample);
    EXPECT_FALSE(d.Trunked || d.OnAirHigh || d.RxPreEmp || d.LocalMic || d.Courtesy || d.DualTone);
    EXPECT_EQ(d.lockTone, LockTone682); // start-up sets Lock682
    EXPECT_EQ(d.interval, 2);           // 75 = 0.75 s
    EXPECT_EQ(d.band, 0);
    EXPECT_EQ(d.name, "KESTREL ");
    // A firmware byte of zero gives an empty caption.
    EXPECT_EQ(d.firmware, "");
    EXPECT_TRUE(p.state.DataSaved);
}

// The high hex digit is the major number and the low digit the minor number, printed in decimal:
// 0x1A gives 1 and 10, so "1.10x".
TEST(CommonDataDecode, FirmwareCaption) {
    EXPECT_EQ(FirmwareCaption(0x00), "");
    EXPECT_EQ(FirmwareCaption(0x12), "Firmware Version: 1.2x");
    EXPECT_EQ(FirmwareCaption(0x1A), "Firmware Version: 1.10x");
    EXPECT_EQ(FirmwareCaption(0x21), "Firmware Version: 2.1x");
}

TEST(CommonDataDecode, LockToneFromTwoBits) {
    struct Case {
        bool lock682, lock847;
        int item;
    };
    // When both bits are set, Lock682 wins; when neither is set, the item is 832.
    for (const Case c : {Case{true, true, LockTone682}, Case{true, false, LockTone682},
                         Case{false, true, LockTone847}, Case{false, false, LockTone832}}) {
        Program p;
        p.image.setSysFlag2(mm::Lock682, c.lock682);
        p.image.setSysFlag(mm::Lock847, c.lock847);
        EXPECT_EQ(DecodeCommonData(p.image, p.state).lockTone, c.item) << c.lock682 << c.lock847;
    }
}

TEST(CommonDataEncode, BothLockBitsSetComeBackAs682Only) {
    Program p;
    p.image.setSysFlag2(mm::Lock682, true);
    p.image.setSysFlag(mm::Lock847, true);
    CommonData d = DecodeCommonData(p.image, p.state);
    // Re-encoding the item read from both bits writes Lock682 alone and clears Lock847.
    EncodeCommonData(p.image, p.state, d);
    EXPECT_TRUE(p.image.sysFlag2(mm::Lock682));
    EXPECT_FALSE(p.image.sysFlag(mm::Lock847));
    // 847.5 stored and read again.
    d.lockTone = LockTone847;
    EncodeCommonData(p.image, p.state, d);
    EXPECT_FALSE(p.image.sysFlag2(mm::Lock682));
    EXPECT_TRUE(p.image.sysFlag(mm::Lock847));
    EXPECT_EQ(DecodeCommonData(p.image, p.state).lockTone, LockTone847);
}

TEST(CommonDataDecode, IntervalItems) {
    struct Case {
        int sampleTime;
        std::optional<int> item;
    };
    // Below 25 there is no item. The cases fit item = sampleTime / 25 − 1, rounded down and capped
    // at 9: 49 gives 0, 75 gives 2, and 250, 255, 274 and 275 all give 9.
    for (const Case c : {Case{0, std::nullopt}, Case{24, std::nullopt}, Case{25, 0}, Case{49, 0},
                         Case{250, 9}, Case{274, 9}, Case{275, 9}, Case{255, 9}}) {
        EXPECT_EQ(IntervalItemFor(c.sampleTime), c.item) << c.sampleTime;
    }
}

TEST(CommonDataEncode, NoIntervalStoresZeroAndItemsStoreQuarterSeconds) {
    Program p;
    CommonData d = DecodeCommonData(p.image, p.state);
    // An empty interval stores 0, and item 9 stores 250.
    d.interval.reset();
    EncodeCommonData(p.image, p.state, d);
    EXPECT_EQ(p.image.byte(mm::SampleTime), 0);
    d.interval = 9;
    EncodeCommonData(p.image, p.state, d);
    EXPECT_EQ(p.image.byte(mm::SampleTime), 250);
}

TEST(CommonDataEncode, FlagsChecksumAndUnsaved) {
    Program p;
    p.image.setByte(mm::SysFlags2, 0xFF); // unused bits 2-3 go, IF48 stays
    CommonData d = DecodeCommonData(p.image, p.state);
    d.CorHigh = false;
    d.Trunked = true;
    d.OnAirHigh = true;
    d.TxDeEmp = false;
    d.RxPreEmp = true;
    d.PrioritySample = false;
    d.LocalMic = true;
    d.Courtesy = true;
    d.DualTone = false;
    d.lockTone = LockTone832;
    EncodeCommonData(p.image, p.state, d);
    // Each flag set in d appears in SysFlags, and the cleared ones are gone.
    EXPECT_EQ(p.image.byte(mm::SysFlags), mm::Trunked | mm::OnAirHigh | mm::RxPreEmp | mm::LocalMic);
    // Unused bits 2–3 of the 0xFF byte are cleared, while IF48, Courtesy and the band's group bit
    // remain.
    EXPECT_EQ(p.image.byte(mm::SysFlags2), mm::IF48 | mm::Courtesy | mm::GroupVhf);
    EXPECT_EQ(p.image.byte(mm::CheckSum), CalcCheckSum(p.image));
    EXPECT_FALSE(p.state.DataSaved);
}

TEST(CommonDataEncode, OkMarksUnsavedEvenWithoutChange) {
    Program p;
    CommonData d = DecodeCommonData(p.image, p.state);
    // Encoding an unchanged CommonData still marks the data unsaved.
    EncodeCommonData(p.image, p.state, d);
    EXPECT_FALSE(p.state.DataSaved);
}

TEST(CommonDataEncode, BandGroupFollowsBandIndex) {
    // Bands 0 and 1 give group 1, bands 2 and 3 give group 0, and bands 4 and 8 give group 2.
    for (const auto& [band, group] : {std::pair{0, 1}, {1, 1}, {2, 0}, {3, 0}, {4, 2}, {8, 2}}) {
        Program p(band);
        CommonData d = DecodeCommonData(p.image, p.state);
        EncodeCommonData(p.image, p.state, d);
        EXPECT_EQ(p.image.bandGroup(), group) << band;
    }
}

TEST(CommonDataName, Rules) {
    // NameToStore pads to eight characters with spaces and cuts longer names to eight. An empty or
    // all-blank name becomes "KESTREL ".
    EXPECT_EQ(NameToStore("AB      "), "AB      ");
    EXPECT_EQ(NameToStore("AB"), "AB      ");
    EXPECT_EQ(NameToStore("        "), "KESTREL ");
    EXPECT_EQ(NameToStore(""), "KESTREL ");
    EXPECT_EQ(NameToStore("ABCDEFGHIJ"), "ABCDEFGH");

    Program p;
    CommonData d = DecodeCommonData(p.image, p.state);
    // A blank name is stored as the default, and d.name itself is updated too.
    d.name = "        ";
    EncodeCommonData(p.image, p.state, d);
    EXPECT_EQ(RawFileName(p.image), "KESTREL ");
    EXPECT_EQ(d.name, "KESTREL ");
}

TEST(CommonDataName, InvalidBytesShowDefaultAndOkWritesIt) {
    // A single byte with one of these values makes the whole name read as the default, and OK then
    // writes the default over it.
    for (std::uint8_t bad : {std::uint8_t{91}, std::uint8_t{29}, std::uint8_t{0x7D}}) {
        Program p;
        WriteFileName(p.image, "ZZZZZZZZ");
        p.image.setByte(mm::FileNameOffset + 3, bad);
        CommonData d = DecodeCommonData(p.image, p.state);
        EXPECT_EQ(d.name, "KESTREL ");
        EncodeCommonData(p.image, p.state, d);
        EXPECT_EQ(RawFileName(p.image), "KESTREL ");
    }
}

TEST(CommonDataRdx, TimeOutNormalisedAtOpeningWithoutMarkingUnsaved) {
    struct Case {
        int stored, normalised, item;
    };
    // Opening RDX turns 11 or less, 50 and 255 into 12, and keeps 13 through 48. Items: 12 and 13
    // give 0, 15 and 17 give 2, and 48 gives 18. DataSaved stays true.
    for (const Case c : {Case{50, 12, 0}, Case{255, 12, 0}, Case{0, 12, 0}, Case{11, 12, 0}, Case{12, 12, 0},
                         Case{13, 13, 0}, Case{15, 15, 2}, Case{17, 17, 2}, Case{48, 48, 18}}) {
        Program p(0, "RDX");
        p.image.setByte(mm::TimeOut, static_cast<std::uint8_t>(c.stored));
        const CommonData d = DecodeCommonData(p.image, p.state);
        EXPECT_EQ(p.image.byte(mm::TimeOut), c.normalised) << c.stored;
        EXPECT_EQ(d.timeOut, c.item) << c.stored;
        EXPECT_TRUE(p.state.DataSaved);
    }
}

TEST(CommonDataRdx, OkStoresTimeOutOfTheItem) {
    Program p(0, "RDX");
    // 13 opens as item 0, whose value is 12, so OK writes 12.
    p.image.setByte(mm::TimeOut, 13);
    CommonData d = DecodeCommonData(p.image, p.state);
    EncodeCommonData(p.image, p.state, d);
    EXPECT_EQ(p.image.byte(mm::TimeOut), 12);
}

TEST(CommonDataRdx, OpeningForcesSingleChannelModel) {
    Program p(0, "RDX");
    // Opening in RDX forces the single-channel model into the image and the state without counting
    // it as an edit.
    SetModel(p.image, p.state, 14);
    const CommonData d = DecodeCommonData(p.image, p.state);
    EXPECT_EQ(d.model, 1);
    EXPECT_EQ(p.image.byte(mm::ChanCount), 1);
    EXPECT_EQ(p.state.NumChannels, 1);
    EXPECT_TRUE(p.state.DataSaved);
}

TEST(CommonDataDecode, OpeningSetsTheShownModelAndRenewsTheChecksum) {
    // An opened image may hold any channel count; the window shows it as the 14-channel model
    // and sets that model, checksum included, without counting it as an edit.
    struct Case {
        std::string variant;
        int stored, model;
    };
    for (const Case& c : {Case{"Normal", 1, 1}, Case{"Normal", 14, 14}, Case{"Normal", 5, 14},
                          Case{"Normal", 0, 14}, Case{"RDX", 5, 1}}) {
        Program p(0, c.variant);
        p.image.setByte(mm::ChanCount, static_cast<std::uint8_t>(c.stored));
        p.state.NumChannels = static_cast<std::int16_t>(c.stored);
        p.image.setByte(mm::SampleTime, 100); // not yet in the checksum
        p.image.setByte(mm::TimeOut, 50);     // normalised in RDX
        const CommonData d = DecodeCommonData(p.image, p.state);
        EXPECT_EQ(d.model, c.model) << c.variant << c.stored;
        EXPECT_EQ(p.image.byte(mm::ChanCount), c.model) << c.variant << c.stored;
        EXPECT_EQ(p.state.NumChannels, c.model) << c.variant << c.stored;
        EXPECT_EQ(p.image.byte(mm::CheckSum), CalcCheckSum(p.image)) << c.variant << c.stored;
        EXPECT_TRUE(p.state.DataSaved);
    }
}

// Outside RDX, neither opening nor OK touches TimeOut.
TEST(CommonDataRdx, NormalVariantLeavesTimeOutAlone) {
    Program p;
    p.image.setByte(mm::TimeOut, 50);
    DecodeCommonData(p.image, p.state);
    EXPECT_EQ(p.image.byte(mm::TimeOut), 50);
    CommonData d = DecodeCommonData(p.image, p.state);
    EncodeCommonData(p.image, p.state, d);
    EXPECT_EQ(p.image.byte(mm::TimeOut), 50);
}

TEST(CommonDataDualTone, SetBitSwitchesToSingleChannelAtOpening) {
    Program p;
    SetModel(p.image, p.state, 14);
    // A set DualTone bit makes opening switch to single channel and renew the checksum, but
    // DataSaved stays true.
    p.image.setSysFlag2(mm::DualTone, true);
    const CommonData d = DecodeCommonData(p.image, p.state);
    EXPECT_TRUE(d.DualTone);
    EXPECT_EQ(d.model, 1);
    EXPECT_EQ(p.image.byte(mm::ChanCount), 1);
    EXPECT_EQ(p.image.byte(mm::CheckSum), CalcCheckSum(p.image));
    EXPECT_TRUE(p.state.DataSaved); // the window did it by itself
}

TEST(CommonDataDualTone, CheckingByUserSwitchesModelAndMarksUnsaved) {
    Program p;
    SetModel(p.image, p.state, 14);
    // The return value tells whether the model changed. Only a change marks the data unsaved.
    EXPECT_TRUE(ApplyDualToneRule(p.image, p.state, true));
    EXPECT_EQ(p.image.byte(mm::ChanCount), 1);
    EXPECT_EQ(p.state.NumChannels, 1);
    EXPECT_FALSE(p.state.DataSaved);
    // Already single channel: nothing changes, nothing to save.
    Program q;
    EXPECT_FALSE(ApplyDualToneRule(q.image, q.state, true));
    EXPECT_TRUE(q.state.DataSaved);
}

TEST(CommonDataModel, ChoiceActsAtOnce) {
    Program p;
    // ChooseModel writes the channel count and checksum at once and marks the data unsaved.
    EXPECT_TRUE(ChooseModel(p.image, p.state, 14, true));
    EXPECT_EQ(p.image.byte(mm::ChanCount), 14);
    EXPECT_EQ(p.state.NumChannels, 14);
    EXPECT_EQ(p.image.byte(mm::CheckSum), CalcCheckSum(p.image));
    EXPECT_FALSE(p.state.DataSaved);
    // Model is not written by OK.
    CommonData d = DecodeCommonData(p.image, p.state);
    // OK ignores d.model, so ChanCount keeps the 14 that ChooseModel wrote.
    d.model = 1;
    EncodeCommonData(p.image, p.state, d);
    EXPECT_EQ(p.image.byte(mm::ChanCount), 14);
}

TEST(CommonDataBand, ChoosingUhf450FromBandZero) {
    Program p;
    WriteFileName(p.image, "NAMEBYTE");
    // The encode tones are set to 7 so the test can show that the band change leaves them alone.
    for (int ch = 1; ch <= 14; ++ch) p.image.setRecordByte(ch, mm::RecEncodeTone, 7);
    const auto before = p.image.bytes();
    ASSERT_TRUE(ChooseBand(p.image, p.state, p.settings, 3));
    EXPECT_EQ(IfCaption(p.state), "IF Freq:-45 MHz");
    EXPECT_EQ(StepCaption(p.state), "Chan Step: 12.5kHz");
    // 0x04 and 0x88 are the high and low bytes of 1160 (4 × 256 + 136), the RefDivider checked
    // below.
    EXPECT_EQ(p.image.byte(mm::DividerHigh), 0x04);
    EXPECT_EQ(p.image.byte(mm::DividerLow), 0x88);
    EXPECT_EQ(p.image.bandGroup(), 0);
    EXPECT_EQ(p.state.FreqBand, 3);
    EXPECT_EQ(p.state.IfOffset, -45);
    EXPECT_EQ(p.state.RefDivider, 1160);
    EXPECT_FLOAT_EQ(p.state.FreqLow, 450.0f);
    EXPECT_FLOAT_EQ(p.state.FreqHigh, 490.0f);
    for (int ch = 1; ch <= 14; ++ch) {
        // Records are eight bytes and record ch starts at byte 8 × ch. The first four bytes of
        // every record are rewritten to the same words, and bytes 4–7 keep their old values.
        const std::uint8_t words[] = {0xF1, 0x8F, 0xE1, 0x81};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p.image.recordByte(ch, i), words[i]) << ch;
        for (int i = 4; i < 8; ++i)
            EXPECT_EQ(p.image.recordByte(ch, i), before[static_cast<std::size_t>(8 * ch + i)]);
    }
    EXPECT_EQ(RawFileName(p.image), "NAMEBYTE");
    EXPECT_EQ(p.image.sysFlag2(mm::Lock682), true); // other bits of byte 5 stay
    EXPECT_EQ(p.image.byte(mm::CheckSum), CalcCheckSum(p.image));
    // The chosen band is written to the settings as text.
    EXPECT_EQ(p.settings.ReadSetting("ZEV200", "FreqBand", "Band", ""), "3");
    EXPECT_FALSE(p.state.DataSaved);
}

TEST(CommonDataBand, SameBandDoesNothing) {
    Program p(2);
    p.image.setRecordByte(1, 0, 0x12);
    // Choosing the current band returns false and changes no record, no setting and no saved
    // state.
    EXPECT_FALSE(ChooseBand(p.image, p.state, p.settings, 2));
    EXPECT_EQ(p.image.recordByte(1, 0), 0x12);
    EXPECT_EQ(p.settings.writes(), 0);
    EXPECT_TRUE(p.state.DataSaved);
}

TEST(CommonDataBand, CaptionsPerBandAndFirstIf) {
    // Sign of the 45 MHz IF for each band index 0–8.
    const char* prefixes[] = {"+", "+", "+", "-", "+", "+", "-", "+", "-"};
    for (int band = 0; band < 9; ++band) {
        Program p(band);
        EXPECT_EQ(IfCaption(p.state), std::string("IF Freq:") + prefixes[band] + "45 MHz") << band;
    }
    Program p;
    EXPECT_EQ(StepCaption(p.state), "Chan Step: 5kHz");
    // The caption follows FirstIF, not only the band.
    p.state.FirstIF = 48;
    EXPECT_EQ(IfCaption(p.state), "IF Freq:+48 MHz");
}

TEST(CommonDataEncode, KeepsIf48) {
    Program p;
    p.image.setSysFlag2(mm::IF48, true);
    p.state.FirstIF = 48;
    CommonData d = DecodeCommonData(p.image, p.state);
    EncodeCommonData(p.image, p.state, d);
    EXPECT_TRUE(p.image.sysFlag2(mm::IF48));
}

TEST(CommonDataClose, OnlyTheChecksum) {
    Program p;
    p.image.setByte(mm::SampleTime, 100); // an edit the checksum has not seen
    // CloseCommonData only renews the checksum; it does not mark the data unsaved.
    CloseCommonData(p.image);
    EXPECT_EQ(p.image.byte(mm::CheckSum), CalcCheckSum(p.image));
    EXPECT_TRUE(p.state.DataSaved);
}

TEST(CommonDataHelp, KeysByState) {
    Program p;
    EXPECT_EQ(ModelHelpKey200(p.state), "~MODEL");
    EXPECT_EQ(PriorityHelpKey(p.state), "~PRIORITY SAMPLE");
    // RDX combined with DualToneEnable changes both help keys and the model caption.
    p.state.Variant = VariantKind::RDX;
    p.state.DualToneEnable = true;
    EXPECT_EQ(ModelHelpKey200(p.state), "~ZEV-900");
    EXPECT_EQ(PriorityHelpKey(p.state), "~DUAL SAMPLE");
    EXPECT_EQ(ModelCaption200(p.state), "ZEV-900");
    p.state.Variant = VariantKind::Westmark;
    EXPECT_EQ(ModelCaption200(p.state), "ZEV-200 Single Channel");
}
