/*
 * Checks how PlayerName renders a player table entry in each of the twelve name styles and with
 * the rookie, jersey, width and city options. Styles come in pairs: the even one gives upper case
 * and the odd one after it keeps the stored mixed case. The pairs are 0/1 Last,First, 2/3 First
 * Last, 4/5 Last,initial, 6/7 initial.Last, 8/9 Last and 10/11 Last, First. Every parameterized
 * row runs against one shared table that the fixture builds on first use.
 */
#include "nfldata/player_name.h"

#include <gtest/gtest.h>

namespace scrimlet::nfldata {
namespace {

// One row gives the expected PlayerName output for entry id, in the given style and width, with
// the three option flags; name also becomes the test's suffix.
struct NameCase {
  const char* name;
  int id;
  int style;
  int width;
  bool jersey, city, rookie;
  const char* expected;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class PlayerNameTest : public testing::TestWithParam<NameCase> {
 protected:
  static const PlayerTable& Table() {
    // A lambda builds the table once into a function-local static, so every case reads the same
    // table without rebuilding it.
    static const PlayerTable table = [] {
      PlayerTable t;
      t[1001].name = "Smith,John";
      t[1001].jersey = 12;
      t[1001].rookie_season = 2025;
      // 1002 has rookie season 2024 and 1001 has 2025, so only 1001 gets the rookie mark in the
      // option rows.
      t[1002].name = "O'Neil,De Shawn";
      t[1002].rookie_season = 2024;
      // Nothing follows the comma, so style 6 has an empty initial and gives just ".NOCOMMA".
      t[1003].name = "Nocomma,";
      // 501 and 530 are team-level entries. Their stored case is not kept, and the city option
      // does not take its city from the stored name: 501 gives BUFFALO.
      t[501].name = "NEW ENGLAND def";
      t[530].name = "49ers Team Defense";
      // 850 stands for a league player; with the city option it still renders its plain name.
      t[850].name = "Guest Star";
      return t;
    }();
    return table;
  }
};

TEST_P(PlayerNameTest, Formats) {
  const NameCase& c = GetParam();
  // The option flags go in the order jersey, city, rookie, as in the row's fields.
  EXPECT_EQ(PlayerName(Table(), c.id, c.style, c.width, c.jersey, c.city, c.rookie), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PlayerNameTest,
    testing::Values(NameCase{"style0", 1001, 0, 0, false, false, false, "SMITH,JOHN"},
                    NameCase{"style1", 1001, 1, 0, false, false, false, "Smith,John"},
                    NameCase{"style2", 1001, 2, 0, false, false, false, "JOHN SMITH"},
                    NameCase{"style3", 1001, 3, 0, false, false, false, "John Smith"},
                    NameCase{"style4", 1001, 4, 0, false, false, false, "SMITH,J"},
                    NameCase{"style5", 1001, 5, 0, false, false, false, "Smith,J"},
                    NameCase{"style6", 1001, 6, 0, false, false, false, "J.SMITH"},
                    NameCase{"style7", 1001, 7, 0, false, false, false, "J.Smith"},
                    NameCase{"style8", 1001, 8, 0, false, false, false, "SMITH"},
                    NameCase{"style9", 1001, 9, 0, false, false, false, "Smith"},
                    NameCase{"style10", 1001, 10, 0, false, false, false, "SMITH, JOHN"},
                    NameCase{"style11", 1001, 11, 0, false, false, false, "Smith, John"},
                    NameCase{"first_name_kept_as_stored", 1002, 3, 0, false, false, false,
                             "De Shawn O'Neil"},
                    NameCase{"empty_first_name", 1003, 6, 0, false, false, false, ".NOCOMMA"}),
    [](const auto& row) { return row.param.name; });

// In the option rows the rookie mark (R) comes before the jersey suffix " #12". A width of 5 cuts
// "Smith, John" to its first five characters, and a width of 14 pads it with three spaces. An id
// missing from the table renders as "(none)".
INSTANTIATE_TEST_SUITE_P(
    Options, PlayerNameTest,
    testing::Values(
        NameCase{"rookie_mark", 1001, 3, 0, false, false, true, "John Smith(R)"},
        NameCase{"no_mark_for_veterans", 1002, 9, 0, false, false, true, "O'Neil"},
        NameCase{"jersey", 1001, 11, 0, true, false, true, "Smith, John(R) #12"},
        NameCase{"width_cuts", 1001, 11, 5, false, false, false, "Smith"},
        NameCase{"width_pads", 1001, 11, 14, false, false, false, "Smith, John   "},
        NameCase{"team_entry_even_style_upper", 530, 0, 0, false, false, false,
                 "49ERS TEAM DEFENSE"},
        NameCase{"team_entry_odd_style_words", 501, 1, 0, false, false, false, "New England Def"},
        NameCase{"city_of_team_entry", 530, 3, 0, false, true, false, "San Francisco"},
        NameCase{"city_upper", 501, 2, 0, false, true, false, "BUFFALO"},
        NameCase{"no_city_for_league_players", 850, 1, 0, false, true, false, "Guest Star"},
        NameCase{"unknown_id_is_none", 25000, 3, 0, false, false, false, "(none)"}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace scrimlet::nfldata
