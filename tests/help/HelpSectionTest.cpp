// Reading one section of the help text, without a window.
#include "HelpSection.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {
QStringList section(const QByteArray& text, const QByteArray& topic) {
    QBuffer file;
    file.setData(text);
    file.open(QIODevice::ReadOnly);
    return LoadHelpSection(file, topic);
}

struct SectionCase {
    const char* name;
    QByteArray text;
    QByteArray topic;
    QStringList expected;
};

class HelpSectionCases : public ::testing::TestWithParam<SectionCase> {};

TEST_P(HelpSectionCases, GivesTheLinesOfTheMatchingSection) {
    const SectionCase& c = GetParam();
    EXPECT_EQ(section(c.text, c.topic), c.expected);
}

const QByteArray kCrLf = "~BAND\r\nPick the band.\r\n\r\n~INTERVAL\r\nHow often.\r\n";

INSTANTIATE_TEST_SUITE_P(
    HelpText, HelpSectionCases,
    ::testing::Values(
        // An empty line belongs to the text; the next key line ends it.
        SectionCase{"EmptyLineKept", kCrLf, "~BAND", {"Pick the band.", ""}},
        SectionCase{
            "SameWithLineFeedsOnly", QByteArray(kCrLf).replace("\r", ""), "~BAND", {"Pick the band.", ""}},
        // The last section runs to the end of the file, with or without a final line end.
        SectionCase{"LastSectionToEnd", kCrLf, "~INTERVAL", {"How often."}},
        SectionCase{"LastLineWithoutLineEnd", "~A\r\none\r\n~B\r\ntwo\r\nthree", "~B", {"two", "three"}},
        // A key line matches by its beginning: an earlier longer key wins over the exact one.
        SectionCase{"PrefixMatchTakesFirst", "~BANDWIDTH\r\nwide\r\n~BAND\r\nband\r\n", "~BAND", {"wide"}},
        // Text after the key on the key line is not shown.
        SectionCase{"KeyLineRestIgnored", "~BAND  (frequency band)\r\nband\r\n", "~BAND", {"band"}},
        // Case counts.
        SectionCase{"CaseSensitive", "~ENCODE\r\nupper\r\n", "~Encode", {}},
        SectionCase{"MixedCaseFound", "~ENCODE\r\nupper\r\n~Encode\r\nmixed\r\n", "~Encode", {"mixed"}},
        SectionCase{"MissingKey", kCrLf, "~MODEL", {}},
        // A key line on the last line of the file has no text.
        SectionCase{"KeyOnLastLine", "~A\r\none\r\n~B", "~B", {}},
        SectionCase{"KeyOnLastLineWithLineEnd", "~A\r\none\r\n~B\r\n", "~B", {}},
        // A key must start the line; text lines never begin with "~".
        SectionCase{"KeyInsideLineIsNoKey", "see ~BAND\r\n~BAND\r\nreal\r\n", "~BAND", {"real"}},
        // Leading blanks and a carriage return inside a line stay as they are.
        SectionCase{"TextUnchanged", "~A\r\n  indented\r\nx\ry\r\n", "~A", {"  indented", "x\ry"}},
        // Single-byte text: a byte above 127 is the Latin-1 character.
        SectionCase{"Latin1",
                    "~A\r\n\xb0"
                    "C\r\n",
                    "~A",
                    {QString::fromUtf8("°C")}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(HelpSection, ReadsFromTheStartOnEveryLoad) {
    QBuffer file;
    file.setData("~A\r\none\r\n~B\r\ntwo\r\n");
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(LoadHelpSection(file, "~B"), QStringList{"two"});
    // The read position is at the end now; the earlier section is still found.
    EXPECT_EQ(LoadHelpSection(file, "~A"), QStringList{"one"});
    EXPECT_EQ(LoadHelpSection(file, "~B"), QStringList{"two"});
    EXPECT_TRUE(file.isOpen());
}

TEST(HelpSection, ClosedFileGivesNothing) {
    QBuffer file;
    file.setData("~A\r\none\r\n");
    EXPECT_TRUE(LoadHelpSection(file, "~A").isEmpty());
}

TEST(HelpSection, CaptionIsTheTopicWithoutItsMark) {
    EXPECT_EQ(HelpCaption("~BAND"), QStringLiteral("ZEV-200 Help:   BAND"));
    EXPECT_EQ(HelpCaption("~Encode"), QStringLiteral("ZEV-200 Help:   Encode"));
    EXPECT_EQ(HelpCaption("~TIME OUT TIMER"), QStringLiteral("ZEV-200 Help:   TIME OUT TIMER"));
}
} // namespace
