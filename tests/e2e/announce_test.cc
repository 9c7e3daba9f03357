// Announcements against the demo server's clips: fetched once and then
// read from disk, a missing one left silent, and the command line's
// announcements of a real week written as one WAV file.

#include <array>
#include <cstdio>
#include <filesystem>

#include "app/live_cycle.h"
#include "app/program.h"
#include "app/subsystems.h"
#include "base/busy.h"
#include "base/files.h"
#include "base/text.h"
#include "e2e/demo_server_fixture.h"
#include "nfldata/stats_file.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/wav.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace scrimlet::e2e {
namespace {

// The real HTTP client, keeping the clip requests it sends.
class ClipCountingClient : public platform::CurlHttpClient {
 public:
  // Records the file name after the last slash of every URL containing "/sounds/", then still
  // downloads through the real client, so a test can count how many clip fetches actually went
  // out.
  base::Status GetToFile(const std::string& url, const std::string& path) override {
    if (url.find("/sounds/") != std::string::npos) clips.push_back(url.substr(url.rfind('/') + 1));
    return CurlHttpClient::GetToFile(url, path);
  }
  std::vector<std::string> clips;
};

class AnnounceTest : public DemoServerTest {
 protected:
  // Members are built in declaration order, so home_ and every fake exist before program_ and
  // platform_ take them; week 1 of the program's own season is selected before any plays are
  // added.
  AnnounceTest()
      : program_(app::PrepareFolders(home_.path()), config_), platform_{http_,   chat_http_,
                                                                        sound_,  prompts_,
                                                                        status_, clock_,
                                                                        random_, zip_,
                                                                        busy_} {
    program_.selected_week = 1;
    program_.stats.loaded_season = program_.season;
    nfldata::ClearWeekLines(program_.stats, 1);
  }

  std::string Cli(const std::string& arguments) { return RunCli(home_.path(), arguments); }

  // Appends a week 1 safety for team 1; game_time and scorer are narrowed to int16_t, so a scorer
  // id such as 32000 still fits.
  void AddSafety(int game_time, int scorer) {
    nfldata::ScoringPlay& play = program_.stats.plays.emplace_back();
    play.team = 1;
    play.week = 1;
    play.play_type = nfldata::kPlaySafety;
    play.game_time = static_cast<int16_t>(game_time);
    play.scorer = static_cast<int16_t>(scorer);
  }

  // The words of the clips played since `from`.
  std::vector<std::string> Played(size_t from) const {
    std::vector<std::string> words;
    for (size_t i = from; i < sound_.played.size(); ++i) {
      const std::string file = std::filesystem::path(sound_.played[i]).stem().string();
      words.push_back(file);
    }
    return words;
  }

  testing_support::TempDir home_;
  ClipCountingClient http_;
  platform::FakeHttpClient chat_http_;
  platform::RecordingSoundPlayer sound_;
  platform::ScriptedPrompts prompts_;
  platform::RecordingStatusSink status_;
  platform::FixedClock clock_;
  platform::ScriptedRandom random_;
  platform::LibzipReader zip_;
  base::BusyCounter busy_;
  app::Program program_;
  platform::Platform platform_;
};

// The first call downloads into the "tenor" voice folder; the second returns the same path while
// the request count stays at one, showing the file on disk is reused.
TEST_F(AnnounceTest, AClipIsFetchedOnceThenReadFromDisk) {
  const std::string path = app::ClipOfWord(program_, platform_, "touchdown");
  EXPECT_EQ(path, program_.folders.VoiceFolder("tenor") + "/touchdown.wav");
  EXPECT_GT(platform::WavDurationMs(path), 100);
  EXPECT_EQ(http_.clips, std::vector<std::string>{"touchdown.wav"});
  EXPECT_EQ(app::ClipOfWord(program_, platform_, "touchdown"), path);
  EXPECT_EQ(http_.clips.size(), 1u);
}

// Because the first pass counts the existing safety as already announced, the second pass speaks
// only the new one; scorer 32000 is requested but not saved, and its word becomes a single 2000 ms
// silence after the team's clip.
TEST_F(AnnounceTest, AMissingClipLeavesTheWordSilentAndThePassGoesOn) {
  AddSafety(100, 1);
  app::AnnouncePlays(program_, platform_);  // the first pass: taken as said
  AddSafety(700, 32000);                    // no player of the demo has this id
  const size_t before = sound_.played.size();
  app::AnnouncePlays(program_, platform_);
  EXPECT_EQ(Played(before), (std::vector<std::string>{"safety", "buffalobills"}));
  EXPECT_EQ(sound_.silences, std::vector<int>{2000});
  EXPECT_FALSE(base::FileExists(program_.folders.VoiceFolder("tenor") + "/32000.wav"));
  EXPECT_EQ(http_.clips.back(), "32000.wav");
}

// The command line after the week's first games: one line per scoring
// play of the week, and a WAV as long as the clips its lines name.
TEST_F(AnnounceTest, TheWeeksAnnouncementsAsOneWav) {
  // Takes the earliest kickoff among week 1's games, skipping negative kickoff values, and moves
  // demo time three hours past it so some scoring plays exist.
  const demo::WeekTimeline& timeline = Server().live().Timeline(1);
  int64_t first = -1;
  for (size_t i = 0; i < Server().world().Games(1).size(); ++i) {
    if (timeline.Kickoff(i) >= 0 && (first < 0 || timeline.Kickoff(i) < first)) {
      first = timeline.Kickoff(i);
    }
  }
  ASSERT_GE(first, 0);
  SetDemoTime(first + 3 * 3600);
  // Import and one live pass must both print something before the announce command runs against
  // that home.
  ASSERT_NE(Cli("import --league 10001 --franchise 1"), "");
  ASSERT_NE(Cli("live --league 10001 --week 1 --once"), "");
  const std::string wav = home_.path() + "/week1.wav";
  const std::vector<std::string> lines =
      base::SplitLines(Cli("announce --week 1 --all --wav " + wav));

  // Loads the season's stats file on its own and counts week 1 plays, so the test can require one
  // announcement line per scoring play.
  nfldata::PackageContext context;
  context.resource_folder = program_.folders.resource;
  nfldata::SeasonStats stats;
  ASSERT_TRUE(nfldata::LoadStatsFile(stats, context, 2025, false, busy_).ok());
  size_t plays = 0;
  for (const nfldata::ScoringPlay& play : stats.plays) plays += play.week == 1 ? 1 : 0;
  ASSERT_GT(plays, 0u);
  EXPECT_EQ(lines.size(), plays);

  // Adds up the sample data of every clip the lines name; the joined WAV's data must match this
  // total exactly, so nothing is inserted between clips.
  int64_t clip_bytes = 0;
  for (const std::string& line : lines) {
    const std::vector<std::string> words = base::Split(line, ' ');
    EXPECT_TRUE(words.front() == "touchdown" || words.front() == "fieldgoal" ||
                words.front() == "missedfieldgoal" || words.front() == "safety")
        << line;
    for (const std::string& word : words) {
      std::string bytes;
      ASSERT_TRUE(
          base::ReadFile(program_.folders.VoiceFolder("tenor") + "/" + word + ".wav", bytes).ok())
          << word;
      platform::WavSound clip;
      ASSERT_TRUE(platform::ParseWav(bytes, clip)) << word;
      clip_bytes += static_cast<int64_t>(clip.data.size());
    }
  }
  std::string bytes;
  ASSERT_TRUE(base::ReadFile(wav, bytes).ok());
  platform::WavSound joined;
  ASSERT_TRUE(platform::ParseWav(bytes, joined));
  EXPECT_EQ(static_cast<int64_t>(joined.data.size()), clip_bytes);
  // With every play announced, the WAV must average more than one second per play.
  EXPECT_GT(joined.DurationMs(), 1000 * static_cast<int>(plays));
}

}  // namespace
}  // namespace scrimlet::e2e
