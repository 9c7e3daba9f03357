/*
 * Checks the stat category catalogue, a table indexed from 1 to kLastStatCategory. Its entries
 * give a code, names, labels, a display format and a line slot, and FindStatCategory maps a code
 * back to its index. The tests pin which entries are filled or empty, how lookups treat case and
 * trailing words, derived labels, display widths, the per-play set and the named index constants.
 */
#include "nfldata/stat_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace scrimlet::nfldata {
namespace {

// A text to look up and the index it should give, where 0 means not found.
struct LookupCase {
  const char* text;
  int index;
};

TEST(FindStatCategoryTest, LooksUpCodes) {
  const LookupCase cases[] = {
      {"PY", 3},
      {"OPP#TD", 75},
      {"OPPOPS", 71},   // no entry has it
      {"XYZ", 0},       // unknown
      {"py", 0},        // case-sensitive
      {"PY 0-999", 3},  // first word only
      {"PY 0-999 1/25", 3},
      {"#P", 1},
      {"PA+RA+CC", 86},  // a composite that is an entry of its own
      {"KY+UY", 69},
      {"OPPOPS 0-5", 71},
      {"", 21},  // the first entry without a code
      {"D2", 180},
      {"QH", 179},
  };
  // Only the text up to the first space is compared, and case matters. The empty text matches the
  // first entry whose code is empty, index 21.
  for (const LookupCase& c : cases) {
    EXPECT_EQ(FindStatCategory(c.text), c.index) << '"' << c.text << '"';
  }
}

// Indices 66, 127, 177 and 178 are empty; with 176 filled entries this makes kLastStatCategory
// 180, the index of D2. Everything past it up to kStatTableSize must be empty too.
TEST(StatCatalogueTest, HoldsTheEntriesAndOnlyThose) {
  const auto& table = StatCategoryTable();
  const std::set<int> empty = {66, 127, 177, 178};
  int entries = 0;
  for (int i = 1; i <= kLastStatCategory; ++i) {
    const StatCategoryInfo& e = table[static_cast<size_t>(i)];
    if (empty.count(i)) {
      EXPECT_TRUE(e.name.empty()) << i;
      EXPECT_EQ(e.stat_slot, 0) << i;
      continue;
    }
    ++entries;
    EXPECT_FALSE(e.name.empty()) << i;
    EXPECT_LE(e.name.size(), 39u) << i;
    EXPECT_FALSE(e.label.empty()) << i;
    EXPECT_FALSE(e.column_label.empty()) << i;
    EXPECT_FALSE(e.description.empty()) << i;
    EXPECT_FALSE(e.group_name.empty()) << i;
    // Category must fit in 0 to 15 and kind in 0 to 7.
    EXPECT_LE(e.category, 15) << i;
    EXPECT_LE(e.kind, 7) << i;
    EXPECT_LT(e.range_min, e.range_max) << i;
    // A stored slot lies where a statistics line has room for it.
    const int slot = e.stat_slot;
    // The slot must be 0 or fall in one of the two ranges a StatLine stores, 1 to 132 and 200 to
    // 234.
    EXPECT_TRUE(slot == 0 || (slot >= 1 && slot <= 132) || (slot >= 200 && slot <= 234)) << i;
  }
  EXPECT_EQ(entries, 176);
  for (int i = kLastStatCategory + 1; i < kStatTableSize; ++i) {
    EXPECT_TRUE(table[static_cast<size_t>(i)].name.empty()) << i;
  }
}

TEST(StatCatalogueTest, EveryCodeFindsItsOwnEntry) {
  // A code typed twice would make the later entry unreachable.
  for (int i = 1; i <= kLastStatCategory; ++i) {
    const std::string& code = StatCategory(i).code;
    if (!code.empty()) {
      // Each code is looked up whole, with no trailing words.
      EXPECT_EQ(FindStatCategory(code), i) << code;
    }
  }
}

// A label is a space followed by the name unless the entry gives its own label, as entries 1 and 2
// do.
TEST(StatCatalogueTest, LabelsComeFromTheNameUnlessGiven) {
  EXPECT_EQ(StatCategory(3).label, " Passing Yards");
  EXPECT_EQ(StatCategory(3).name, "Passing Yards");
  EXPECT_EQ(StatCategory(2).label, "yd Passing TD");
  EXPECT_EQ(StatCategory(1).label, " Passing TDs");
  EXPECT_EQ(StatCategory(1).name, "Number of Passing TDs");
  EXPECT_EQ(StatCategory(21).label, " Avg Yards per Touch");
}

struct FormatCase {
  int index;
  int width;
  int decimals;
};

// Percentages and passer rating show at width 5 with 1 decimal, averages at width 4 with 2,
// half-counted sacks and tackles at width 4 with 1, and plain counts without decimals.
TEST(StatCatalogueTest, DisplayFormats) {
  const FormatCase cases[] = {
      {7, 5, 1},   {29, 5, 1}, {32, 5, 1},   // percentages
      {4, 4, 2},   {13, 4, 2}, {70, 4, 2},   // averages
      {9, 5, 1},                             // passer rating
      {61, 4, 1},  {81, 4, 1}, {164, 4, 1},  // halves of sacks and tackles
      {179, 2, 0},                           // QB hits
      {3, 3, 0},   {1, 3, 0},  {64, 3, 0},  {128, 3, 0},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(StatCategory(c.index).width, c.width) << c.index;
    EXPECT_EQ(StatCategory(c.index).decimals, c.decimals) << c.index;
  }
}

TEST(StatCatalogueTest, PerPlaySet) {
  const std::set<int> expected = {2,  11, 16, 26,  28,  37,  41,  48,  52,  55,
                                  58, 94, 99, 101, 112, 115, 117, 144, 146, 163};
  std::set<int> found;
  // Scanning the whole table, index 0 included, must find exactly these 20 indices.
  for (int i = 0; i < kStatTableSize; ++i) {
    if (IsPerPlayCategory(i)) found.insert(i);
  }
  EXPECT_EQ(found, expected);
  // Indices outside the table are never per-play.
  EXPECT_FALSE(IsPerPlayCategory(-1));
  EXPECT_FALSE(IsPerPlayCategory(500));
}

TEST(StatCatalogueTest, OutOfRangeIndexGivesTheEmptyEntry) {
  // Out-of-range indices return an entry with empty text and slot 0 instead of failing.
  EXPECT_TRUE(StatCategory(-5).code.empty());
  EXPECT_TRUE(StatCategory(201).label.empty());
  EXPECT_EQ(StatCategory(201).stat_slot, 0);
}

struct NamedIndexCase {
  int index;
  const char* code;
};

// Each named constant must point at the entry carrying its code, so renumbering the table breaks
// these cases.
TEST(StatCatalogueTest, NamedIndicesMatchTheirCodes) {
  const NamedIndexCase cases[] = {
      {kAvgPassingYards, "APY"},
      {kCompletionPct, "PCP"},
      {kPasserRating, "RATE"},
      {kTotalYards, "TY"},
      {kSacks, "SK"},
      {kPointDifferential, "DIF"},
      {kPointsAgainst, "TPA"},
      {kYardsAgainst, "TYA"},
      {kTdsAgainst, "OPP#TD"},
      {kOffensivePoints, "OPS"},
      {kForcedFumbles, "FF"},
      {kTimeOfPossession, "TIME"},
      {kOffensivePointsAgainst, "OPA"},
      {kSpecialTeamPointsAgainst, "STPA"},
      {kBlockedKickPointsAgainst, "BKPA"},
      {kDefensiveTds, "#D"},
      {kDefSpecTds, "#T"},
      {kGamesWon, "W"},
      {kGamesLost, "L"},
      {kGamesTied, "T"},
      {kTacklesForLoss, "TKL"},
      {kTotalTouches, "PA+RA+CC"},
      {kPrevented4thDowns, "OPP4F"},
      {kAllowed4thDowns, "OPP4D"},
      {kKickReturnYardsAgainst, "OPPKY"},
      {kThirdDownsFailed, "3F"},
      {kFourthDownsFailed, "4F"},
      {kTurnoverRecoveries, "FC+IC"},
  };
  for (const NamedIndexCase& c : cases) {
    EXPECT_EQ(StatCategory(c.index).code, c.code) << c.index;
  }
}

}  // namespace
}  // namespace scrimlet::nfldata
