// Conversions between frequencies, box texts and the stored synthesizer words.
#include "Frequency.h"
#include "Band.h"
#include "BandTable.h"
#include "NumberText.h"

#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

namespace {
// The state a band leaves after it was chosen with the given first IF.
ProgramState stateFor(int band, int firstIF = 45) {
    // FirstIF is set before ApplyBand because the band's IfOffset takes its size from it; the
    // image serves only as scratch.
    MemoryImage image;
    ProgramState s;
    s.FirstIF = static_cast<std::int16_t>(firstIF);
    ApplyBand(image, s, band);
    return s;
}

// TextToNumber skips spaces anywhere, takes one leading sign and one decimal point, and stops at
// the first other character: "146.5.2" gives 146.5, "12-3" gives 12, "1e5" gives 1. Text with no
// digits gives 0.
const std::vector<std::pair<std::string, double>> textToNumberCases{
    {"146.52", 146.52},
    {" 146.523", 146.523},
    {"146.52___", 146.52},
    {"146.5.2", 146.5},
    {".", 0},
    {"", 0},
    {"abc", 0},
    {"-3.5", -3.5},
    {"+2", 2},
    {"1 4 6", 146},
    {"12-3", 12},
    {"--3", 0},
    {".5", 0.5},
    {"000.00000", 0},
    {"1e5", 1},
};

// NumberToText drops the zero before the point and any trailing zeros, never uses an exponent, and
// keeps 15 significant digits, so 1/3 gives fifteen 3s and 0.005 * 29304 prints as 146.52.
const std::vector<std::pair<double, std::string>> numberToTextCases{
    {0, "0"},
    {146.52, "146.52"},
    {146, "146"},
    {0.5, ".5"},
    {-0.5, "-.5"},
    {160.60625, "160.60625"},
    {0.005 * 29304, "146.52"},
    {1e20, "100000000000000000000"},
    {0.00625, ".00625"},
    {-45, "-45"},
    {1.0 / 3.0, ".333333333333333"},
};

void expectTextToNumber() {
    for (const auto& [text, value] : textToNumberCases)
        EXPECT_DOUBLE_EQ(TextToNumber(text), value) << '"' << text << '"';
}

void expectNumberToText() {
    for (const auto& [value, text] : numberToTextCases) EXPECT_EQ(NumberToText(value), text) << value;
    // Non-negative values get a space where the sign would go; the range message below shows it as
    // "of  136- 174".
    EXPECT_EQ(SignedNumberText(136), " 136");
    EXPECT_EQ(SignedNumberText(-45), "-45");
}
} // namespace

TEST(NumberText, TextToNumber) {
    expectTextToNumber();
}

TEST(NumberText, NumberToText) {
    expectNumberToText();
}

// The program runs under the user's locale; a decimal comma there changes nothing.
TEST(NumberText, ADecimalCommaLocaleChangesNothing) {
    // The same tables run again while the locale object lives; the assertion stops the test,
    // reporting missing(), if it could not be made active.
    const DecimalCommaLocale comma;
    ASSERT_TRUE(comma.active()) << comma.missing();
    expectTextToNumber();
    expectNumberToText();
}

// At width 9 the whole part is padded to three digits and the decimals fill the rest; extra digits
// are cut, not rounded, so "146.123456789" shows 146.12345 and "1234.56789" loses its last
// decimal.
TEST(Frequency, FormatFreq) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"146.52", "146.52000"},   {"146", "146.00000"},
        {"46.5", "046.50000"},     {".5", "000.50000"},
        {"0", "000.00000"},        {"160.60625", "160.60625"},
        {"", "000.00000"},         {"1234.56789", "1234.5678"},
        {"5", "005.00000"},        {"146.123456789", "146.12345"},
        {"-25.3625", "000-25.36"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(FormatFreq(text, 9), shown) << '"' << text << '"';
}

// Each band's step follows the RefDivider that ApplyBand sets; a state with RefDivider 0 gives 0
// from each of the three calls instead of failing.
TEST(Frequency, ChannelStepPerBand) {
    EXPECT_DOUBLE_EQ(ChannelStep(stateFor(0)), 0.005);
    EXPECT_DOUBLE_EQ(ChannelStep(stateFor(1)), 0.00625);
    EXPECT_DOUBLE_EQ(ChannelStep(stateFor(2)), 0.0125);
    EXPECT_DOUBLE_EQ(ChannelStep(stateFor(3)), 0.0125);
    EXPECT_DOUBLE_EQ(ChannelStep(stateFor(6)), 0.00625);
    ProgramState broken;
    broken.RefDivider = 0; // never divides by zero
    EXPECT_EQ(ChannelStep(broken), 0.0);
    EXPECT_EQ(FreqToCount(broken, 146.52, 0), 0);
    EXPECT_EQ(SnapFreq(broken, 146.52), 0.0);
}

// Typed values are snapped down to a multiple of the band's step: 160.61 / 0.00625 = 25697.6,
// taken as 25697, shows 160.60625. Text that is no number shows as zero.
TEST(Frequency, SnappingInTheBoxes) {
    struct Case {
        int band;
        std::string typed, shown;
    };
    const std::vector<Case> cases{
        {0, "146.523", "146.52000"}, {0, "146.525", "146.52500"},  {0, "146.52499", "146.52000"},
        {1, "160.61", "160.60625"},  {2, "415.6125", "415.61250"}, {0, "abc", "000.00000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckFreqBox(c.typed, stateFor(c.band)).boxText, c.shown) << c.band << ' ' << c.typed;
}

// Limits are inclusive and are checked after snapping: 941.00001 snaps to 941 and passes, while
// 941.00625 stays above 941. An empty box reads as 0 and fails.
TEST(Frequency, RangeCheckAndItsMessage) {
    struct Case {
        int band;
        std::string typed;
        bool accepted;
        std::string message;
    };
    const std::string band0 = "Data must be in the range of  136- 174";
    const std::vector<Case> cases{
        {0, "136.0", true, ""},
        {0, "174", true, ""},
        {0, "135.995", false, band0},
        {0, "174.005", false, band0},
        {0, "", false, band0},
        {2, "389", false, "Data must be in the range of  390- 430"},
        {3, "490", true, ""},
        {8, "941.00001", true, ""},
        {8, "941.00625", false, "Data must be in the range of  936- 941"},
    };
    for (const auto& c : cases) {
        const FreqCheck r = CheckFreqBox(c.typed, stateFor(c.band));
        EXPECT_EQ(r.accepted, c.accepted) << c.band << ' ' << c.typed;
        EXPECT_EQ(r.message, c.message) << c.band << ' ' << c.typed;
    }
    EXPECT_STREQ(RangeErrorTitle, "Data Entry Error");
}

// A receive count adds IfOffset before dividing: 160.61 gives 32122 on transmit and (160.61 + 45)
// / 0.005 = 41122 on receive; on band 3 with IfOffset -45, 460.6125 receives as (460.6125 - 45) /
// 0.0125 = 33249.
TEST(Frequency, CountsAndStoredWords) {
    struct Case {
        int band;
        double freq;
        bool receive;
        std::int32_t count;
        std::uint8_t b0, b1;
    };
    const std::vector<Case> cases{
        {0, 146.52, false, 29304, 0x72, 0x78},    // 146.52 / 0.005 is 29303.999...: the slack keeps 29304
        {3, 460.6125, true, 33249, 0xE1, 0x81},   // UHF, IF -45, low byte first
        {5, 815.6125, false, 130498, 0xFD, 0xC2}, // window form keeps the low 16 bits
        {7, 897.6125, false, 143618, 0x31, 0x02}, {0, 160.61, true, 41122, 0xA0, 0xA2},
        {0, 160.61, false, 32122, 0x7D, 0x7A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.band) + " " + std::to_string(c.freq));
        const ProgramState s = stateFor(c.band);
        const std::int32_t n = FreqToCount(s, c.freq, c.receive ? s.IfOffset : 0);
        EXPECT_EQ(n, c.count);
        MemoryImage image;
        // Each count must survive the trip into the two stored bytes and back, and convert back to
        // the same frequency.
        PutSynthWord(image, 8, n, s);
        EXPECT_EQ(image.byte(8), c.b0);
        EXPECT_EQ(image.byte(9), c.b1);
        EXPECT_EQ(GetSynthWord(image, 8, s), c.count);
        EXPECT_NEAR(CountToFreq(s, n, c.receive ? s.IfOffset : 0), c.freq, 1e-9);
    }
}

// For band 6 the stored word covers counts 98304 to 163839, 65536 values, so counts above 65535
// fit; band 0 rejects 65536 and -1.
TEST(Frequency, WindowFormCoversTheHighBands) {
    const ProgramState s = stateFor(6);
    MemoryImage image;
    for (std::int32_t n : {98304, 122240, 131071, 131072, 152000, 163839}) {
        PutSynthWord(image, 16, n, s);
        EXPECT_EQ(GetSynthWord(image, 16, s), n);
        EXPECT_TRUE(SynthWordFits(n, s));
    }
    EXPECT_FALSE(SynthWordFits(163840, s));
    EXPECT_FALSE(SynthWordFits(65536, stateFor(0)));
    EXPECT_FALSE(SynthWordFits(-1, stateFor(0)));
}

// For every band, the words ApplyBand copies into channels 1 and 14 must read back as that band's
// default frequency.
TEST(Frequency, DefaultRecordsShowTheirFrequencies) {
    for (int band = 0; band < 9; ++band) {
        MemoryImage image;
        ProgramState s;
        ApplyBand(image, s, band);
        const std::string shown = FormatFreq(NumberToText(BandRowFor(band).defaultFreq), 9);
        for (int ch : {1, 14}) {
            EXPECT_EQ(RxText(image, ch, s), shown) << band;
            EXPECT_EQ(TxText(image, ch, s), shown) << band;
        }
    }
}

// Raising FirstIF from 45 to 48 adds 3 MHz to the receive offset: 3 / 0.005 = 600 counts on band
// 0, and -3 / 0.0125 = -240 on band 3, whose offset is negative.
TEST(Frequency, FirstIfMovesTheReceiveCount) {
    const ProgramState s45 = stateFor(0, 45), s48 = stateFor(0, 48);
    EXPECT_EQ(FreqToCount(s48, 160.61, s48.IfOffset) - FreqToCount(s45, 160.61, s45.IfOffset), 600);
    const ProgramState u45 = stateFor(3, 45), u48 = stateFor(3, 48);
    EXPECT_EQ(FreqToCount(u48, 460.6125, u48.IfOffset) - FreqToCount(u45, 460.6125, u45.IfOffset), -240);
}

// Channel 3's record starts at 8 * 3 = 24, and its first two bytes hold the transmit word, the
// same bytes 146.52 gave in the count cases.
TEST(Frequency, StoreChannelFreqsFromBoxTexts) {
    const ProgramState s = stateFor(0);
    MemoryImage image;
    StoreChannelFreqs(image, 3, "146.52000", "146.52500", s);
    EXPECT_EQ(TxText(image, 3, s), "146.52000");
    EXPECT_EQ(RxText(image, 3, s), "146.52500");
    EXPECT_EQ(image.byte(24), 0x72);
    EXPECT_EQ(image.byte(25), 0x78);
}
