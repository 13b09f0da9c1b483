/*
 * Tests the editor logic that moves channel data between the image and editable rows. Load
 * functions correct bad tone codes in the image and turn codes into list positions; store
 * functions turn positions back into codes, write frequency counts, refresh the checksum and clear
 * DataSaved when something changed. The check functions snap and range-test frequency texts and
 * report tone conflicts whose kind and wording depend on the variant and the dual-tone setting.
 * Rows hold list positions, not codes, which is why the helpers below convert.
 */
#include "ChannelEditorLogic.h"
#include "EditorFixture.h"
#include "Frequency.h"

namespace {
// Positions in the lists: With-none position = code, Tones-only position = code - 1.
constexpr int Tone100 = 13; // "100.0"
constexpr int Tone103 = 14; // "103.5"
constexpr int Tone719 = 3;  // "71.9"
constexpr int Tone744 = 4;  // "74.4"
int withNone(int code) {
    return code;
}
int tonesOnly(int code) {
    return code - 1;
}

// Prefixes each issue with E: or W: so one comparison checks both the kind and the text of every
// issue, in order.
std::vector<std::string> texts(const std::vector<ToneIssue>& issues) {
    std::vector<std::string> t;
    for (const auto& i : issues) t.push_back((i.kind == ToneIssue::Kind::Error ? "E:" : "W:") + i.text);
    return t;
}
} // namespace

// Loading corrects out-of-range codes in the image at once (encode 40 to 0, decode 200 to 1) but
// leaves the checksum and DataSaved untouched. Positions follow the list kinds: decode code 1
// becomes position 0, and decode code 0 has no place and becomes -1. The start-up words load as
// 160.61 on both transmit and receive.
TEST(ChannelLoad, SanitisesIntoImageAtOnceWithoutChecksum) {
    Program p;
    SetModel(p.image, p.state, 14);
    p.image.setRecordByte(1, mm::RecEncodeTone, 40);
    p.image.setRecordByte(1, mm::RecDecodeTone, 200);
    p.image.setRecordByte(2, mm::RecEncodeTone, 39);
    p.image.setRecordByte(2, mm::RecDecodeTone, 0);
    const std::uint8_t sum = p.image.byte(mm::CheckSum);
    const Rows14 rows = LoadChannels14(p.image, p.state);
    EXPECT_EQ(p.image.recordByte(1, mm::RecEncodeTone), 0);
    EXPECT_EQ(p.image.recordByte(1, mm::RecDecodeTone), 1);
    EXPECT_EQ(rows[0].encode, 0);
    EXPECT_EQ(rows[0].decode, 0);
    EXPECT_EQ(rows[1].encode, 39); // "250.3" kept
    EXPECT_EQ(rows[1].decode, -1); // nothing selected
    EXPECT_EQ(p.image.recordByte(2, mm::RecDecodeTone), 0);
    EXPECT_EQ(p.image.byte(mm::CheckSum), sum);
    EXPECT_TRUE(p.state.DataSaved);
    EXPECT_EQ(rows[0].txText, "160.61000");
    EXPECT_EQ(rows[0].rxText, "160.61000");
}

// In RDX the encode list has no "----", so code 1 sits at position 0 and the unknown code 99 is
// reset to 1, while an unknown extra tone is reset to 0 and shows at position 0.
TEST(ChannelLoad, SingleChannelRdxListsAndExtraTone) {
    Program p(0, "RDX");
    p.image.setByte(mm::ExtraTone, 77);
    p.image.setRecordByte(1, mm::RecEncodeTone, 1);
    Channel1 c = LoadChannel1(p.image, p.state);
    EXPECT_EQ(p.image.byte(mm::ExtraTone), 0);
    EXPECT_EQ(c.extra, 0);
    EXPECT_EQ(c.row.encode, 0); // "67.0" at the first position
    EXPECT_EQ(ToneListItems(EncodeKind1(p.state)).front(), "67.0");
    p.image.setRecordByte(1, mm::RecEncodeTone, 99);
    c = LoadChannel1(p.image, p.state);
    EXPECT_EQ(p.image.recordByte(1, mm::RecEncodeTone), 1); // Tones only in RDX
    // OK with "67.0" stores 1.
    StoreChannel1(p.image, p.state, c);
    EXPECT_EQ(p.image.recordByte(1, mm::RecEncodeTone), 1);
}

// Outside RDX the extra tone's code 0 loads as -1, nothing selected, and the encode list starts
// with "----".
TEST(ChannelLoad, ExtraToneSanitisedInEveryVariant) {
    Program p;
    p.image.setByte(mm::ExtraTone, 50);
    const Channel1 c = LoadChannel1(p.image, p.state);
    EXPECT_EQ(p.image.byte(mm::ExtraTone), 0);
    EXPECT_EQ(c.extra, -1);
    EXPECT_EQ(ToneListItems(EncodeKind1(p.state)).front(), "----");
}

// Storing in the Normal variant writes codes back from positions (WithNone 5 stores 5, TonesOnly 8
// stores 9) but leaves the extra tone and time-out bytes alone, then refreshes the checksum and
// clears DataSaved.
TEST(ChannelStore, NormalVariantLeavesExtraBytes) {
    Program p;
    p.image.setByte(mm::ExtraTone, 12);
    p.image.setByte(mm::TimeOut, 30);
    Channel1 c = LoadChannel1(p.image, p.state);
    c.row.encode = withNone(5);
    c.row.decode = tonesOnly(9);
    StoreChannel1(p.image, p.state, c);
    EXPECT_EQ(p.image.byte(mm::ExtraTone), 12);
    EXPECT_EQ(p.image.byte(mm::TimeOut), 30);
    EXPECT_EQ(p.image.recordByte(1, mm::RecEncodeTone), 5);
    EXPECT_EQ(p.image.recordByte(1, mm::RecDecodeTone), 9);
    EXPECT_EQ(p.image.byte(mm::CheckSum), CalcCheckSum(p.image));
    EXPECT_FALSE(p.state.DataSaved);
}

// StoreChannel1 returns false when nothing differs and then leaves DataSaved as start-up set it.
TEST(ChannelStore, UnchangedChannelLeavesDataSaved) {
    Program p;
    const Channel1 c = LoadChannel1(p.image, p.state);
    EXPECT_FALSE(StoreChannel1(p.image, p.state, c));
    EXPECT_TRUE(p.state.DataSaved);
}

// CheckAllFreqs snaps the typed text in place, so the stored count is the snapped one: 146.52 /
// 0.005 = 29304. rows[4] is channel 5.
TEST(ChannelStore, SnappedTypedFrequencyStoresItsCount) {
    Program p;
    SetModel(p.image, p.state, 14);
    Rows14 rows = LoadChannels14(p.image, p.state);
    rows[4].txText = "146.523";
    std::vector<std::string*> boxes;
    for (auto& r : rows) {
        boxes.push_back(&r.txText);
        boxes.push_back(&r.rxText);
    }
    EXPECT_EQ(CheckAllFreqs(boxes, p.state), -1);
    EXPECT_EQ(rows[4].txText, "146.52000");
    StoreChannels14(p.image, p.state, rows);
    EXPECT_EQ(GetSynthWord(p.image, mm::ChanRecOffset(5) + mm::RecTxWord, p.state), 29304);
    EXPECT_EQ(p.image.byte(mm::CheckSum), CalcCheckSum(p.image));
    EXPECT_FALSE(p.state.DataSaved);
}

// CheckAllFreqs snaps each box it passes and returns the index of the first one out of range,
// leaving later boxes untouched, or -1 when all pass. "." reads as 0, is rewritten as zero text
// and fails at index 0.
TEST(ChannelCheck, EveryBoxIsCheckedBeforeStoring) {
    Program p;
    std::string a = "150.00000", b = "146.523", c = "900.00000", d = "100.00000";
    EXPECT_EQ(CheckAllFreqs({&a, &b, &c, &d}, p.state), 2);
    EXPECT_EQ(b, "146.52000");
    EXPECT_EQ(c, "900.00000");
    EXPECT_EQ(d, "100.00000"); // not reached
    std::string empty = ".";
    EXPECT_EQ(CheckAllFreqs({&empty}, p.state), 0);
    EXPECT_EQ(empty, "000.00000");
    std::string atLimit = "136.00000";
    EXPECT_EQ(CheckAllFreqs({&atLimit}, p.state), -1);
}

TEST(ChannelCheck, HighBandLimitsKeepCountsInTheirWindow) {
    Program p(7);
    EXPECT_TRUE(FreqBoxAcceptable("897.6125", p.state));
    EXPECT_FALSE(FreqBoxAcceptable("160.0", p.state));
}

// Outside Westmark each row whose encode equals its decode gets its own warning, in row order,
// naming channel row + 1. All other rows use codes 20 and 21, which differ.
TEST(ToneChecks14, SameTonesAskPerRowOutsideWestmark) {
    Program p;
    SetModel(p.image, p.state, 14);
    Rows14 rows = LoadChannels14(p.image, p.state);
    for (auto& r : rows) {
        r.encode = withNone(20);
        r.decode = tonesOnly(21);
    }
    rows[2].encode = withNone(7);
    rows[2].decode = tonesOnly(7);
    rows[6].encode = 0;  // "----"
    rows[6].decode = -1; // nothing selected: counts as the same
    const auto issues = CheckTones14(rows, p.image, p.state);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].kind, ToneIssue::Kind::Warning);
    EXPECT_EQ(issues[0].text,
              Lines({"Channel # 3:", "Encode PL should not be the", "same as the Decode PL..."}));
    EXPECT_EQ(issues[1].text,
              Lines({"Channel # 7:", "Encode PL should not be the", "same as the Decode PL..."}));
}

// In Westmark an equal pair is an error, and checking stops at the first one, so row 9 is never
// reported; the issue names channel 5 but focusRow is 0.
TEST(ToneChecks14, WestmarkErrorOnFirstRowFocusRowOne) {
    Program p(0, "Westmark");
    SetModel(p.image, p.state, 14);
    Rows14 rows = LoadChannels14(p.image, p.state);
    for (auto& r : rows) r.encode = withNone(3); // decode "67.0" from start-up
    rows[4].encode = withNone(1);
    rows[9].encode = withNone(1);
    const auto issues = CheckTones14(rows, p.image, p.state);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, ToneIssue::Kind::Error);
    EXPECT_EQ(issues[0].text,
              Lines({"Channel # 5:", "Emg Tone cannot be the", "same as the decode Tone..."}));
    EXPECT_EQ(issues[0].focusRow, 0);
    EXPECT_EQ(issues[0].row, 4) << "the channel it names";
}

// Tone checks are skipped only when both DualToneEnable and the DualTone bit are set; clearing the
// enable brings back the Westmark error.
TEST(ToneChecks14, DualToneOnSkipsChecksOnlyWhenEnabled) {
    Program p(0, "Westmark", true);
    SetModel(p.image, p.state, 14);
    Rows14 rows = LoadChannels14(p.image, p.state);
    rows[0].encode = withNone(1); // equal to decode "67.0"
    p.image.setSysFlag2(mm::DualTone, true);
    EXPECT_TRUE(CheckTones14(rows, p.image, p.state).empty());
    p.state.DualToneEnable = false;
    EXPECT_EQ(CheckTones14(rows, p.image, p.state).size(), 1u);
}

// encode, decode and extra are list positions in the variant's lists; expected is the texts() form
// of the issues, in order.
struct Tone1Case {
    const char* name;
    std::string variant;
    bool dualEnable, dualBit;
    int encode, decode, extra;
    std::vector<std::string> expected;
};

// Each case starts from a fresh program of its variant. "dual, different" shows the conversion:
// Tone100 is WithNone position 13, code 13, while Tone103 - 1 is TonesOnly position 13, code 14,
// so no issue arises. A set DualTone bit without the enable gives the same warning as no dual
// tone.
TEST(ToneChecks1, EveryCheckWithItsMessage) {
    const std::string dualHead = "Dual Tone Decode Operation";
    const std::vector<Tone1Case> cases = {
        {"dual, no encode",
         "Normal",
         true,
         true,
         0,
         tonesOnly(13),
         -1,
         {"E:" + Lines({"Dual Tone Decode Operation", "Requires an Encode Tone to be entered..."})}},
        {"dual, same",
         "Normal",
         true,
         true,
         withNone(13),
         tonesOnly(13),
         -1,
         {"E:" +
          Lines({"Dual Tone Decode Operation", "Encode PL cannot be the same as", "the Decode PL..."})}},
        {"dual, different", "Normal", true, true, Tone100, Tone103 - 1, -1, {}},
        {"dual bit without enable",
         "Normal",
         false,
         true,
         withNone(13),
         tonesOnly(13),
         -1,
         {"W:" + Lines({"Encode PL should not be the", "same as the Decode PL..."})}},
        {"normal, same",
         "Normal",
         false,
         false,
         withNone(13),
         tonesOnly(13),
         -1,
         {"W:" + Lines({"Encode PL should not be the", "same as the Decode PL..."})}},
        {"normal, different", "Normal", false, false, withNone(13), tonesOnly(14), -1, {}},
        {"westmark, same",
         "Westmark",
         false,
         false,
         withNone(13),
         tonesOnly(13),
         -1,
         {"E:" + Lines({"Emg Tone cannot be the", "same as the decode Tone..."})}},
        {"rdx, C = S",
         "RDX",
         false,
         false,
         tonesOnly(3),
         tonesOnly(3),
         0,
         {"E:" + Lines({"\"C\" Tone cannot be the", "same as the \"S\" Tone..."})}},
        {"rdx, adjacent", "RDX", false, false, Tone719 - 1, Tone744 - 1, 0, {}},
        {"rdx, extra = S",
         "RDX",
         false,
         false,
         tonesOnly(3),
         tonesOnly(4),
         withNone(4),
         {"W:" + Lines({"Encode PL should not be the", "same as \"S\" Tone..."})}},
        {"rdx, extra = C",
         "RDX",
         false,
         false,
         tonesOnly(3),
         tonesOnly(4),
         withNone(3),
         {"W:" + Lines({"Encode PL should not be the", "same as \"C\" Tone..."})}},
        // In RDX the first list has no "----": "67.0" is a tone, not the absence of one.
        {"rdx dual, 67.0", "RDX", true, true, tonesOnly(1), tonesOnly(4), 0, {}},
    };
    for (const auto& c : cases) {
        Program p(0, c.variant, c.dualEnable);
        p.image.setSysFlag2(mm::DualTone, c.dualBit);
        Channel1 ch = LoadChannel1(p.image, p.state);
        ch.row.encode = c.encode;
        ch.row.decode = c.decode;
        ch.extra = c.extra;
        EXPECT_EQ(texts(CheckTones1(ch, p.image, p.state)), c.expected) << c.name;
    }
}

// A single-channel error is the last issue and sends focus to row 0.
TEST(ToneChecks1, ErrorsSendFocusToEncodeAndEndTheList) {
    Program p(0, "Westmark");
    Channel1 ch = LoadChannel1(p.image, p.state);
    ch.row.encode = withNone(1);
    ch.row.decode = tonesOnly(1);
    const auto issues = CheckTones1(ch, p.image, p.state);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues.back().kind, ToneIssue::Kind::Error);
    EXPECT_EQ(issues.back().focusRow, 0);
}

// Captions and help keys change with the variant, and Other falls back to the Normal texts.
TEST(ChannelCaptions, ByVariant) {
    Program p;
    EXPECT_EQ(EncodeCaption14(p.state), "Encode PL");
    EXPECT_EQ(EncodeCaption1(p.state), "Encode PL");
    EXPECT_EQ(DecodeCaption1(p.state), "Decode PL");
    EXPECT_EQ(EncodeHelpKey1(p.state), "~ENCODE");
    EXPECT_EQ(DecodeHelpKey1(p.state), "~DECODE");
    p.state.Variant = VariantKind::Westmark;
    EXPECT_EQ(EncodeCaption14(p.state), "Emg PL");
    EXPECT_EQ(EncodeCaption1(p.state), "Emg PL");
    EXPECT_EQ(EncodeHelpKey1(p.state), "~EMG TONE");
    p.state.Variant = VariantKind::RDX;
    EXPECT_EQ(EncodeCaption1(p.state), "\"C\" Tone");
    EXPECT_EQ(DecodeCaption1(p.state), "\"S\" Tone");
    EXPECT_EQ(EncodeHelpKey1(p.state), "~C TONE");
    EXPECT_EQ(DecodeHelpKey1(p.state), "~S TONE");
    p.state.Variant = VariantKind::Other; // unknown names behave as Normal
    EXPECT_EQ(EncodeCaption1(p.state), "Encode PL");
}

// Within one list kind positions compare directly; across kinds they are first turned into codes.
TEST(ToneSameness, AcrossKinds) {
    using K = ToneSelectorKind;
    EXPECT_TRUE(SameTone(K::WithNone, 13, K::TonesOnly, 12)); // "100.0" in both lists
    EXPECT_FALSE(SameTone(K::WithNone, 13, K::TonesOnly, 13));
    EXPECT_TRUE(SameTone(K::WithNone, 0, K::TonesOnly, -1)); // none and nothing selected
    EXPECT_FALSE(SameTone(K::WithNone, 0, K::TonesOnly, 0)); // none is never a tone
    EXPECT_TRUE(SameTone(K::TonesOnly, 2, K::TonesOnly, 2));
    EXPECT_TRUE(SameTone(K::WithNone, 4, K::WithNone, 4));
}
