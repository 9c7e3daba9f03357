#include "scoring/stat_points.h"

#include <gtest/gtest.h>

#include <vector>

namespace scrimlet::scoring {
namespace {

StatPoint Line(int player, const char* code, uint8_t kind = kRuleLine) {
  StatPoint line;
  line.player = static_cast<int16_t>(player);
  line.code = code;
  line.kind = kind;
  return line;
}

std::vector<std::string> CodesOf(const StatPointArray& lines, int player) {
  std::vector<std::string> codes;
  for (const StatPoint& line : lines.LinesOf(player)) codes.push_back(line.code);
  return codes;
}

// Lines added out of order: after sorting each player gets his own, the
// adjustments first, whether he is the first, a middle or the last player.
TEST(StatPointArrayTest, LinesOfEachPlayerAfterSorting) {
  StatPointArray lines;
  for (const StatPoint& line : {Line(1200, "PY"), Line(7, "TPA"), Line(1200, "#P"),
                                Line(2400, "CY"), Line(1200, "", kAdjustmentLine)}) {
    lines.Add(line);
  }
  lines.Sort();
  struct Case {
    int player;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {7, {"TPA"}}, {1200, {"", "PY", "#P"}}, {2400, {"CY"}}, {0, {}}, {1199, {}}, {2401, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CodesOf(lines, c.player), c.codes) << c.player;
}

// Lines added after sorting change what a player has, until the next
// sort orders them; none may be missed or read past the end.
TEST(StatPointArrayTest, AddAfterSortingAndClear) {
  StatPointArray lines;
  lines.Add(Line(5, "PY"));
  lines.Sort();
  lines.Add(Line(9, "RY"));
  EXPECT_EQ(CodesOf(lines, 9), std::vector<std::string>{"RY"});
  EXPECT_EQ(CodesOf(lines, 5), std::vector<std::string>{"PY"});
  lines.Clear();
  EXPECT_TRUE(lines.LinesOf(5).empty());
  lines.Add(Line(5, "CY"));
  lines.Sort();
  EXPECT_EQ(CodesOf(lines, 5), std::vector<std::string>{"CY"});
}

}  // namespace
}  // namespace scrimlet::scoring
