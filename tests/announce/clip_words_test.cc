/*
 * Checks the helpers that turn words into clips. ClipName reduces any word to letters, digits and
 * dashes. ClipFile joins that name to a voice folder with a .wav ending, or gives an empty path.
 * TeamWord, IdWords and NumberWords turn teams, ids and numbers into the words whose clips get
 * played. Each table row is one parameterised case, named by its first field.
 */
#include "announce/clip_words.h"

#include <gtest/gtest.h>

#include "announce/clip_files.h"
#include "support/case_name.h"

namespace scrimlet::announce {
namespace {

// One row: the case name, the word as it arrives, and the name it must reduce to.
struct NameCase {
  const char* name;
  std::string word;
  std::string clip;
};

class ClipNameTest : public testing::TestWithParam<NameCase> {};

// Clip names come from team names, numbers and player ids that reach the
// program from servers; none may lead out of the voice folder.
TEST_P(ClipNameTest, KeepsLettersDigitsAndDashesOnly) {
  const NameCase& c = GetParam();
  EXPECT_EQ(ClipName(c.word), c.clip);
  const std::string file = ClipFile("/home/Sounds/tenor", c.word);
  // A word that reduces to nothing must give no path at all, never the folder with a bare ".wav".
  if (c.clip.empty()) {
    EXPECT_EQ(file, "");
  } else {
    EXPECT_EQ(file, "/home/Sounds/tenor/" + c.clip + ".wav");
  }
}

// The NUL row builds its std::string with an explicit length of 8 so the embedded NUL and newline
// stay in the word, since a plain literal would end at the NUL. Dots, slashes, blanks and the high
// byte are all dropped while letter case is kept, as in StLouisRams.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipNameTest,
    testing::Values(NameCase{"fixed_word", "touchdown", "touchdown"},
                    NameCase{"yardage", "45-yards", "45-yards"},
                    NameCase{"two_point_word", "2pointconversionpass", "2pointconversionpass"},
                    NameCase{"parent_folder", "../../../etc/passwd", "etcpasswd"},
                    NameCase{"absolute_path", "/tmp/x", "tmpx"},
                    NameCase{"backslashes", "..\\..\\win", "win"}, NameCase{"only_dots", "..", ""},
                    NameCase{"blanks_and_stops", "St. Louis Rams", "StLouisRams"},
                    NameCase{"nul_and_newline", std::string("bills\0x\n", 8), "billsx"},
                    NameCase{"high_bytes",
                             "montr\xe9"
                             "al",
                             "montral"},
                    NameCase{"no_word", "(none)", ""}, NameCase{"empty", "", ""}),
    testing_support::CaseName());

TEST(TeamWordTest, FullNameOrNicknameInLowerCaseWithoutBlanksOrStops) {
  EXPECT_EQ(TeamWord(1, false), "buffalobills");
  EXPECT_EQ(TeamWord(1, true), "bills");
  EXPECT_EQ(TeamWord(30, false), "sanfrancisco49ers");
  EXPECT_EQ(TeamWord(30, true), "49ers");
}

// Id 16 gives a team word, the nickname when the second argument is true, while 501 and 12345 come
// back as their digits; zero and negative ids give no words.
TEST(IdWordsTest, TeamsByNamePlayersByIdNobodyForZero) {
  EXPECT_EQ(IdWords(16, false, 32), std::vector<std::string>{"dallascowboys"});
  EXPECT_EQ(IdWords(16, true, 32), std::vector<std::string>{"cowboys"});
  EXPECT_EQ(IdWords(12345, false, 32), std::vector<std::string>{"12345"});
  EXPECT_EQ(IdWords(501, false, 32), std::vector<std::string>{"501"});  // a team unit
  EXPECT_TRUE(IdWords(0, false, 32).empty());
  EXPECT_TRUE(IdWords(-7, false, 32).empty());
}

struct NumberCase {
  const char* name;
  double value;
  std::vector<std::string> words;
};

class NumberWordsTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberWordsTest, HundredsThenTheRestThenPoint) {
  EXPECT_EQ(NumberWords(GetParam().value), GetParam().words);
}

// Reading the rows: 123 gives the hundred then 23, and 100.5 gives 100, a 0 for the rest, then
// point, because the digits after the point are never said. NaN and 1e12 give no words.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberWordsTest,
    testing::Values(NumberCase{"fraction", 23.5, {"23", "point"}},
                    NumberCase{"above_a_hundred", 123, {"100", "23"}},
                    NumberCase{"a_hundred", 100, {"100"}},
                    NumberCase{"two_hundred", 200, {"100", "100"}},
                    NumberCase{"three_fifty", 350, {"300", "50"}},
                    NumberCase{"just_above_a_hundred", 100.5, {"100", "0", "point"}},
                    NumberCase{"zero", 0, {"0"}}, NumberCase{"negative", -3.5, {"-3", "point"}},
                    NumberCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(), {}},
                    NumberCase{"huge", 1e12, {}}),
    testing_support::CaseName());

}  // namespace
}  // namespace scrimlet::announce
