// The announce command on a small week saved as the season file, with
// clips served by the fake clip server.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/busy.h"
#include "base/files.h"
#include "cli/output.h"
#include "cli/run_cli.h"
#include "nfldata/stats_file.h"
#include "platform/wav.h"
#include "support/program_fixture.h"

namespace scrimlet::cli {
namespace {

// Week and team numbers used as indexes into the season's weekly lines; the Bills and the Cowboys
// play each other.
constexpr int kWeek = 1;
constexpr int kBills = 1;
constexpr int kCowboys = 16;

// A clip of `milliseconds` of 8 kHz 16-bit sound: 16 bytes a millisecond,
// so that even the shortest is above the size of an error page.
platform::WavSound Clip(int milliseconds, char sample) {
  platform::WavSound sound;
  sound.sample_rate = 8000;
  sound.byte_rate = 16000;
  sound.block_align = 2;
  sound.bits_per_sample = 16;
  sound.data.assign(static_cast<size_t>(16 * milliseconds), sample);
  return sound;
}

class AnnounceCommandTest : public testing::Test {
 protected:
  // Saves a one-game week as the season file and registers a clip reply for every word the
  // announcer can say in that week, in both voices.
  void SetUp() override {
    nfldata::SeasonStats stats;
    nfldata::ClearWeekLines(stats, kWeek);
    stats.weeks[kWeek][kBills].opponent = kCowboys;
    stats.weeks[kWeek][kCowboys].opponent = kBills;
    // The field goal is added first but at game time 800, after the Bills touchdown at 300; the
    // announced order puts the touchdown first.
    AddPlay(stats, kCowboys, nfldata::kPlayFieldGoal, 41, 800, 4567, nfldata::kNoConversion);
    AddPlay(stats, kBills, nfldata::kPlayRushingTd, 2, 300, 12345, nfldata::kXpMade);
    nfldata::PackageContext context;
    context.resource_folder = fixture_.program.folders.resource;
    base::BusyCounter busy;
    ASSERT_TRUE(nfldata::SaveStatsFile(stats, context, 2025, true, 0, busy).ok());

    // Every word a clip of its own length and sound.
    const std::map<std::string, int> lengths = {
        {"touchdown", 300}, {"buffalobills", 400},  {"12345", 250},   {"2-yard", 200},
        {"rushingtd", 350}, {"extrapoint", 300},    {"4567", 250},    {"kickisgood", 300},
        {"fieldgoal", 300}, {"dallascowboys", 450}, {"41-yards", 200}};
    // Each word gets its own sample byte, so clips in the wrong order show up as different data.
    // Both voices of a word share the byte because it advances only after the inner loop.
    char sample = 1;
    for (const auto& [word, ms] : lengths) {
      for (const char* voice : {"tenor", "alto"}) {
        fixture_.http.SetReply("http://srv:1/sounds/" + std::string(voice) + "/" + word + ".wav",
                               platform::WavFileBytes(Clip(ms, sample)));
      }
      clips_[word] = Clip(ms, sample++);
    }
  }

  // Scorer yards are set to the play length, and every conversion credits player 4567, which is
  // why 4567 is said after extrapoint.
  static void AddPlay(nfldata::SeasonStats& stats, int team, int type, int length, int time,
                      int scorer, int conversion) {
    nfldata::ScoringPlay& play = stats.plays.emplace_back();
    play.team = static_cast<uint8_t>(team);
    play.week = kWeek;
    play.play_type = static_cast<uint8_t>(type);
    play.length = static_cast<int16_t>(length);
    play.scorer_yards = static_cast<int16_t>(length);
    play.game_time = static_cast<int16_t>(time);
    play.scorer = static_cast<int16_t>(scorer);
    play.conversion = static_cast<uint8_t>(conversion);
    play.conversion_player = 4567;
  }

  CliOutput Run(std::vector<std::string> args) {
    return RunCli(fixture_.program, fixture_.platform, args);
  }

  std::string WavPath() const { return fixture_.home.path() + "/said.wav"; }

  testing_support::ProgramFixture fixture_;
  std::map<std::string, platform::WavSound> clips_;
};

using Lines = std::vector<std::string>;

// The Bills line is the touchdown, team, scorer, yards and play type, then the made extra point,
// its kicker and the kick's result; the Cowboys line is the field goal, team, kicker and distance.
const Lines kWeekSaid = {"touchdown buffalobills 12345 2-yard rushingtd extrapoint 4567 kickisgood",
                         "fieldgoal dallascowboys 4567 41-yards"};

TEST_F(AnnounceCommandTest, AllSaysEveryScoringPlayInOrder) {
  const CliOutput run = Run({"announce", "--week", "1", "--all"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.lines, kWeekSaid);
  // Words are only printed: no clip is fetched without --wav.
  EXPECT_TRUE(fixture_.http.requests().empty());
}

// Without --all the plays already in the file are treated as said, so nothing is printed.
TEST_F(AnnounceCommandTest, WithoutAllWhatIsKnownCountsAsSaid) {
  const CliOutput run = Run({"announce", "--week", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
}

// The expected samples are the clips of every printed word joined in order. The length comes to
// 2350 ms for the Bills line and 1200 ms for the Cowboys line, 3550 in all.
TEST_F(AnnounceCommandTest, WavHoldsTheClipsOfEveryLineInOrder) {
  const CliOutput run = Run({"announce", "--week=1", "--all", "--wav", WavPath()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::string expected;
  int length_ms = 0;
  for (const std::string& line : run.lines) {
    for (const std::string& word : base::Split(line, ' ')) {
      expected += clips_.at(word).data;
      length_ms += clips_.at(word).DurationMs();
    }
  }
  std::string bytes;
  ASSERT_TRUE(base::ReadFile(WavPath(), bytes).ok());
  platform::WavSound written;
  ASSERT_TRUE(platform::ParseWav(bytes, written));
  // Clip(1, 0) only serves as a format to compare with: 8 kHz, 16-bit.
  EXPECT_TRUE(written.SameFormat(Clip(1, 0)));
  EXPECT_TRUE(written.data == expected) << "the samples differ from the clips in order";
  EXPECT_EQ(written.DurationMs(), length_ms);
  EXPECT_EQ(platform::WavDurationMs(WavPath()), 3550);
  // Each clip was fetched once, into the voice folder.
  EXPECT_EQ(fixture_.http.requests().size(), 11u);
  EXPECT_TRUE(base::FileExists(fixture_.program.folders.VoiceFolder("tenor") + "/4567.wav"));
}

TEST_F(AnnounceCommandTest, AnotherVoice) {
  const CliOutput run =
      Run({"announce", "--week", "1", "--all", "--voice", "alto", "--wav", WavPath()});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_FALSE(fixture_.http.requests().empty());
  EXPECT_EQ(fixture_.http.requests().front().url, "http://srv:1/sounds/alto/touchdown.wav");
}

// The options and the voice the window saved in scrimlet.ini, and the
// clip folders of every voice, as the window makes them.
TEST_F(AnnounceCommandTest, UsesTheSavedOptionsAndVoice) {
  // Voice=1 picks alto, the second voice. AnnounceNFLscores=true appends the scoring team and then
  // the other team, each followed by a number.
  ASSERT_TRUE(base::WriteFileAtomically(fixture_.program.folders.SettingsFile(),
                                        "[Main]\r\nVoice=1\r\nAnnounceNFLscores=true\r\n")
                  .ok());
  const CliOutput run = Run({"announce", "--week", "1", "--all", "--wav", WavPath()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.lines, (Lines{"touchdown buffalobills 12345 2-yard rushingtd extrapoint 4567 "
                              "kickisgood bills 0 cowboys 0",
                              "fieldgoal dallascowboys 4567 41-yards cowboys 0 bills 0"}));
  ASSERT_FALSE(fixture_.http.requests().empty());
  EXPECT_EQ(fixture_.http.requests().front().url, "http://srv:1/sounds/alto/touchdown.wav");
  // The run creates the clip folder of every voice, including one not used here.
  for (const char* voice : {"tenor", "alto", "shouty"}) {
    EXPECT_TRUE(std::filesystem::is_directory(fixture_.program.folders.VoiceFolder(voice)))
        << voice;
  }
}

TEST_F(AnnounceCommandTest, AWordWithoutAClipIsLeftOut) {
  // Only the tenor clip of 4567 fails; the word is still printed, but both of its 250 ms
  // occurrences drop out of the file.
  fixture_.http.SetFailure("http://srv:1/sounds/tenor/4567.wav", "404 Not Found");
  const CliOutput run = Run({"announce", "--week", "1", "--all", "--wav", WavPath()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.lines, kWeekSaid);
  EXPECT_NE(run.err.find("no clip for \"4567\""), std::string::npos) << run.err;
  EXPECT_EQ(platform::WavDurationMs(WavPath()), 3550 - 2 * 250);
}

// As in the window, the plays after a touchdown whose conversion has not
// been reported wait for it; the command says so instead of running on.
TEST_F(AnnounceCommandTest, LaterPlaysWaitForAMissingConversion) {
  // Replaces the season file so the touchdown comes first without a conversion.
  nfldata::SeasonStats stats;
  nfldata::ClearWeekLines(stats, kWeek);
  AddPlay(stats, kBills, nfldata::kPlayRushingTd, 2, 300, 12345, nfldata::kNoConversion);
  AddPlay(stats, kCowboys, nfldata::kPlayFieldGoal, 41, 800, 4567, nfldata::kNoConversion);
  nfldata::PackageContext context;
  context.resource_folder = fixture_.program.folders.resource;
  base::BusyCounter busy;
  ASSERT_TRUE(nfldata::SaveStatsFile(stats, context, 2025, true, 0, busy).ok());

  const CliOutput run = Run({"announce", "--week", "1", "--all"});
  ASSERT_EQ(run.code, 0) << run.err;
  // The line stops before the conversion words, and the later field goal is not said at all.
  EXPECT_EQ(run.lines, Lines{"touchdown buffalobills 12345 2-yard rushingtd"});
  EXPECT_EQ(run.err,
            "the plays after a touchdown without its conversion wait until the conversion is "
            "reported\n");
}

TEST_F(AnnounceCommandTest, Failures) {
  // An unknown voice is a usage error with exit code 2; the other failures exit 1.
  CliOutput run = Run({"announce", "--week", "1", "--voice", "bass"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(base::SplitLines(run.err).front(), "scrimlet-cli announce: unknown voice \"bass\"");

  // Without --all nothing is to be said, so no clip exists and no file is written.
  run = Run({"announce", "--week", "1", "--wav", WavPath()});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "scrimlet-cli announce: no clip to write\n");
  EXPECT_FALSE(base::FileExists(WavPath()));

  run = Run({"announce", "--week", "1", "--league", "777"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err,
            "scrimlet-cli announce: no league 777 yet: run `scrimlet-cli import --league 777`\n");

  // A fixture with no season file at all.
  testing_support::ProgramFixture fresh;  // no statistics file
  run = RunCli(fresh.program, fresh.platform, {"announce", "--week", "1"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, std::string("scrimlet-cli announce: ") + kNoStatistics + "\n");
}

}  // namespace
}  // namespace scrimlet::cli
