// The announcement pass on a small week: what it says and what it keeps.

#include "announce/announcer.h"

#include <gtest/gtest.h>

#include "league/league.h"
#include "nfldata/nfl_data.h"
#include "scoring/score_book.h"
#include "support/case_name.h"

namespace scrimlet::announce {
namespace {

using nfldata::ScoringPlay;

constexpr int kWeek = 3;
constexpr int kBills = 1;
constexpr int kCowboys = 16;
// The announcements name players by these ids, which is why the expected lines hold the numbers.
constexpr int kPasser = 12345;
constexpr int kReceiver = 23456;
constexpr int kKicker = 4567;

class AnnouncerTest : public testing::Test {
 protected:
  AnnouncerTest() {
    nfldata::ClearWeekLines(stats_, kWeek);
    // The two teams face each other this week, and the NFL-scores line reads both teams' points.
    stats_.weeks[kWeek][kBills].opponent = kCowboys;
    stats_.weeks[kWeek][kCowboys].opponent = kBills;
    // The tests keep references to the plays they add.
    stats_.plays.reserve(64);
  }

  // Every play gets the kicker as its conversion player; tests that need someone else overwrite it
  // on the returned reference.
  ScoringPlay& AddPlay(int team, int type, int length, int game_time, int scorer, int receiver = 0,
                       int conversion = nfldata::kNoConversion) {
    ScoringPlay& play = stats_.plays[static_cast<size_t>(nfldata::AddScoringPlay(stats_))];
    play.team = static_cast<uint8_t>(team);
    play.week = kWeek;
    play.play_type = static_cast<uint8_t>(type);
    play.length = static_cast<int16_t>(length);
    play.game_time = static_cast<int16_t>(game_time);
    play.scorer = static_cast<int16_t>(scorer);
    play.receiver = static_cast<int16_t>(receiver);
    play.conversion = static_cast<uint8_t>(conversion);
    play.conversion_player = static_cast<int16_t>(kKicker);
    return play;
  }

  // An earlier play, so that the first pass has something to take as said.
  void SayNothingFirst() {
    // With known plays taken as said, the first pass takes this field goal as old, so plays added
    // after it count as new.
    AddPlay(kCowboys, nfldata::kPlayFieldGoal, 30, 60, 9901);
    EXPECT_EQ(Pass(), std::vector<std::string>{});
  }

  // The lines of one pass.
  std::vector<std::string> Pass() {
    // ViewData is built anew on every pass, so a test can change my_franchise_ or the options
    // between passes, while state_ carries over.
    const views::ViewData data{nfl_, stats_, league_, book_, 2025, kWeek, 0, my_franchise_};
    PassInput input(data);
    input.options = options_;
    input.new_statistics = &new_statistics_;
    input.fantasy = fantasy_;
    input.take_known_as_said = take_known_as_said_;
    const PassResult result = AnnouncePlays(state_, input);
    std::vector<std::string> lines;
    for (const Announcement& a : result.announcements) lines.push_back(a.Line());
    return lines;
  }

  nfldata::NflData nfl_;
  nfldata::SeasonStats stats_;
  league::League league_;
  scoring::ScoreBook book_;
  int my_franchise_ = 0;
  AnnounceOptions options_;
  bool new_statistics_ = false;
  std::optional<FantasyScore> fantasy_;
  bool take_known_as_said_ = true;
  AnnouncerState state_;
};

using Lines = std::vector<std::string>;

// Taking known plays as said covers first downs too. Only the rise from 7 to 8 is said, and both
// earlier plays still go into audio_tds.
TEST_F(AnnouncerTest, StartingMidGameSaysNothingAlreadyMade) {
  AddPlay(kBills, nfldata::kPlayRushingTd, 5, 400, kPasser, 0, nfldata::kXpMade);
  AddPlay(kCowboys, nfldata::kPlayFieldGoal, 40, 700, kKicker);
  stats_.weeks[kWeek][kBills].SetSlot(nfldata::kSlotFirstDowns, 7);
  options_.announce_first_downs = true;
  EXPECT_EQ(Pass(), Lines{});
  EXPECT_EQ(Pass(), Lines{});
  EXPECT_EQ(state_.audio_tds.size(), 2u);
  // What happens from now on is said.
  stats_.weeks[kWeek][kBills].SetSlot(nfldata::kSlotFirstDowns, 8);
  EXPECT_EQ(Pass(), Lines{"firstdown buffalobills"});
}

// Each pass says at most one play here: the touchdown first, the field goal on the next pass, then
// nothing.
TEST_F(AnnouncerTest, EverythingIsNewWhenNothingIsTakenAsSaid) {
  AddPlay(kBills, nfldata::kPlayRushingTd, 5, 400, kPasser, 0, nfldata::kXpMade);
  AddPlay(kCowboys, nfldata::kPlayFieldGoal, 40, 700, kKicker);
  take_known_as_said_ = false;
  EXPECT_EQ(Pass(),
            Lines{"touchdown buffalobills 12345 5-yard rushingtd extrapoint 4567 kickisgood"});
  EXPECT_EQ(Pass(), Lines{"fieldgoal dallascowboys 4567 40-yards"});
  EXPECT_EQ(Pass(), Lines{});
}

// The twenty-second window is measured from the time last recorded, which follows each correction
// (400 to 415 to 430). The safety at 450 is exactly twenty seconds from 430, so it counts as a new
// play.
TEST_F(AnnouncerTest, ATimeCorrectionUnderTwentySecondsIsNotSaidAgain) {
  SayNothingFirst();
  ScoringPlay& play =
      AddPlay(kBills, nfldata::kPlayRushingTd, 5, 400, kPasser, 0, nfldata::kXpMade);
  EXPECT_EQ(Pass().size(), 1u);
  // Corrections add up beyond twenty seconds; each is under it.
  play.game_time = 415;
  EXPECT_EQ(Pass(), Lines{});
  play.game_time = 430;
  EXPECT_EQ(Pass(), Lines{});
  EXPECT_EQ(state_.audio_tds.back().game_time, 430);
  // A play twenty seconds away is another play.
  AddPlay(kBills, nfldata::kPlaySafety, 0, 450, kPasser);
  EXPECT_EQ(Pass(), Lines{"safety buffalobills 12345"});
}

// The field goal waits while the touchdown's conversion is still to come. Once the two-point rush
// is set it is said alone, the field goal follows on the next pass, and only the field goal adds
// an entry.
TEST_F(AnnouncerTest, APendingConversionHoldsLaterPlaysBackAndKeepsOneEntry) {
  SayNothingFirst();
  ScoringPlay& touchdown = AddPlay(kBills, nfldata::kPlayRushingTd, 2, 100, kPasser);
  AddPlay(kCowboys, nfldata::kPlayFieldGoal, 45, 200, kKicker);
  EXPECT_EQ(Pass(), Lines{"touchdown buffalobills 12345 2-yard rushingtd"});
  const size_t entries = state_.audio_tds.size();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Pass(), Lines{});
  // The list is not grown by the passes that waited.
  EXPECT_EQ(state_.audio_tds.size(), entries);
  touchdown.conversion = nfldata::kTwoPointRush;
  touchdown.conversion_player = kReceiver;
  EXPECT_EQ(Pass(), Lines{"2pointconversionrush 23456"});
  EXPECT_EQ(Pass(), Lines{"fieldgoal dallascowboys 4567 45-yards"});
  EXPECT_EQ(Pass(), Lines{});
  EXPECT_EQ(state_.audio_tds.size(), entries + 1);
}

// A passing touchdown with receiver 0 still says "passingtdto", with no name after it.
TEST_F(AnnouncerTest, NoOneIsSaidForIdZero) {
  SayNothingFirst();
  AddPlay(kBills, nfldata::kPlayPassingTd, 12, 300, kPasser, 0, nfldata::kXpMissed);
  EXPECT_EQ(Pass(), Lines{"touchdown buffalobills 12345 12-yard passingtdto extrapointfailed"});
}

// Only the scorer of the interception return is named; the passer given as its receiver is not.
TEST_F(AnnouncerTest, TheLoserOfAReturnIsNotSaid) {
  SayNothingFirst();
  AddPlay(kCowboys, nfldata::kPlayInterceptionReturnTd, 40, 300, kReceiver, kPasser,
          nfldata::kXpMade);
  EXPECT_EQ(Pass(), Lines{"touchdown dallascowboys 23456 40-yard interceptionreturntd extrapoint "
                          "4567 kickisgood"});
}

// The teams' points come from the points-scored slot, and 123 is spoken as "100 23".
TEST_F(AnnouncerTest, TwoPointPassAndNflScores) {
  SayNothingFirst();
  stats_.weeks[kWeek][kBills].SetSlot(nfldata::kSlotPointsScored, 8);
  stats_.weeks[kWeek][kCowboys].SetSlot(nfldata::kSlotPointsScored, 123);
  options_.announce_nfl_scores = true;
  ScoringPlay& play =
      AddPlay(kBills, nfldata::kPlayPassingTd, 9, 300, kPasser, kReceiver, nfldata::kTwoPointPass);
  play.conversion_player = kPasser;
  play.conversion_receiver = kReceiver;
  EXPECT_EQ(Pass(), Lines{"touchdown buffalobills 12345 9-yard passingtdto 23456 "
                          "2pointconversionpass 12345 to 23456 bills 8 cowboys 100 23"});
}

// A play that is not to be spoken is done with: it does not come back.
TEST_F(AnnouncerTest, APlayNotSpokenIsRecordedAsDone) {
  // With touchdowns off, the play is recorded with conversion_done set even though no conversion
  // has come in, so turning touchdowns back on does not bring it back.
  SayNothingFirst();
  options_.announce_tds = false;
  AddPlay(kBills, nfldata::kPlayRushingTd, 1, 300, kPasser);  // conversion still to come
  EXPECT_EQ(Pass(), Lines{});
  ASSERT_EQ(state_.audio_tds.size(), 2u);
  EXPECT_TRUE(state_.audio_tds.back().conversion_done);
  options_.announce_tds = true;
  EXPECT_EQ(Pass(), Lines{});
}

// Franchise 2's roster holds only the kicker. The Bills play has its conversion player cleared, so
// it has no player of mine; the Cowboys play counts through the kicker's extra point.
TEST_F(AnnouncerTest, OnlyMyFranchisesPlays) {
  SayNothingFirst();
  league_.rosters.resize(3);
  league_.rosters[2].entries.push_back(league::RosterEntry{kKicker});
  my_franchise_ = 2;
  options_.only_my_team = true;
  AddPlay(kBills, nfldata::kPlayRushingTd, 3, 300, kPasser, 0, nfldata::kXpMissed)
      .conversion_player = 0;
  ScoringPlay& mine = AddPlay(kCowboys, nfldata::kPlayRushingTd, 4, 400, kPasser);
  mine.conversion = nfldata::kXpMade;  // kicked by my kicker
  // The first play is not mine and does not count: the second is said in
  // the same pass.
  EXPECT_EQ(Pass(),
            Lines{"touchdown dallascowboys 12345 4-yard rushingtd extrapoint 4567 kickisgood"});
  EXPECT_EQ(Pass(), Lines{});
  // Without a franchise chosen nothing passes.
  my_franchise_ = 0;
  AddPlay(kCowboys, nfldata::kPlayFieldGoal, 33, 500, kKicker);
  EXPECT_EQ(Pass(), Lines{});
}

// The alarm word leads only the first line after an update and clears new_statistics_; the second
// line has none.
TEST_F(AnnouncerTest, TheAlarmLeadsTheFirstAnnouncementAfterAnUpdate) {
  SayNothingFirst();
  options_.sound_alarm = true;
  new_statistics_ = true;
  AddPlay(kBills, nfldata::kPlaySafety, 0, 300, kPasser);
  AddPlay(kCowboys, nfldata::kPlaySafety, 0, 400, kReceiver);
  EXPECT_EQ(Pass(), Lines{"alarm safety buffalobills 12345"});
  EXPECT_FALSE(new_statistics_);
  EXPECT_EQ(Pass(), Lines{"safety dallascowboys 23456"});
  // An alarm file that is missing sounds nothing.
  options_.alarm_file = "/no/such/alarm.wav";
  new_statistics_ = true;
  AddPlay(kBills, nfldata::kPlaySafety, 0, 500, kPasser);
  EXPECT_EQ(Pass(), Lines{"safety buffalobills 12345"});
}

// The first fantasy scores are only remembered. 27.5 is said as 27, since scores are spoken in
// whole points.
TEST_F(AnnouncerTest, WithSoundsOffNothingButTheFantasyScoreIsSaid) {
  SayNothingFirst();
  options_.enable_sounds = false;
  options_.announce_my_fantasy_score = true;
  AddPlay(kBills, nfldata::kPlaySafety, 0, 300, kPasser);
  fantasy_ = FantasyScore{20, 10};
  EXPECT_EQ(Pass(), Lines{});
  fantasy_ = FantasyScore{27.5, 10};
  EXPECT_EQ(Pass(), Lines{"winning 27 10"});
  // Statistics seen meanwhile are not said later.
  options_.enable_sounds = true;
  EXPECT_EQ(Pass(), Lines{});
}

// One fantasy case: the scores of the first pass, those of the second, and the lines the second
// pass should say.
struct FantasyCase {
  const char* name;
  FantasyScore before;
  FantasyScore now;
  std::vector<std::string> said;
};

class FantasyScoreTest : public AnnouncerTest, public testing::WithParamInterface<FantasyCase> {};

TEST_P(FantasyScoreTest, ComparesWithTheLastScoresSaid) {
  const FantasyCase& c = GetParam();
  options_.announce_my_fantasy_score = true;
  fantasy_ = c.before;
  EXPECT_EQ(Pass(), Lines{});  // the first scores are only remembered
  fantasy_ = c.now;
  EXPECT_EQ(Pass(), c.said);
  EXPECT_EQ(state_.last_my_score, c.now.my);
  EXPECT_EQ(state_.last_opp_score, c.now.opp);
}

// Scores are cut to whole points (62.9 is said as 62), and one over 100 is spoken as "100 23".
// Level scores after a tie get no word, and unchanged scores say nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Table, FantasyScoreTest,
    testing::Values(FantasyCase{"winning", {50, 40}, {60.5, 45}, {"winning 60 45"}},
                    FantasyCase{"lost_lead", {50, 40}, {55, 62.9}, {"lostlead 55 62"}},
                    FantasyCase{"pulled_ahead", {40, 50}, {55, 52}, {"pulledahead 55 52"}},
                    FantasyCase{"losing", {40, 50}, {45, 60}, {"losing 45 60"}},
                    FantasyCase{"level_after_a_tie", {40, 40}, {41, 41}, {"41 41"}},
                    FantasyCase{"hundreds", {90, 80}, {123.7, 99}, {"winning 100 23 99"}},
                    FantasyCase{"unchanged", {50, 40}, {50, 40}, {}}),
    testing_support::CaseName());

// Scores of 0 to 0 mean there is no matchup, so nothing is said and the last scores stay at 30 to
// 20; the next score is compared with those.
TEST_F(AnnouncerTest, NoMatchupIsNotAScoreToRemember) {
  options_.announce_my_fantasy_score = true;
  fantasy_ = FantasyScore{30, 20};
  EXPECT_EQ(Pass(), Lines{});
  fantasy_ = FantasyScore{0, 0};
  EXPECT_EQ(Pass(), Lines{});
  EXPECT_EQ(state_.last_my_score, 30);
  fantasy_ = FantasyScore{35, 20};
  EXPECT_EQ(Pass(), Lines{"winning 35 20"});
}

// ForgetPlay needs the week, the team and the exact game time, and returns how many plays it
// forgot. The forgotten safety is said again on the next pass, led by the alarm because new
// statistics have come in.
TEST_F(AnnouncerTest, ForgettingAPlayHasItSaidAgainWithTheAlarm) {
  SayNothingFirst();
  options_.sound_alarm = true;
  AddPlay(kBills, nfldata::kPlaySafety, 0, 300, kPasser);
  EXPECT_EQ(Pass(), Lines{"safety buffalobills 12345"});
  EXPECT_EQ(ForgetPlay(state_, kWeek, kBills, 299), 0);  // times must be equal
  EXPECT_EQ(ForgetPlay(state_, kWeek, kBills, 300), 1);
  new_statistics_ = true;
  EXPECT_EQ(Pass(), Lines{"alarm safety buffalobills 12345"});
}

// ClearAnnouncedPlays empties the played list but keeps each player's counted statistics;
// ClearAnnouncementLists clears those as well.
TEST_F(AnnouncerTest, AWeekChangeForgetsThePlaysOnly) {
  SayNothingFirst();
  state_.StatsOf(kPasser).values[kIntercepted] = 2;
  ClearAnnouncedPlays(state_);
  EXPECT_TRUE(state_.audio_tds.empty());
  EXPECT_EQ(state_.StatsOf(kPasser).values[kIntercepted], 2);
  ClearAnnouncementLists(state_);
  EXPECT_TRUE(state_.audio_stats.empty());
  EXPECT_EQ(state_.StatsOf(kPasser).values[kIntercepted], 0);
}

}  // namespace
}  // namespace scrimlet::announce
