// Announcements in the program: passes queued and played one clip after
// another through the sound player, clips fetched from the clip server
// once, and the live cycle around them.

#include <gtest/gtest.h>

#include <set>

#include "app/live_cycle.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/touchdowns_page.h"
#include "base/files.h"
#include "base/text.h"
#include "platform/wav.h"
#include "support/case_name.h"
#include "support/program_fixture.h"

namespace scrimlet::app {
namespace {

using nfldata::ScoringPlay;

constexpr int kWeek = 2;
constexpr int kBills = 1;
constexpr int kCowboys = 16;
constexpr int kPasser = 12345;
constexpr int kReceiver = 23456;
constexpr int kKicker = 4567;

// A clip as the server sends it: a tenth of a second of silence.
std::string ClipBytes() {
  platform::WavSound sound;
  sound.sample_rate = 22050;
  sound.byte_rate = 44100;
  sound.block_align = 2;
  sound.bits_per_sample = 16;
  sound.data.assign(4410, '\0');
  return platform::WavFileBytes(sound);
}

// The clip server: every word is a clip, except those made missing or
// too small.
class ClipServer : public platform::FakeHttpClient {
 public:
  base::Status GetToFile(const std::string& url, const std::string& path) override {
    const size_t at = url.find("/sounds/");
    if (at == std::string::npos) return FakeHttpClient::GetToFile(url, path);
    requests.push_back(url.substr(at));
    const std::string file = url.substr(url.rfind('/') + 1);
    const std::string word = file.substr(0, file.size() - 4);
    if (missing.count(word)) return base::Status::Error("404 Not Found");
    if (run_timer_seen != nullptr) run_timer_during_fetch.push_back(*run_timer_seen);
    return base::WriteFileAtomically(path, too_small.count(word) ? "Not Found" : ClipBytes());
  }

  std::set<std::string> missing;
  std::set<std::string> too_small;
  std::vector<std::string> requests;  // "/sounds/<voice>/<file>"
  const bool* run_timer_seen = nullptr;
  std::vector<bool> run_timer_during_fetch;
};

// The table's steps change the fixture, so its helpers are public.
class AnnouncementsTest : public ::testing::Test {
 public:
  AnnouncementsTest()
      : platform_{clips_,   f_.chat_http, f_.sound, f_.prompts, f_.status,
                  f_.clock, f_.random,    f_.zip,   f_.busy},
        live_(f_.program, platform_) {
    Program& p = f_.program;
    p.selected_week = kWeek;
    p.stats.loaded_season = p.season;  // nothing to load from disk
    nfldata::ClearWeekLines(p.stats, kWeek);
    Lines()[kBills].opponent = kCowboys;
    Lines()[kCowboys].opponent = kBills;
    p.stats.plays.reserve(64);  // the tests keep references to plays
    // An earlier play, so the first pass takes something as said.
    Play(kCowboys, nfldata::kPlayFieldGoal, 30, 60, 9901);
  }

  nfldata::StatArray& Lines() { return f_.program.stats.weeks[kWeek]; }

  ScoringPlay& Play(int team, int type, int length, int game_time, int scorer, int receiver = 0,
                    int conversion = nfldata::kNoConversion) {
    ScoringPlay& play = f_.program.stats.plays.emplace_back();
    play.team = static_cast<uint8_t>(team);
    play.week = kWeek;
    play.play_type = static_cast<uint8_t>(type);
    play.length = static_cast<int16_t>(length);
    play.game_time = static_cast<int16_t>(game_time);
    play.scorer = static_cast<int16_t>(scorer);
    play.receiver = static_cast<int16_t>(receiver);
    play.conversion = static_cast<uint8_t>(conversion);
    play.conversion_player = kKicker;
    return play;
  }

  // A player's line with one of the followed statistics.
  void PlayerStat(int id, int team, int slot, int value) {
    int line = nfldata::FindStatLine(f_.program.stats, id, kWeek, true);
    Lines()[line].team = static_cast<uint8_t>(team);
    Lines()[line].opponent = static_cast<uint8_t>(team == kBills ? kCowboys : kBills);
    Lines()[line].SetSlot(slot, value);
  }

  // A game of the week, for the Touchdowns page.
  void Game(int home, int away) {
    auto& games = f_.program.nfl.week_games;
    games[static_cast<size_t>(home)].team = static_cast<uint8_t>(home);
    games[static_cast<size_t>(home)].home = 1;
    games[static_cast<size_t>(home)].opponent = static_cast<uint8_t>(away);
    games[static_cast<size_t>(away)].team = static_cast<uint8_t>(away);
    games[static_cast<size_t>(away)].opponent = static_cast<uint8_t>(home);
  }

  bool HasSpeaker(int row) const {
    return base::EndsWith(f_.program.screen.touchdowns.grid.Text(views::kTdPlayersColumn, row),
                          views::kSpeakerMark);
  }

  // The team's game: under way, the ball at its opponent's `yard_line`.
  void Drive(int team, bool has_ball, int yard_line) {
    nfldata::TeamGameState& state = f_.program.stats.game_states[static_cast<size_t>(team)];
    state.week = kWeek;
    state.period = 2;
    state.possession = has_ball ? 1 : 0;
    state.yard_line = static_cast<uint8_t>(yard_line);
    state.field_side = static_cast<uint8_t>(team == kBills ? kCowboys : kBills);
  }

  // One pass, played out; the words of the clips played, blank-separated.
  std::string Pass() {
    const size_t before = f_.sound.played.size();
    AnnouncePlays(f_.program, platform_);
    std::string words;
    for (size_t i = before; i < f_.sound.played.size(); ++i) {
      std::string file = f_.sound.played[i].substr(f_.sound.played[i].rfind('/') + 1);
      if (!words.empty()) words += ' ';
      words += file.substr(0, file.size() - 4);
    }
    return words;
  }

  size_t PackageDownloads() const {
    size_t n = 0;
    for (const auto& r : clips_.FakeHttpClient::requests()) {
      if (r.url.find(".zip") != std::string::npos) ++n;
    }
    return n;
  }

  testing_support::ProgramFixture f_;
  ClipServer clips_;
  platform::Platform platform_;
  LiveCycle live_;
};

// What the passes say, step by step: each step changes the week, then a
// pass runs and its clips play.
struct Step {
  std::function<void(AnnouncementsTest&)> change;
  std::string said;
};

struct WordsCase {
  const char* name;
  std::function<void(Options&)> options;
  std::vector<Step> steps;
};

class AnnouncedWordsTest : public AnnouncementsTest,
                           public testing::WithParamInterface<WordsCase> {};

TEST_P(AnnouncedWordsTest, PlaysTheWordsInOrder) {
  const WordsCase& c = GetParam();
  if (c.options) c.options(f_.program.options);
  EXPECT_EQ(Pass(), "");  // everything known at the start is taken as said
  for (size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    if (c.steps[i].change) c.steps[i].change(*this);
    EXPECT_EQ(Pass(), c.steps[i].said);
  }
}

void Alarmed(Options& o) { o.sound_alarm = true; }

INSTANTIATE_TEST_SUITE_P(
    Table, AnnouncedWordsTest,
    testing::Values(
        WordsCase{"touchdown_then_its_extra_point",
                  Alarmed,
                  {{[](AnnouncementsTest& fx) {
                      fx.f_.program.live.new_statistics = true;
                      fx.Play(kBills, nfldata::kPlayPassingTd, 23, 700, kPasser, kReceiver);
                    },
                    "alarm touchdown buffalobills 12345 23-yard passingtdto 23456"},
                   // The next update brings the kick: no second alarm, no
                   // second touchdown.
                   {[](AnnouncementsTest& fx) {
                      fx.f_.program.live.new_statistics = true;
                      fx.f_.program.stats.plays.back().conversion = nfldata::kXpMade;
                    },
                    "extrapoint 4567 kickisgood"},
                   {nullptr, ""}}},
        WordsCase{"field_goals_made_and_missed",
                  nullptr,
                  {{[](AnnouncementsTest& fx) {
                      fx.Play(kBills, nfldata::kPlayFieldGoal, 45, 700, kKicker);
                    },
                    "fieldgoal buffalobills 4567 45-yards"},
                   {[](AnnouncementsTest& fx) {
                      fx.Play(kBills, nfldata::kPlayFieldGoal, -38, 900, kKicker);
                    },
                    "missedfieldgoal buffalobills 4567 38-yards"}}},
        WordsCase{
            "red_zone_once_a_visit",
            [](Options& o) { o.announce_red_zone = true; },
            {{[](AnnouncementsTest& fx) { fx.Drive(kBills, true, 18); }, "buffalobills redzone"},
             {[](AnnouncementsTest& fx) { fx.Drive(kBills, true, 4); }, ""},
             {[](AnnouncementsTest& fx) { fx.Drive(kBills, true, 35); }, ""},
             {[](AnnouncementsTest& fx) { fx.Drive(kBills, true, 12); }, "buffalobills redzone"},
             // Losing the ball ends the visit too.
             {[](AnnouncementsTest& fx) { fx.Drive(kBills, false, 12); }, ""},
             {[](AnnouncementsTest& fx) { fx.Drive(kBills, true, 12); }, "buffalobills redzone"}}},
        WordsCase{"turnovers_and_sacks",
                  [](Options& o) { o.announce_turnovers = true; },
                  {{[](AnnouncementsTest& fx) {
                      fx.PlayerStat(kPasser, kBills, nfldata::kSlotInterceptionsThrown, 1);
                    },
                    "turnover 12345 interceptedbythe dallascowboys"},
                   {[](AnnouncementsTest& fx) {
                      fx.PlayerStat(kPasser, kBills, nfldata::kSlotTimesSacked, 1);
                    },
                    "sack 12345 wassackedbythe dallascowboys"},
                   {[](AnnouncementsTest& fx) {
                      fx.PlayerStat(kReceiver, kCowboys, nfldata::kSlotFumblesLost, 1);
                    },
                    "turnover 23456 lostafumbletothe buffalobills"},
                   {nullptr, ""}}},
        WordsCase{
            "first_downs_and_punts",
            [](Options& o) {
              o.announce_first_downs = true;
              o.announce_fourth_downs = true;
            },
            {{[](AnnouncementsTest& fx) {
                fx.Lines()[kBills].SetSlot(nfldata::kSlotFirstDowns, 1);
              },
              "firstdown buffalobills"},
             {[](AnnouncementsTest& fx) { fx.PlayerStat(kKicker, kBills, nfldata::kSlotPunts, 1); },
              "fourthdown buffalobills puntedtothe cowboys"}}},
        // One announcement a pass: the second waits for the next.
        WordsCase{"one_announcement_a_pass",
                  [](Options& o) { o.announce_turnovers = true; },
                  {{[](AnnouncementsTest& fx) {
                      fx.PlayerStat(kPasser, kBills, nfldata::kSlotInterceptionsThrown, 1);
                      fx.Play(kCowboys, nfldata::kPlaySafety, 0, 800, kReceiver);
                    },
                    "turnover 12345 interceptedbythe dallascowboys"},
                   {nullptr, "safety dallascowboys 23456"}}},
        WordsCase{
            "a_time_correction_is_the_same_play",
            nullptr,
            {{[](AnnouncementsTest& fx) { fx.Play(kBills, nfldata::kPlaySafety, 0, 700, kPasser); },
              "safety buffalobills 12345"},
             {[](AnnouncementsTest& fx) { fx.f_.program.stats.plays.back().game_time = 688; },
              ""}}}),
    testing_support::CaseName());

TEST_F(AnnouncementsTest, TheRedZoneWaitComesFirst) {
  f_.program.options.announce_red_zone = true;
  Pass();
  Drive(kBills, true, 18);
  Drive(kCowboys, true, 9);
  EXPECT_EQ(Pass(), "buffalobills redzone dallascowboys redzone");
  EXPECT_EQ(f_.sound.silences, std::vector<int>{1000});
}

TEST_F(AnnouncementsTest, AClipIsFetchedOnceThenReadFromDisk) {
  f_.program.options.voice = 1;  // alto
  Pass();
  Play(kBills, nfldata::kPlaySafety, 0, 700, kPasser);
  clips_.run_timer_seen = &f_.program.options.run_timer;
  f_.program.options.run_timer = true;
  EXPECT_EQ(Pass(), "safety buffalobills 12345");
  EXPECT_EQ(clips_.requests,
            (std::vector<std::string>{"/sounds/alto/safety.wav", "/sounds/alto/buffalobills.wav",
                                      "/sounds/alto/12345.wav"}));
  // The live cycle waits while a clip is fetched, and goes on after.
  EXPECT_EQ(clips_.run_timer_during_fetch, (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(f_.program.options.run_timer);
  EXPECT_EQ(f_.status.panels[platform::kStatusPanel], "Fetching: <b>12345.wav</b>");
  EXPECT_TRUE(base::FileExists(f_.program.folders.VoiceFolder("alto") + "/12345.wav"));

  clips_.requests.clear();
  Play(kBills, nfldata::kPlaySafety, 0, 900, kPasser);
  EXPECT_EQ(Pass(), "safety buffalobills 12345");
  EXPECT_TRUE(clips_.requests.empty());
}

TEST_F(AnnouncementsTest, AMissingClipLeavesItsWordSilentAndThePassGoesOn) {
  Pass();
  clips_.missing = {"12345"};
  clips_.too_small = {"23456"};
  Play(kBills, nfldata::kPlayPassingTd, 8, 700, kPasser, kReceiver, nfldata::kXpMade);
  EXPECT_EQ(Pass(), "touchdown buffalobills 8-yard passingtdto extrapoint 4567 kickisgood");
  // A failed request pauses the words; an error page is deleted, not kept.
  EXPECT_EQ(f_.sound.silences, std::vector<int>{2000});
  EXPECT_FALSE(base::FileExists(f_.program.folders.VoiceFolder("tenor") + "/23456.wav"));
  // Both are asked for again the next time they are needed.
  clips_.requests.clear();
  clips_.missing.clear();
  clips_.too_small.clear();
  Play(kBills, nfldata::kPlayPassingTd, 8, 1700, kPasser, kReceiver, nfldata::kXpMade);
  EXPECT_EQ(Pass(),
            "touchdown buffalobills 12345 8-yard passingtdto 23456 extrapoint 4567 kickisgood");
  EXPECT_EQ(clips_.requests,
            (std::vector<std::string>{"/sounds/tenor/12345.wav", "/sounds/tenor/23456.wav"}));
}

// In the window a missing clip comes beside it: the words wait for it,
// and the live cycle is not paused meanwhile.
TEST_F(AnnouncementsTest, WithTransfersAMissingClipIsFetchedBesideTheWindow) {
  platform::ManualTransfers transfers(clips_);
  platform::Platform beside{clips_,   f_.chat_http, f_.sound, f_.prompts, f_.status,
                            f_.clock, f_.random,    f_.zip,   f_.busy,    &transfers};
  Pass();
  Play(kBills, nfldata::kPlaySafety, 0, 700, kPasser);
  clips_.run_timer_seen = &f_.program.options.run_timer;
  f_.program.options.run_timer = true;
  AnnouncePlays(f_.program, beside);
  EXPECT_TRUE(f_.sound.played.empty());
  EXPECT_TRUE(AnnouncementsPlaying(f_.program));
  for (int clip = 0; clip < 3; ++clip) {
    ASSERT_EQ(transfers.Pending(), 1u);
    transfers.CompleteNext();
  }
  ASSERT_EQ(f_.sound.played.size(), 3u);
  EXPECT_FALSE(AnnouncementsPlaying(f_.program));
  EXPECT_EQ(clips_.run_timer_during_fetch, (std::vector<bool>{true, true, true}));

  // Stopped while a clip comes: it is kept for later, and not played.
  Play(kBills, nfldata::kPlaySafety, 0, 900, kPasser);
  f_.program.options.voice = 1;  // alto: its clips are all missing
  AnnouncePlays(f_.program, beside);
  ASSERT_EQ(transfers.Pending(), 1u);
  StopAnnouncements(f_.program, beside);
  transfers.CompleteNext();
  EXPECT_EQ(f_.sound.played.size(), 3u);
  EXPECT_TRUE(base::FileExists(f_.program.folders.VoiceFolder("alto") + "/safety.wav"));
}

// Words reach file names: nothing but letters, digits and "-" may.
TEST_F(AnnouncementsTest, AHostileWordCannotLeaveTheVoiceFolder) {
  const std::string folder = f_.program.folders.VoiceFolder("tenor");
  EXPECT_EQ(ClipOfWord(f_.program, platform_, "../../../scrimlet.ini"),
            folder + "/scrimletini.wav");
  EXPECT_EQ(clips_.requests, std::vector<std::string>{"/sounds/tenor/scrimletini.wav"});
  clips_.requests.clear();
  EXPECT_EQ(ClipOfWord(f_.program, platform_, "/../.."), "");
  EXPECT_EQ(ClipOfWord(f_.program, platform_, "(none)"), "");
  EXPECT_TRUE(clips_.requests.empty());
  EXPECT_FALSE(base::FileExists(f_.program.folders.home + "/scrimlet.ini.wav"));
}

TEST_F(AnnouncementsTest, AnAlarmFileLeadsTheWords) {
  const std::string alarm = f_.home.path() + "/bell.wav";
  ASSERT_TRUE(base::WriteFileAtomically(alarm, ClipBytes()).ok());
  f_.program.options.sound_alarm = true;
  f_.program.options.alarm_file = alarm;
  Pass();
  f_.program.live.new_statistics = true;
  Play(kBills, nfldata::kPlaySafety, 0, 700, kPasser);
  EXPECT_EQ(Pass(), "bell safety buffalobills 12345");
  EXPECT_FALSE(f_.program.live.new_statistics);
}

// The window stays responsive: a pass returns while its first clip plays,
// and the others follow as each one ends.
TEST_F(AnnouncementsTest, APassQueuesItsWordsAndReturnsAtOnce) {
  Pass();
  f_.sound.hold = true;
  Play(kBills, nfldata::kPlaySafety, 0, 700, kPasser);
  AnnouncePlays(f_.program, platform_);
  EXPECT_EQ(f_.sound.played.size(), 1u);
  EXPECT_TRUE(AnnouncementsPlaying(f_.program));
  EXPECT_TRUE(f_.sound.FinishSound());
  EXPECT_TRUE(f_.sound.FinishSound());
  EXPECT_EQ(f_.sound.played.size(), 3u);
  EXPECT_TRUE(f_.sound.FinishSound());
  EXPECT_FALSE(AnnouncementsPlaying(f_.program));
  EXPECT_FALSE(f_.sound.FinishSound());
}

TEST_F(AnnouncementsTest, ClosingTheProgramStopsTheWords) {
  Pass();
  f_.sound.hold = true;
  Play(kBills, nfldata::kPlaySafety, 0, 700, kPasser);
  AnnouncePlays(f_.program, platform_);
  f_.program.last_database_check = base::ToUnixSeconds(f_.clock.Now());  // no check now
  ShutDown(f_.program, platform_);
  EXPECT_FALSE(AnnouncementsPlaying(f_.program));
  EXPECT_FALSE(f_.sound.sounding());
  EXPECT_EQ(f_.sound.played.size(), 1u);
}

class LiveAnnouncementsTest : public AnnouncementsTest {
 protected:
  LiveAnnouncementsTest() {
    f_.clock.Set(base::EncodeDateTime(2025, 9, 14, 13, 30));  // Sunday of week 2
    f_.program.options.run_timer = true;
    f_.program.screen.active_page = kOptionsPage;
    ResetMirrors(f_.program);
    Pass();
    f_.sound.hold = true;
    // Something to say at the next pass: six words.
    Play(kBills, nfldata::kPlayRushingTd, 4, 700, kPasser, 0, nfldata::kXpMissed);
  }
};

TEST_F(LiveAnnouncementsTest, NoPassStartsWhileTheWordsPlay) {
  f_.program.live.countdown = 11;
  live_.Tick();  // 10: a pass starts
  ASSERT_TRUE(AnnouncementsPlaying(f_.program));
  ASSERT_EQ(f_.sound.played.size(), 1u);
  Play(kCowboys, nfldata::kPlaySafety, 0, 800, kReceiver);
  for (int i = 0; i < 5; ++i) live_.Tick();  // 5: no second pass
  EXPECT_EQ(f_.program.live.countdown, 5);
  EXPECT_EQ(f_.sound.played.size(), 1u);
  while (f_.sound.FinishSound()) {
  }
  EXPECT_EQ(f_.sound.played.size(), 6u);
  EXPECT_FALSE(AnnouncementsPlaying(f_.program));
  for (int i = 0; i < 5; ++i) live_.Tick();  // 0: the update
  EXPECT_EQ(PackageDownloads(), 1u);
  // The next pass says the next play.
  f_.program.live.countdown = 6;
  f_.sound.hold = false;
  live_.Tick();
  EXPECT_EQ(f_.sound.played.size(), 9u);
}

// An update that falls due while words play is not skipped: it runs as
// soon as the last word has played.
TEST_F(LiveAnnouncementsTest, AnUpdateDueWhileWordsPlayRunsWhenTheyEnd) {
  f_.program.live.countdown = 6;
  live_.Tick();  // 5: a pass starts
  ASSERT_TRUE(AnnouncementsPlaying(f_.program));
  for (int i = 0; i < 5; ++i) live_.Tick();  // 0: the update falls due
  // The status bar says the update waits, not a count below zero.
  EXPECT_EQ(f_.status.PanelText(platform::kStatusPanel), "Next Update: <b>after announcements</b>");
  for (int i = 0; i < 15; ++i) live_.Tick();  // down to -15
  EXPECT_EQ(f_.program.live.countdown, -15);
  EXPECT_EQ(f_.status.PanelText(platform::kStatusPanel), "Next Update: <b>after announcements</b>");
  EXPECT_EQ(PackageDownloads(), 0u);
  EXPECT_TRUE(f_.program.live.update_due);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(f_.sound.FinishSound());
  EXPECT_EQ(PackageDownloads(), 0u);
  EXPECT_TRUE(f_.sound.FinishSound());  // the last word
  EXPECT_EQ(PackageDownloads(), 1u);
  EXPECT_FALSE(f_.program.live.update_due);
  EXPECT_GE(f_.program.live.countdown, 30);
  EXPECT_LE(f_.program.live.countdown, 36);
  EXPECT_TRUE(f_.program.live.new_statistics);
}

TEST_F(LiveAnnouncementsTest, ADueUpdateWaitsForRunTimer) {
  f_.program.live.countdown = 6;
  live_.Tick();
  for (int i = 0; i < 5; ++i) live_.Tick();  // 0: due
  live_.SetRunTimer(false);
  while (f_.sound.FinishSound()) {
  }
  EXPECT_EQ(PackageDownloads(), 0u);
  live_.SetRunTimer(true);
  live_.Tick();
  EXPECT_EQ(PackageDownloads(), 1u);
}

// The owner's matchup, scored afresh at each pass from the statistics:
// franchise 1 (the owner's, at home) against franchise 2, each starting
// one quarterback worth a point per 5 passing yards.
class FantasyScoreAnnouncementsTest : public AnnouncementsTest {
 public:
  static constexpr int kMyQb = 1001;
  static constexpr int kTheirQb = 1002;

  FantasyScoreAnnouncementsTest() {
    Program& p = f_.program;
    p.options.announce_my_fantasy_score = true;
    p.options.enable_sounds = false;  // the score is said all the same
    league::League& league = p.session.league;
    league.settings.league_loaded = true;
    league::SetFranchiseCount(league, 2);
    league.settings.franchise_count = 2;
    league.settings.my_franchise = 1;
    league.settings.lineup_rules[nfldata::kQuarterback].limited = true;
    league.rules_text = {"QB", "PY 0-999 1/5"};
    ParseScoringRules(p);
    league::FantasyGame& game = league.games[league.games.Find(kWeek, 1, true)];
    game.away_franchise = 2;
    game.home_franchise = 1;
    league.rosters.resize(3);
    Starter(1, kMyQb, kBills);
    Starter(2, kTheirQb, kCowboys);
  }

  void Starter(int franchise, int id, int team) {
    nfldata::ProPlayer& qb = f_.program.nfl.players[id];
    qb.id = static_cast<int16_t>(id);
    qb.position = qb.scoring_position = qb.lineup_position = nfldata::kQuarterback;
    qb.nfl_team = static_cast<uint8_t>(team);
    league::RosterEntry entry;
    entry.player_id = id;
    entry.lineup_status = league::kStarter;
    f_.program.session.league.rosters[static_cast<size_t>(franchise)].entries.push_back(entry);
  }

  // New statistics: both quarterbacks' yards, the week's points dropped
  // as after an update.
  void Yards(int mine, int theirs) {
    PlayerStat(kMyQb, kBills, nfldata::kSlotPassingYards, mine);
    PlayerStat(kTheirQb, kCowboys, nfldata::kSlotPassingYards, theirs);
    DropWeekScores(f_.program, f_.program.season, kWeek);
  }
};

TEST_F(FantasyScoreAnnouncementsTest, ComparesTheOwnersSideWithTheLastScoresSaid) {
  Yards(50, 100);  // 10 against 20: the first scores are only remembered
  EXPECT_EQ(Pass(), "");
  Yards(115, 100);  // 23 against 20
  EXPECT_EQ(Pass(), "pulledahead 23 20");
  EXPECT_EQ(Pass(), "");  // unchanged
  Yards(615, 105);        // 123 against 21
  EXPECT_EQ(Pass(), "winning 100 23 21");
  Yards(615, 620);  // 123 against 124
  EXPECT_EQ(Pass(), "lostlead 100 23 100 24");
  Yards(615, 640);
  EXPECT_EQ(Pass(), "losing 100 23 100 28");
}

TEST_F(AnnouncementsTest, TheTouchdownsPageMarksAndForgetsPlays) {
  f_.program.options.sound_alarm = true;
  Game(kBills, kCowboys);
  Pass();  // the earlier play is handled
  Play(kBills, nfldata::kPlaySafety, 0, 700, kPasser);
  BuildPageContent(f_.program, platform_, kTouchdownsPage);
  ASSERT_EQ(f_.program.screen.touchdowns.grid.RowCount(), 3);
  EXPECT_FALSE(HasSpeaker(1));
  EXPECT_TRUE(HasSpeaker(2));

  EXPECT_EQ(Pass(), "safety buffalobills 12345");
  BuildPageContent(f_.program, platform_, kTouchdownsPage);
  EXPECT_FALSE(HasSpeaker(2));

  // A double click: the speaker comes back and the play is said again,
  // with the alarm.
  TouchdownsDoubleClick(f_.program, platform_, CellRef{2, views::kTdTypeColumn});
  EXPECT_TRUE(HasSpeaker(2));
  EXPECT_FALSE(HasSpeaker(1));
  f_.program.live.new_statistics = true;
  EXPECT_EQ(Pass(), "alarm safety buffalobills 12345");
  EXPECT_EQ(Pass(), "");
}

// Week 5 as a past week's package brings it: every game final.
void FinalWeek(nfldata::SeasonStats& stats, int week) {
  nfldata::ClearWeekLines(stats, week);
  nfldata::StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  lines[kBills].opponent = kCowboys;
  lines[kCowboys].opponent = kBills;
  lines[kBills].game_status = lines[kCowboys].game_status = nfldata::kGameFinal;
  lines.set_status(2);
}

TEST_F(AnnouncementsTest, APastWeekIsNotReadOutUnlessAPlayIsAskedFor) {
  constexpr int kPastWeek = 5;
  f_.program.options.announce_turnovers = true;
  f_.program.options.announce_first_downs = true;
  EXPECT_EQ(Pass(), "");  // week 2, followed live
  PlayerStat(kPasser, kBills, nfldata::kSlotInterceptionsThrown, 1);
  EXPECT_EQ(Pass(), "turnover 12345 interceptedbythe dallascowboys");

  // The owner picks week 5; a pass runs before its statistics come.
  live_.ChangeWeek(kPastWeek - 1);
  EXPECT_EQ(Pass(), "");
  FinalWeek(f_.program.stats, kPastWeek);
  for (int t = 100; t <= 1000; t += 300) {
    Play(kBills, nfldata::kPlayRushingTd, 3, t, kPasser, 0, nfldata::kXpMade).week = kPastWeek;
  }
  const int line = nfldata::FindStatLine(f_.program.stats, kPasser, kPastWeek, true);
  f_.program.stats.weeks[kPastWeek][line].SetSlot(nfldata::kSlotInterceptionsThrown, 2);
  f_.program.stats.weeks[kPastWeek][kBills].SetSlot(nfldata::kSlotFirstDowns, 20);
  for (int pass = 0; pass < 6; ++pass) EXPECT_EQ(Pass(), "") << pass;

  // A double click asks for one of them.
  Game(kBills, kCowboys);
  BuildPageContent(f_.program, platform_, kTouchdownsPage);
  ASSERT_EQ(f_.program.screen.touchdowns.grid.RowCount(), 5);
  EXPECT_FALSE(HasSpeaker(2));
  TouchdownsDoubleClick(f_.program, platform_, CellRef{2, views::kTdTypeColumn});
  EXPECT_EQ(Pass(), "touchdown buffalobills 12345 3-yard rushingtd extrapoint 4567 kickisgood");
  EXPECT_EQ(Pass(), "");
}

TEST_F(AnnouncementsTest, TheScoreThatEndsTheWeekIsStillSaid) {
  EXPECT_EQ(Pass(), "");  // week 2 live
  // The last package: a safety ends the last game, and the week is over.
  Play(kBills, nfldata::kPlaySafety, 0, 3590, kPasser);
  Lines()[kBills].game_status = Lines()[kCowboys].game_status = nfldata::kGameFinal;
  Lines().set_status(2);
  ASSERT_FALSE(nfldata::WeekIsLive(f_.program.stats, kWeek));
  EXPECT_EQ(Pass(), "safety buffalobills 12345");
}

TEST_F(AnnouncementsTest, ACorrectedTimeStillShowsThePlayHandled) {
  Game(kBills, kCowboys);
  Pass();
  f_.program.stats.plays.front().game_time = 75;
  BuildPageContent(f_.program, platform_, kTouchdownsPage);
  EXPECT_FALSE(HasSpeaker(1));
  f_.program.stats.plays.front().game_time = 90;  // 30 s from the first time
  BuildPageContent(f_.program, platform_, kTouchdownsPage);
  EXPECT_FALSE(HasSpeaker(1));
}

TEST_F(AnnouncementsTest, AGameWithoutPlaysChosenSaysSoAndShowsAll) {
  Game(kBills, kCowboys);
  Game(3, 5);
  Play(kBills, nfldata::kPlaySafety, 0, 700, kPasser);
  f_.program.screen.game_selector.items = {"All Games", "Sun 1:00p", "DAL@BUF", "NYJ@MIA"};
  BuildPageContent(f_.program, platform_, kTouchdownsPage);
  EXPECT_TRUE(f_.prompts.infos.empty());
  EXPECT_EQ(f_.program.screen.touchdowns.grid.RowCount(), 3);
  TouchdownsSelectorClick(f_.program, platform_, 0);  // every game
  TouchdownsSelectorClick(f_.program, platform_, 2);  // all but the one with plays
  ASSERT_EQ(f_.prompts.infos.size(), 1u);
  EXPECT_EQ(f_.prompts.infos[0], "There aren't any TDs to display, so ALL games will be selected.");
  EXPECT_EQ(f_.program.screen.touchdowns.selected, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f_.program.screen.touchdowns.grid.RowCount(), 3);
}

}  // namespace
}  // namespace scrimlet::app
