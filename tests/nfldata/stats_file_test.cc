/*
 * Tests for loading and saving the season stats file (stats2025.nfl) and the single-week file
 * (indstats.nfl). They cover the exact bytes written, round trips, when a save writes nothing, how
 * a week file merges into stats already in memory, hostile values in a week file, and files cut
 * short. The fixture points a PackageContext at a temporary folder with week 3 selected and a
 * fixed date. It wraps load and save for season 2025 around one shared busy counter. Expected
 * files are built by hand with FieldWriter and compared byte for byte with what a save produces.
 */
#include "nfldata/stats_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/busy.h"
#include "base/files.h"
#include "nfldata/field_stream.h"
#include "nfldata/stat_values.h"
#include "nfldata/stats_test_support.h"

namespace scrimlet::nfldata {
namespace {

// Saves stamp this as the header date; the hand-built file in WritesTheForcedFieldsExactly puts
// the same value in header.date so the two can match.
constexpr int kToday = 154000;

// A length that cuts `file` inside the first field starting at or after
// `at`. A cut between two fields reads as a shorter file: the format has no
// count and no trailer.
size_t InsideAFieldAfter(const std::string& file, size_t at) {
  // Reads past the header the same way a loader would, so every later position counts from the
  // first field.
  FieldReader fields(file);
  DataFileHeader header;
  fields.ReadHeader(header);
  // Each pass reads one tag and skips its value, so the loop stops on the first field boundary at
  // or past `at`. Adding 2 then lands two bytes into that field, which the damaged-file cases
  // count as inside its tag.
  while (fields.position() < at) {
    fields.ReadTag();
    fields.SkipField();
  }
  return fields.position() + 2;
}

class StatsFileTest : public testing::Test {
 protected:
  // Week 3 is the selected week that single-week loads compare against the header's week; kToday
  // feeds the header date of every save.
  StatsFileTest() {
    context_.resource_folder = folder_.path();
    context_.week = 3;
    context_.today = kToday;
  }

  // With single_week set the load reads WeekPath(), otherwise SeasonPath(); the season is always
  // 2025.
  base::Status Load(SeasonStats& stats, bool single_week) {
    return LoadStatsFile(stats, context_, 2025, single_week, busy_);
  }
  // The save is always forced. Week 0 writes the season file; a nonzero week writes the
  // single-week file with that week in its header, as SingleWeekRoundTrip shows.
  base::Status Save(const SeasonStats& stats, int week = 0) {
    return SaveStatsFile(stats, context_, 2025, true, week, busy_);
  }
  std::string SeasonPath() const { return folder_.File("stats2025.nfl"); }
  std::string WeekPath() const { return folder_.File("indstats.nfl"); }

  // A single-week file for `week` whose fields are written by `fields`.
  template <typename Fields>
  void WriteWeekFile(int week, Fields&& fields) {
    // The header gets season 2025, version 1 and the week but no date. The body comes only from
    // `fields`, and the result replaces whatever week file is there.
    FieldWriter w;
    DataFileHeader header;
    header.season = 2025;
    header.version = 1;
    header.week = week;
    w.WriteHeader(header);
    fields(w);
    WriteAll(WeekPath(), w.data());
  }

  TempFolder folder_;
  PackageContext context_;
  // Shared by every load and save; SeasonRoundTripKeepsEverySlot expects it back at zero after a
  // save and a load.
  base::BusyCounter busy_;
};

TEST_F(StatsFileTest, WritesTheForcedFieldsExactly) {
  SeasonStats stats(2);
  ClearWeekLines(stats, 1);
  StatLine& home = stats.weeks[1][1];
  home.opponent = 2;
  home.game_status = kGameFinal;
  home.SetSlot(kSlotPointsScored, 21);
  home.SetSlot(kSlotPassingYards, -4);
  home.SetSlot(kSlotPassingTds, 2);  // derived: never written
  home.SetSlot(kSlotDefensiveConversionReturns, 1);
  // The player's line comes after the 32 team lines, which is why its fields follow both team
  // lines in the expected bytes.
  StatLine& player = stats.weeks[1][FindStatLine(stats, 1001, 1, true)];
  player.team = 1;
  player.opponent = 2;
  player.reserved = 77;
  player.SetSlot(kSlotRushingYards, 45);
  TeamGameState& state = stats.game_states[1];
  state.week = 1;
  state.period = 2;
  state.possession = 1;
  state.down = 3;
  state.to_go = kGoalToGo;
  state.clock = "07:12";
  state.period_seconds = 432;
  stats.game_states[2].week = 5;  // another week's state stays out
  ScoringPlay& td = stats.plays.emplace_back();
  td = {.team = 1,
        .week = 1,
        .play_type = kPlayPassingTd,
        .length = 25,
        .scorer_yards = 25,
        .receiver_yards = 25,
        .game_time = 600,
        .scorer = 1001,
        .receiver = 1002,
        .conversion = kXpMade,
        .conversion_player = 1003};
  stats.plays.emplace_back();  // all zero: only its forced fields

  // Fields marked true are written even when zero. Slot fields appear only when nonzero, so team 2
  // brings just its forced fields.
  FieldWriter w;
  DataFileHeader header;
  header.season = 2025;
  header.version = 1;
  header.date = kToday;
  w.WriteHeader(header);
  w.WriteIntField(1, 1, true);
  w.WriteIntField(90, 1);
  // For each team: line id, a field holding the team number, team, opponent (2 for team 1, 0 for
  // team 2), game status (set only on team 1) and reserved.
  for (int team : {1, 2}) {
    w.WriteIntField(2, team, true);
    w.WriteIntField(5, team, true);
    w.WriteIntField(3, team, true);
    w.WriteIntField(4, team == 1 ? 2 : 0, true);
    w.WriteIntField(6, team == 1 ? 10 : 0, true);
    w.WriteIntField(7, 0, true);
    // Only team 1 has nonzero slots: points 21, passing yards -4 (the sign is kept) and conversion
    // returns 1. Passing TDs are left out as derived.
    if (team == 1) {
      w.WriteIntField(102, 21);
      w.WriteIntField(106, -4);
      w.WriteIntField(533, 1);
    }
  }
  // The player line: id 1001, team 1, opponent 2, status 0, reserved 77 and one slot of 45 rushing
  // yards. Unlike the team lines it has no tag 5.
  w.WriteIntField(2, 1001, true);
  w.WriteIntField(3, 1, true);
  w.WriteIntField(4, 2, true);
  w.WriteIntField(6, 0, true);
  w.WriteIntField(7, 77, true);
  w.WriteIntField(111, 45);
  // Only team 1's game state is written. Possession goes out as a byte field and the clock as a
  // string.
  w.WriteIntField(10, 1);
  w.WriteIntField(11, 1);
  w.WriteIntField(12, 2);
  w.WriteByteField(13, 1);
  w.WriteIntField(14, 3);
  w.WriteIntField(15, 100);
  w.WriteStringField(18, "07:12");
  w.WriteIntField(20, 432);
  // The pairs follow the writer's order, not tag order: game time (25) comes after the three
  // yardage fields. Only team (21) and week (22) are forced.
  const std::pair<int, int> play_fields[] = {{21, 1},    {22, 1},  {23, 1},   {24, 25},
                                             {27, 25},   {29, 25}, {25, 600}, {26, 1001},
                                             {28, 1002}, {30, 1},  {31, 1003}};
  for (const auto& [tag, value] : play_fields) w.WriteIntField(tag, value, tag <= 22);
  // The all-zero play adds nothing but its forced team and week.
  w.WriteIntField(21, 0, true);
  w.WriteIntField(22, 0, true);

  ASSERT_TRUE(Save(stats).ok());
  // Compares the whole file, so any extra, missing or reordered field fails the test.
  EXPECT_TRUE(ReadAll(SeasonPath()) == w.data());
}

TEST_F(StatsFileTest, SeasonRoundTripKeepsEverySlot) {
  SeasonStats original;
  GenerateSampleSeason(original, 4, 2000);
  // Weeks 5 onward are cleared, so the file holds four weeks of lines. A status on week 2 and a
  // negative reserved value also have to survive the trip.
  for (int week = 5; week <= kStatWeeks; ++week) ClearWeekLines(original, week);
  original.weeks[2].set_status(3);
  original.weeks[1][40].reserved = -5;
  ASSERT_TRUE(Save(original).ok());
  const std::string written = ReadAll(SeasonPath());

  SeasonStats loaded;
  ASSERT_TRUE(Load(loaded, false).ok());
  EXPECT_EQ(loaded.loaded_season, 2025);
  for (int week = 1; week <= kStatWeeks; ++week) {
    EXPECT_TRUE(loaded.weeks[week] == original.weeks[week]) << "week " << week;
  }
  EXPECT_TRUE(loaded.plays == original.plays);
  EXPECT_TRUE(loaded.game_states == original.game_states);
  // Written again, the file is the same to the byte.
  EXPECT_TRUE(EncodeStatsFile(loaded, context_, 2025, 0) == written);
  EXPECT_EQ(busy_.count(), 0);
}

// A loaded season keeps its lines in one block of its own; what is copied
// out of it, or grows after the load, must not depend on that block.
TEST_F(StatsFileTest, WeeksOfALoadedSeasonGrowAndOutliveItWhenCopied) {
  SeasonStats original;
  GenerateSampleSeason(original, 4, 2000);
  ASSERT_TRUE(Save(original).ok());

  StatArray copied;
  {
    SeasonStats loaded;
    ASSERT_TRUE(Load(loaded, false).ok());
    const int before = loaded.weeks[1].line_count();
    for (int id = 20000; id < 26000; ++id) {
      ASSERT_GT(AddStatLine(loaded, 1, static_cast<int16_t>(id)), 0);
    }
    for (int line = 0; line <= before; ++line) {
      ASSERT_TRUE(loaded.weeks[1][line] == original.weeks[1][line]) << "line " << line;
    }
    EXPECT_EQ(FindStatLine(loaded, 25999, 1), before + 6000);
    // The copy is taken inside the scope and compared after `loaded` is destroyed, so it must not
    // point into the loaded block.
    copied = loaded.weeks[2];
  }
  EXPECT_TRUE(copied == original.weeks[2]);
}

// Weeks 2 onward have no lines, yet week 4 keeps a status and team 7 keeps a game state. Both must
// come back even though the cleared weeks' lines are not written.
TEST_F(StatsFileTest, ClearedWeeksAreLeftOutYetReadBackTheSame) {
  SeasonStats original;
  GenerateSampleSeason(original, 1, 2000);
  for (int week = 2; week <= kStatWeeks; ++week) ClearWeekLines(original, week);
  // Cleared lines, but a status or a game state that the season keeps.
  original.weeks[4].set_status(2);
  original.game_states[7].week = 6;
  original.game_states[7].period = 3;
  ASSERT_TRUE(Save(original).ok());

  SeasonStats loaded;
  ASSERT_TRUE(Load(loaded, false).ok());
  for (int week = 1; week <= kStatWeeks; ++week) {
    EXPECT_TRUE(loaded.weeks[week] == original.weeks[week]) << "week " << week;
  }
  EXPECT_TRUE(loaded.game_states == original.game_states);

  // A season of nothing but cleared weeks is its header alone.
  SeasonStats cleared;
  for (int week = 1; week <= kStatWeeks; ++week) ClearWeekLines(cleared, week);
  // With no lines, no status and no game state, only the header is left, so the size equals
  // kHeaderSize.
  EXPECT_EQ(EncodeStatsFile(cleared, context_, 2025, 0).size(), size_t{kHeaderSize});
}

// The file written for week 3 must carry week 3 in its header, which the selected week of a later
// load is matched against.
TEST_F(StatsFileTest, SingleWeekRoundTrip) {
  SeasonStats original;
  GenerateSampleSeason(original, 3, 2500);
  ASSERT_TRUE(Save(original, 3).ok());
  DataFileHeader header;
  FieldReader(ReadAll(WeekPath())).ReadHeader(header);
  EXPECT_EQ(header.week, 3);

  SeasonStats merged;
  // A different week 3 is already in memory. The load must replace its lines and game states with
  // the file's, and leave as many week-3 plays as the source had.
  GenerateSampleSeason(merged, 3, kWholeGame, /*seed=*/99);  // another week 3
  ASSERT_TRUE(Load(merged, true).ok());
  EXPECT_TRUE(merged.weeks[3] == original.weeks[3]);
  EXPECT_TRUE(merged.game_states == original.game_states);
  int plays_of_week = 0;
  for (const ScoringPlay& play : merged.plays) plays_of_week += play.week == 3;
  int original_plays = 0;
  for (const ScoringPlay& play : original.plays) original_plays += play.week == 3;
  EXPECT_EQ(plays_of_week, original_plays);
}

// No file appears in three cases: nothing to write, a save that is not forced, and season 0. Each
// still returns ok.
TEST_F(StatsFileTest, WhatIsWrittenAndWhen) {
  SeasonStats empty;
  ClearAllWeeks(empty);
  EXPECT_TRUE(Save(empty).ok());  // no lines: nothing to write
  EXPECT_FALSE(base::FileExists(SeasonPath()));

  SeasonStats stats;
  ClearWeekLines(stats, 1);
  EXPECT_TRUE(SaveStatsFile(stats, context_, 2025, false, 0, busy_).ok());  // not forced
  EXPECT_TRUE(SaveStatsFile(stats, context_, 0, true, 0, busy_).ok());      // no season
  EXPECT_FALSE(base::FileExists(SeasonPath()));

  // A folder that does not exist makes the write fail, and the status says so.
  context_.resource_folder = folder_.File("missing");
  EXPECT_FALSE(Save(stats).ok());  // a failed write is reported
}

// A second load of the season already loaded returns ok without reading the file again. The edit
// of 999 rushing yards made in between survives.
TEST_F(StatsFileTest, LoadingTheLoadedSeasonAgainKeepsMemory) {
  SeasonStats stats;
  GenerateSampleSeason(stats, 2);
  ASSERT_TRUE(Save(stats).ok());
  SeasonStats loaded;
  ASSERT_TRUE(Load(loaded, false).ok());
  loaded.weeks[1][1].SetSlot(kSlotRushingYards, 999);
  ASSERT_TRUE(Load(loaded, false).ok());
  EXPECT_EQ(loaded.weeks[1][1].Slot(kSlotRushingYards), 999);
}

// Only the name with "stats" counts. Here, unlike a folder with no file at all, the season stays
// unloaded: loaded_season is 0 and week 1 has no lines.
TEST_F(StatsFileTest, AnOldSeasonFileNameAloneLoadsNothing) {
  WriteAll(folder_.File("stat2025.nfl"), "old");
  SeasonStats stats;
  ASSERT_TRUE(Load(stats, false).ok());
  EXPECT_EQ(stats.loaded_season, 0);
  EXPECT_EQ(stats.weeks[1].line_count(), 0);
}

// Without a season file the load still starts season 2025 with its 32 team lines in week 1 and
// drops the plays already in memory.
TEST_F(StatsFileTest, MissingSeasonFileGivesAnEmptySeason) {
  SeasonStats stats;
  stats.plays.emplace_back();
  ASSERT_TRUE(Load(stats, false).ok());
  EXPECT_EQ(stats.loaded_season, 2025);
  EXPECT_EQ(stats.weeks[1].line_count(), 32);
  EXPECT_TRUE(stats.plays.empty());
}

// The file is for week 4 while week 3 is selected. Its lines are ignored, but the load still
// clears every team's game state.
TEST_F(StatsFileTest, AnotherWeeksFileLeavesTheWeekButNotTheGameStates) {
  SeasonStats stats;
  GenerateSampleSeason(stats, 3, 1200);
  const std::string before = Snapshot(stats);
  SeasonStats other;
  GenerateSampleSeason(other, 4, 1200);
  ASSERT_TRUE(Save(other, 4).ok());
  ASSERT_TRUE(Load(stats, true).ok());
  for (int team = 1; team <= 32; ++team) EXPECT_EQ(stats.game_states[team].week, 0);
  for (int week = 1; week <= kStatWeeks; ++week)
    EXPECT_EQ(stats.weeks[week].line_count(), week <= 3 ? 32 + 32 * 53 : 0);
  SeasonStats expected;
  GenerateSampleSeason(expected, 3, 1200);
  ClearGameStates(expected);
  // Apart from the cleared game states the season is unchanged, and since states were set before,
  // the snapshot does differ from `before`.
  EXPECT_TRUE(Snapshot(stats) == Snapshot(expected));
  EXPECT_FALSE(Snapshot(stats) == before);
}

TEST_F(StatsFileTest, WithoutASelectedWeekAWeekFileChangesNoWeek) {
  SeasonStats stats;
  GenerateSampleSeason(stats, 2);
  ClearGameStates(stats);  // a load always clears them
  const std::string before = Snapshot(stats);
  // The header week and the selected week are both 0.
  WriteWeekFile(0, [](FieldWriter& w) { w.WriteIntField(kTagWeek, 1, true); });
  context_.week = 0;
  ASSERT_TRUE(Load(stats, true).ok());
  EXPECT_TRUE(Snapshot(stats) == before);  // week 0 would have meant every week
}

TEST_F(StatsFileTest, LinesAreFoundOrAppendedByTag2) {
  SeasonStats stats;
  ClearWeekLines(stats, 3);
  WriteWeekFile(3, [](FieldWriter& w) {
    w.WriteIntField(kTagWeek, 3, true);
    w.WriteIntField(kTagLine, 1500, true);
    w.WriteIntField(kTagLineTeam, 7, true);
    w.WriteIntField(111, 40);
    w.WriteIntField(kTagLine, 12, true);  // a team: its own line
    w.WriteIntField(111, 90);
    w.WriteIntField(kTagLine, 1500, true);  // the same player again
    w.WriteIntField(110, 8);
    w.WriteIntField(kTagLine, 32, true);
    w.WriteIntField(kTagTeamLineId, 32, true);
  });
  ASSERT_TRUE(Load(stats, true).ok());
  const StatArray& week = stats.weeks[3];
  ASSERT_EQ(week.line_count(), 33);
  EXPECT_EQ(week[33].id, 1500);
  EXPECT_EQ(week[33].team, 7);
  EXPECT_EQ(week[33].Slot(kSlotRushingYards), 40);
  EXPECT_EQ(week[33].Slot(kSlotRushes), 8);
  EXPECT_EQ(week[12].Slot(kSlotRushingYards), 90);
}

// One hostile week file: `fields` writes its body, and `check` looks at the stats after the load.
struct HostileCase {
  const char* name;
  void (*fields)(FieldWriter&);
  void (*check)(const SeasonStats&);
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileWeekFileTest : public StatsFileTest,
                            public testing::WithParamInterface<HostileCase> {};

// Odd values from a server are refused or kept by their low bits, never
// followed out of the tables.
TEST_P(HostileWeekFileTest, IsTakenSafely) {
  SeasonStats stats;
  GenerateSampleSeason(stats, 3, 900);
  WriteWeekFile(3, GetParam().fields);
  ASSERT_TRUE(Load(stats, true).ok());
  GetParam().check(stats);
  // Whatever came in, every value can be read and written.
  StatContext context;
  context.current_week = 3;
  for (int category = 0; category <= 180; ++category) {
    for (int line = 1; line <= stats.weeks[3].line_count(); line += 7) {
      StatValue(stats, context, stats.weeks[3][line].id, line, 3, category);
    }
  }
  EXPECT_TRUE(Save(stats).ok());
  SeasonStats reloaded;
  EXPECT_TRUE(Load(reloaded, false).ok());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileWeekFileTest,
    testing::Values(HostileCase{"WeeksOutsideTheSeason",
                                [](FieldWriter& w) {
                                  // None of these weeks is in the season, so the line, its slot
                                  // and the status under each are dropped. Week 3 ends with only
                                  // its 32 team lines.
                                  for (int week : {0, 24, -1, 1000}) {
                                    w.WriteIntField(kTagWeek, week, true);
                                    w.WriteIntField(kTagLine, 1500, true);
                                    w.WriteIntField(111, 40);
                                    w.WriteIntField(kTagWeekStatus, 4);
                                  }
                                },
                                [](const SeasonStats& s) {
                                  EXPECT_EQ(s.weeks[3].line_count(), 32);
                                  for (int week = 4; week <= kStatWeeks; ++week) {
                                    EXPECT_EQ(s.weeks[week].line_count(), 0);
                                  }
                                }},
                    HostileCase{"IdsBeyond16Bits",
                                [](FieldWriter& w) {
                                  w.WriteIntField(kTagWeek, 3, true);
                                  // 65541 and -7 are refused as line ids instead of being cut to
                                  // 16 bits. No line is added, and team 5 gets no rushing yards.
                                  w.WriteIntField(kTagLine, 65536 + 5, true);  // would alias team 5
                                  w.WriteIntField(111, 40);
                                  w.WriteIntField(kTagLine, -7, true);
                                  w.WriteIntField(111, 41);
                                },
                                [](const SeasonStats& s) {
                                  EXPECT_EQ(s.weeks[3].line_count(), 32);
                                  EXPECT_EQ(s.weeks[3][5].Slot(kSlotRushingYards), 0);
                                }},
                    HostileCase{"TeamStatesOutside1To32",
                                [](FieldWriter& w) {
                                  // Team numbers 0, 33 and -1 are refused, so no game state gets
                                  // week 3.
                                  for (int team : {0, 33, -1}) {
                                    w.WriteIntField(kTagState, team, true);
                                    w.WriteIntField(kTagStateWeek, 3);
                                    w.WriteIntField(kTagStatePeriod, 2);
                                  }
                                },
                                [](const SeasonStats& s) {
                                  for (const TeamGameState& state : s.game_states)
                                    EXPECT_EQ(state.week, 0);
                                }},
                    HostileCase{"TeamNumbersOutside1To32InLinesAndPlays",
                                [](FieldWriter& w) {
                                  // Team and opponent numbers in lines are stored as given, 200
                                  // and 250. Plays with team 250 or 0, type 99, conversion 77 or
                                  // week 200 only need to survive the reads and the save that
                                  // follow.
                                  w.WriteIntField(kTagWeek, 3, true);
                                  w.WriteIntField(kTagLine, 1500, true);
                                  w.WriteIntField(kTagLineTeam, 200, true);
                                  w.WriteIntField(kTagLineOpponent, 99, true);
                                  w.WriteIntField(kTagLine, 4, true);
                                  w.WriteIntField(kTagLineOpponent, 250, true);
                                  w.WriteIntField(kTagPlay, 250, true);
                                  w.WriteIntField(kTagPlayWeek, 3, true);
                                  w.WriteIntField(kTagPlayType, 99);
                                  w.WriteIntField(kTagPlayConversion, 77);
                                  w.WriteIntField(kTagPlay, 0, true);
                                  w.WriteIntField(kTagPlayWeek, 200, true);
                                },
                                [](const SeasonStats& s) {
                                  EXPECT_EQ(s.weeks[3][33].team, 200);
                                  EXPECT_EQ(s.weeks[3][4].opponent, 250);
                                }},
                    HostileCase{"ValuesBeyond16BitsKeepTheirLowBits",
                                [](FieldWriter& w) {
                                  w.WriteIntField(kTagWeek, 3, true);
                                  w.WriteIntField(kTagLine, 1, true);
                                  // Both values keep their low 16 bits. Tag 534 fills slot 234.
                                  w.WriteIntField(106, 70000);
                                  w.WriteIntField(534, -40000);
                                },
                                [](const SeasonStats& s) {
                                  EXPECT_EQ(s.weeks[3][1].Slot(kSlotPassingYards),
                                            static_cast<int16_t>(70000));
                                  EXPECT_EQ(s.weeks[3][1].Slot(234), static_cast<int16_t>(-40000));
                                }},
                    HostileCase{"WrongTypesReadAsZero",
                                [](FieldWriter& w) {
                                  w.WriteIntField(kTagWeek, 3, true);
                                  // A string where the line id should be selects no line, so the
                                  // following 40 rushing yards land nowhere.
                                  w.WriteStringField(kTagLine, "1500");  // no line selected
                                  w.WriteIntField(111, 40);
                                  w.WriteIntField(kTagLine, 2, true);
                                  // A byte or a real in a slot field gives 0. The reader still
                                  // steps over each whole field, so the rushes of 6 that follow
                                  // are read.
                                  w.WriteByteField(106, 9);  // wrong type: the slot gets 0
                                  w.WriteRealField(111, 3.5);
                                  w.WriteIntField(110, 6);  // still read in step
                                  // An unforced int still opens team 2's state and sets its week.
                                  // A clock written as an int and a possession written as a string
                                  // both read as empty or zero.
                                  w.WriteIntField(kTagState, 2);
                                  w.WriteIntField(kTagStateWeek, 3);
                                  w.WriteIntField(kTagStateClock, 5);
                                  w.WriteStringField(kTagStatePossession, "yes");
                                },
                                [](const SeasonStats& s) {
                                  EXPECT_EQ(s.weeks[3].line_count(), 32);
                                  EXPECT_EQ(s.weeks[3][2].Slot(kSlotPassingYards), 0);
                                  EXPECT_EQ(s.weeks[3][2].Slot(kSlotRushingYards), 0);
                                  EXPECT_EQ(s.weeks[3][2].Slot(kSlotRushes), 6);
                                  EXPECT_EQ(s.game_states[2].week, 3);
                                  EXPECT_EQ(s.game_states[2].clock, "");
                                  EXPECT_EQ(s.game_states[2].possession, 0);
                                }},
                    HostileCase{"PlayFieldsBeforeAnyPlayOpens",
                                [](FieldWriter& w) {
                                  // Play fields that come before any kTagPlay have no play to go
                                  // to and are dropped.
                                  w.WriteIntField(kTagPlayWeek, 1, true);
                                  w.WriteIntField(kTagPlayScorer, 4242);
                                },
                                [](const SeasonStats& s) {
                                  for (const ScoringPlay& play : s.plays)
                                    EXPECT_NE(play.scorer, 4242);
                                }},
                    HostileCase{"ALongClockIsCut",
                                [](FieldWriter& w) {
                                  w.WriteIntField(kTagState, 9);
                                  // 80 characters are cut to kClockCapacity.
                                  w.WriteStringField(kTagStateClock, std::string(80, '9'));
                                },
                                [](const SeasonStats& s) {
                                  EXPECT_EQ(s.game_states[9].clock,
                                            std::string(kClockCapacity, '9'));
                                }},
                    HostileCase{"GameSummariesAreKept",
                                [](FieldWriter& w) {
                                  // The summary keeps the low byte of its opening value as field
                                  // 51, so 300 becomes 300 & 0xFF. Field 53 keeps the full 123456.
                                  // Field 78 keeps only the low byte of 258, which is 2.
                                  w.WriteIntField(kTagSummary, 300);
                                  w.WriteIntField(53, 123456);
                                  w.WriteIntField(78, 258);
                                },
                                [](const SeasonStats& s) {
                                  ASSERT_EQ(s.game_summaries.size(), 1u);
                                  EXPECT_EQ(s.game_summaries[0].Value(51), 300 & 0xFF);
                                  EXPECT_EQ(s.game_summaries[0].Value(53), 123456);
                                  EXPECT_EQ(s.game_summaries[0].Value(78), 2);
                                }}),
    [](const testing::TestParamInfo<HostileCase>& param_info) { return param_info.param.name; });

// Each cut copy of a valid week-3 file must fail the load with a message naming indstats.nfl.
// Nothing may change, including the game states, which a good load would have cleared.
TEST_F(StatsFileTest, ADamagedWeekFileChangesNothing) {
  SeasonStats source;
  GenerateSampleSeason(source, 3, 3000);
  ASSERT_TRUE(Save(source, 3).ok());
  const std::string whole = ReadAll(WeekPath());
  // A cut inside a field, not between two, so the shorter file cannot pass as whole.
  const size_t middle = InsideAFieldAfter(whole, whole.size() / 2);
  const std::pair<const char*, std::string> files[] = {
      {"Empty", ""},
      {"InsideTheHeader", whole.substr(0, 20)},
      {"InsideATag", whole.substr(0, kHeaderSize + 2)},
      {"InsideAValue", whole.substr(0, kHeaderSize + 7)},
      {"Middle", whole.substr(0, middle)},
      {"LastByteMissing", whole.substr(0, whole.size() - 1)},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    SeasonStats stats;
    GenerateSampleSeason(stats, 3, 1200);
    const std::string before = Snapshot(stats);
    WriteAll(WeekPath(), bytes);
    const base::Status status = Load(stats, true);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("indstats.nfl"), std::string::npos);
    EXPECT_TRUE(Snapshot(stats) == before);
    EXPECT_EQ(stats.game_states[1].week, 3);  // not even the game states go
  }
}

TEST_F(StatsFileTest, AStringLengthPastTheEndIsDamage) {
  WriteWeekFile(3, [](FieldWriter& w) {
    w.WriteIntField(kTagWeek, 3, true);
    w.WriteStringField(999, "abc");
  });
  std::string bad = ReadAll(WeekPath());
  // The overwritten byte is read as the string's length. At 100 it reaches past the three bytes of
  // text and the end of the file.
  bad[kHeaderSize + 9 + 5] = 100;
  WriteAll(WeekPath(), bad);
  SeasonStats stats;
  EXPECT_FALSE(Load(stats, true).ok());
  // The load fails before anything is kept, so week 3 of a fresh season has no lines.
  EXPECT_EQ(stats.weeks[3].line_count(), 0);
}

// Unlike a week file, a season file cut short keeps what was read before the cut. It becomes the
// loaded season 2025, the load still fails, and the cut bytes are saved beside it with ".damaged"
// added to the name.
TEST_F(StatsFileTest, ASeasonFileCutShortKeepsWhatCanBeReadAndTheDamagedCopy) {
  SeasonStats source;
  GenerateSampleSeason(source, 4);
  ASSERT_TRUE(Save(source).ok());
  const std::string whole = ReadAll(SeasonPath());
  const std::string cut = whole.substr(0, InsideAFieldAfter(whole, whole.size() / 2));
  WriteAll(SeasonPath(), cut);

  SeasonStats stats;
  const base::Status status = Load(stats, false);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(stats.loaded_season, 2025);  // the readable part is the season now
  EXPECT_TRUE(ReadAll(SeasonPath() + ".damaged") == cut);
  // The weeks before the cut are whole; the scoring plays come last in the
  // file and are gone with the cut.
  ASSERT_EQ(stats.weeks[1].line_count(), source.weeks[1].line_count());
  for (int line = 1; line <= stats.weeks[1].line_count(); ++line) {
    EXPECT_EQ(stats.weeks[1][line].main_slots[kSlotRushingYards],
              source.weeks[1][line].main_slots[kSlotRushingYards]);
  }
  EXPECT_TRUE(stats.plays.empty());
}

}  // namespace
}  // namespace scrimlet::nfldata
