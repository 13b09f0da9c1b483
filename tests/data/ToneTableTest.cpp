/*
 * Checks the two tone lists: WithNone puts "----" for code 0 before the 39 tones, so position
 * equals code, while TonesOnly holds the tones alone at position code - 1. The tests cover both
 * lists, the mapping between codes and positions, load sanitising and comparing tones across
 * lists.
 */
#include "ToneTable.h"

#include <gtest/gtest.h>

using K = ToneSelectorKind;

TEST(ToneTable, ListsOfBothKinds) {
    const auto withNone = ToneListItems(K::WithNone);
    const auto tonesOnly = ToneListItems(K::TonesOnly);
    ASSERT_EQ(withNone.size(), 40u);
    ASSERT_EQ(tonesOnly.size(), 39u);
    EXPECT_EQ(withNone.front(), "----");
    EXPECT_EQ(withNone[1], "67.0");
    EXPECT_EQ(tonesOnly.front(), "67.0");
    EXPECT_EQ(tonesOnly[12], "100.0");
    EXPECT_EQ(tonesOnly.back(), "250.3");
    EXPECT_EQ(withNone.back(), "250.3");
}

// Codes with no place in a list map to position -1, and position -1, nothing selected, stores code
// 0 in either list.
TEST(ToneTable, CodesAndPositions) {
    struct Case {
        K kind;
        int code, position;
    };
    const std::vector<Case> cases{
        {K::WithNone, 0, 0},  {K::WithNone, 1, 1},    {K::WithNone, 39, 39}, {K::WithNone, 40, -1},
        {K::TonesOnly, 1, 0}, {K::TonesOnly, 39, 38}, {K::TonesOnly, 0, -1}, {K::TonesOnly, 40, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(PositionOfCode(c.kind, c.code), c.position) << c.code;
    EXPECT_EQ(CodeOfPosition(K::WithNone, 0), 0);
    EXPECT_EQ(CodeOfPosition(K::WithNone, 39), 39);
    EXPECT_EQ(CodeOfPosition(K::TonesOnly, 0), 1);
    EXPECT_EQ(CodeOfPosition(K::TonesOnly, 38), 39);
    EXPECT_EQ(CodeOfPosition(K::TonesOnly, -1), 0); // nothing selected stores 0 again
    EXPECT_EQ(CodeOfPosition(K::WithNone, -1), 0);
}

// An unknown code becomes "----" in WithNone but the first tone, code 1, in TonesOnly, where code
// 0 is left as it is.
TEST(ToneTable, LoadSanitising) {
    EXPECT_EQ(SanitiseToneCode(K::WithNone, 39), 39);
    EXPECT_EQ(SanitiseToneCode(K::WithNone, 40), 0);
    EXPECT_EQ(SanitiseToneCode(K::TonesOnly, 200), 1);
    EXPECT_EQ(SanitiseToneCode(K::TonesOnly, 0), 0);
    EXPECT_EQ(SanitiseToneCode(K::TonesOnly, 255), 1);
}

// Positions are turned into codes before comparing: WithNone 13 and TonesOnly 12 are both code 13.
TEST(ToneTable, SamenessComparesTonesNotPositions) {
    EXPECT_TRUE(SameTone(K::WithNone, 13, K::TonesOnly, 12));  // both "100.0"
    EXPECT_FALSE(SameTone(K::WithNone, 12, K::TonesOnly, 12)); // adjacent tones
    EXPECT_TRUE(SameTone(K::WithNone, 0, K::TonesOnly, -1));   // none and no selection
    EXPECT_FALSE(SameTone(K::WithNone, 0, K::TonesOnly, 0));   // none never equals a tone
    EXPECT_TRUE(SameTone(K::TonesOnly, 2, K::TonesOnly, 2));
    EXPECT_FALSE(SameTone(K::TonesOnly, 2, K::TonesOnly, 3));
}
