#include "app/live_cycle.h"

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "base/files.h"
#include "platform/libzip/zip_writer.h"
#include "support/program_fixture.h"

namespace scrimlet::app {
namespace {

using testing_support::ProgramFixture;

class LiveCycleTest : public ::testing::Test {
 protected:
  LiveCycleTest() {
    f.clock.Set(base::EncodeDateTime(2025, 9, 14, 13, 30));  // Sunday of week 2
    f.program.selected_week = 2;
    f.program.options.run_timer = true;
    // A page without content: the cycle's own steps are under test here.
    f.program.screen.active_page = kOptionsPage;
    ResetMirrors(f.program);
  }

  // Ticks until the next package download, returning the ticks taken.
  int TicksUntilDownload() {
    const size_t before = Downloads();
    for (int i = 1; i <= 100; ++i) {
      f.live.Tick();
      if (Downloads() > before) return i;
    }
    return -1;
  }

  size_t Downloads() const {
    size_t n = 0;
    for (const auto& r : f.http.requests()) {
      if (r.url.find(".zip") != std::string::npos) ++n;
    }
    return n;
  }

  ProgramFixture f;
};

TEST_F(LiveCycleTest, FirstUpdateOnThirdTickThenEveryThirtyToThirtySix) {
  EXPECT_EQ(TicksUntilDownload(), 3);
  // Once the update is over the panel counts down again at once.
  EXPECT_NE(f.status.panels[platform::kStatusPanel].find("Next Update: <b>"), std::string::npos);
  f.random.draws = {0, 6};  // mirror index, then the interval extra
  // The countdown after an update is 30 + a draw in 0..6.
  const int interval = f.program.live.countdown;
  EXPECT_GE(interval, 30);
  EXPECT_LE(interval, 36);
  EXPECT_EQ(TicksUntilDownload(), interval);
  EXPECT_EQ(f.program.live.countdown, 36);
  EXPECT_TRUE(f.program.live.new_statistics);
}

TEST_F(LiveCycleTest, NothingHappensWithoutRunTimerOrWeek) {
  f.program.options.run_timer = false;
  f.live.Tick();
  EXPECT_EQ(f.program.live.countdown, 3);
  f.program.options.run_timer = true;
  f.program.selected_week = 0;
  f.live.Tick();
  EXPECT_EQ(f.program.live.countdown, 3);
  EXPECT_TRUE(f.status.panels.empty());
}

TEST_F(LiveCycleTest, StatusPanelsShowClockAndCountdown) {
  f.live.Tick();
  EXPECT_EQ(f.status.panels[platform::kTimePanel], "01:30:00 PM");
  EXPECT_EQ(f.status.panels[platform::kStatusPanel], "Next Update: <b>2</b>");
  EXPECT_EQ(f.status.progress_position, 2);
}

TEST_F(LiveCycleTest, MirrorListFillsSlotsFromFileOncePerRun) {
  f.program.servers.single_server = false;  // servers from the settings
  f.http.SetReply("http://srv:1/scrimlet/scrimlet.txt",
                  "http://m0/scrimlet.zip\r\n\r\nhttp://m2/scrimlet.zip\r\n");
  f.random.draws = {2};
  TicksUntilDownload();
  const auto& m = f.program.live.mirrors;
  EXPECT_EQ(m[0], "http://m0/scrimlet.zip");
  EXPECT_EQ(m[1], "http://srv:1/scrimlet/scrimlet.zip");  // blank line: default
  EXPECT_EQ(m[2], "http://m2/scrimlet.zip");
  EXPECT_EQ(m[3], "http://srv:1/scrimlet/scrimlet.zip");
  EXPECT_EQ(m[9], "http://srv:1/scrimlet/scrimlet.zip");
  EXPECT_EQ(f.http.requests().back().url, "http://m2/scrimlet.zip");

  // The list is fetched on the first update of a run only.
  f.http.ClearRequests();
  TicksUntilDownload();
  for (const auto& r : f.http.requests()) {
    EXPECT_EQ(r.url.find("scrimlet.txt"), std::string::npos);
  }
}

TEST_F(LiveCycleTest, FailedMirrorFetchRestoresPreviousList) {
  f.program.servers.single_server = false;
  const std::string path = f.program.folders.HomeFile("scrimlet.txt");
  ASSERT_TRUE(base::WriteFileAtomically(path, "http://old/scrimlet.zip\n").ok());
  f.http.SetFailure("http://srv:1/scrimlet/scrimlet.txt", "Connection refused");
  TicksUntilDownload();
  std::string kept;
  ASSERT_TRUE(base::ReadFile(path, kept).ok());
  EXPECT_EQ(kept, "http://old/scrimlet.zip\n");
  EXPECT_EQ(f.program.live.mirrors[0], "http://old/scrimlet.zip");
  // A failed package download waits half a second and goes on.
  EXPECT_EQ(f.clock.sleeps, std::vector<int>{500});
}

TEST_F(LiveCycleTest, OneServerIgnoresTheMirrorsTheListNames) {
  // Saved by an earlier run, and sent again now: neither is followed.
  ASSERT_TRUE(base::WriteFileAtomically(f.program.folders.HomeFile("scrimlet.txt"),
                                        "http://elsewhere/scrimlet.zip\n")
                  .ok());
  f.http.SetReply("http://srv:1/scrimlet/scrimlet.txt", "http://mirror.example/scrimlet.zip\r\n");
  f.random.draws = {0};
  TicksUntilDownload();
  for (const std::string& mirror : f.program.live.mirrors) {
    EXPECT_EQ(mirror, "http://srv:1/scrimlet/scrimlet.zip");
  }
  for (const auto& r : f.http.requests()) EXPECT_EQ(r.url.rfind("http://srv:1/", 0), 0u) << r.url;
}

TEST_F(LiveCycleTest, AnUpdateThatBringsNothingSaysWhy) {
  TicksUntilDownload();  // the package address answers nothing
  EXPECT_EQ(f.program.live.update_problem, "Failed: Connection refused");
  EXPECT_EQ(UpdateProblemText(f.program.live),
            "Could not update (Failed: Connection refused); the statistics shown are those on "
            "disk.");
  EXPECT_NE(f.status.panels[platform::kStatusPanel].find("Not updated"), std::string::npos);

  // A package that is no zip archive is refused; the reason is its own.
  f.http.SetReply("http://srv:1/scrimlet/scrimlet.zip", std::string(400, 'x'));
  f.random.draws = {0};
  TicksUntilDownload();
  EXPECT_EQ(f.program.live.update_problem,
            "the statistics package was refused: it is not a whole zip archive");
}

// A package whose archive is damaged is refused with a beep; one that is
// no archive at all only says why.
TEST_F(LiveCycleTest, ADamagedPackageBeeps) {
  f.http.SetReply("http://srv:1/scrimlet/scrimlet.zip", std::string(400, 'x'));
  TicksUntilDownload();
  EXPECT_EQ(f.sound.beeps, 0);

  // Bytes that do not compress, so that the flip below lands in a member.
  std::string noise;
  for (uint32_t x = 12345; noise.size() < 4000;) {
    x = x * 1103515245 + 12345;
    noise += static_cast<char>(x >> 24);
  }
  std::string archive;
  ASSERT_TRUE(platform::BuildZip({{"indstats.nfl", noise}, {"whatsnew.rtf", noise}}, archive).ok());
  const size_t name = archive.find("whatsnew.rtf");
  ASSERT_NE(name, std::string::npos);
  archive[name + 12 + 200] = static_cast<char>(archive[name + 12 + 200] ^ 0x55);
  f.http.SetReply("http://srv:1/scrimlet/scrimlet.zip", archive);
  f.random.draws = {0};
  TicksUntilDownload();
  EXPECT_EQ(f.program.live.update_problem, "the statistics package was refused: it is damaged");
  EXPECT_EQ(f.sound.beeps, 1);
}

TEST_F(LiveCycleTest, PastWeekPackageWhenViewingAnEarlierWeek) {
  f.clock.Set(base::EncodeDateTime(2025, 10, 1, 12, 0));  // calendar week 5
  f.program.selected_week = 2;
  TicksUntilDownload();
  EXPECT_EQ(f.http.requests().back().url, "http://srv:1/scrimlet/scrimlet02.zip");
}

TEST_F(LiveCycleTest, CountdownBelowZeroRunsAnnouncementsAndResets) {
  // Ticks that arrive while an update runs find the countdown below zero.
  f.program.live.countdown = -9;
  f.live.Tick();
  EXPECT_EQ(f.program.live.countdown, -10);
  f.live.Tick();
  EXPECT_EQ(f.program.live.countdown, 60);
  EXPECT_EQ(Downloads(), 0u);
}

TEST_F(LiveCycleTest, StatusBarDoubleClickStartsUpdateSoon) {
  f.program.live.countdown = 25;
  f.live.RequestUpdateSoon();
  EXPECT_EQ(TicksUntilDownload(), 2);
}

TEST_F(LiveCycleTest, StopsAfterFiveFinalChecksInARow) {
  f.program.stats.weeks[2].set_status(2);
  int checks = 0;
  while (f.program.options.run_timer && checks < 20) {
    f.live.Tick();
    if (f.program.live.countdown == 1) ++checks;
  }
  EXPECT_EQ(checks, 5);
  EXPECT_FALSE(f.program.options.run_timer);
  EXPECT_TRUE(f.program.screen.run_timer_red);
  // Frozen until checked again; the count is kept, so the next final check
  // stops it at once.
  f.live.Tick();
  EXPECT_EQ(f.program.live.countdown, 1);
  f.live.SetRunTimer(true);
  EXPECT_FALSE(f.program.screen.run_timer_red);
  do {
    f.live.Tick();
  } while (f.program.live.countdown != 1);
  EXPECT_FALSE(f.program.options.run_timer);
}

TEST_F(LiveCycleTest, LiveStatusInBetweenRestartsTheCount) {
  f.program.stats.weeks[2].set_status(2);
  int checks = 0;
  while (checks < 4) {
    f.live.Tick();
    if (f.program.live.countdown == 1) ++checks;
  }
  f.program.stats.weeks[2].set_status(1);
  do {
    f.live.Tick();
  } while (f.program.live.countdown != 1);
  f.program.stats.weeks[2].set_status(2);
  for (checks = 0; checks < 4;) {
    f.live.Tick();
    if (f.program.live.countdown == 1) ++checks;
  }
  EXPECT_TRUE(f.program.options.run_timer);
  EXPECT_EQ(f.program.live.auto_stop_counter, 4);
}

// Ticks keep arriving while a package download waits in its event loop.
class TickingHttpClient : public platform::FakeHttpClient {
 public:
  base::Status GetToFile(const std::string& url, const std::string& path) override {
    if (url.find(".zip") != std::string::npos && live != nullptr) {
      ++packages;
      for (int i = 0; i < 75; ++i) live->Tick();
    }
    return platform::FakeHttpClient::GetToFile(url, path);
  }
  app::LiveCycle* live = nullptr;
  int packages = 0;
};

TEST_F(LiveCycleTest, TicksDuringADownloadStartNoSecondOne) {
  TickingHttpClient http;
  platform::Platform platform{http,    f.chat_http, f.sound, f.prompts, f.status,
                              f.clock, f.random,    f.zip,   f.busy};
  LiveCycle live(f.program, platform);
  http.live = &live;
  f.program.live.countdown = 1;
  live.Tick();
  EXPECT_EQ(http.packages, 1);
  EXPECT_GE(f.program.live.countdown, 30);
  EXPECT_LE(f.program.live.countdown, 36);
  EXPECT_FALSE(f.program.live.updating);
}

TEST_F(LiveCycleTest, CheckingRunTimerClearsTheRedColour) {
  f.program.screen.run_timer_red = true;
  f.live.SetRunTimer(false);
  EXPECT_TRUE(f.program.screen.run_timer_red);
  f.live.SetRunTimer(true);
  EXPECT_FALSE(f.program.screen.run_timer_red);
}

TEST_F(LiveCycleTest, BusyCursorCoversTheDownload) {
  TicksUntilDownload();
  ASSERT_FALSE(f.status.busy_changes.empty());
  EXPECT_TRUE(f.status.busy_changes.front());
  EXPECT_FALSE(f.status.busy_changes.back());
  EXPECT_FALSE(f.busy.busy());
}

TEST_F(LiveCycleTest, WithTransfersTheClockGoesOnAndNoSecondUpdateStarts) {
  platform::ManualTransfers transfers(f.http);
  platform::Platform platform{f.http,  f.chat_http, f.sound, f.prompts, f.status,
                              f.clock, f.random,    f.zip,   f.busy,    &transfers};
  LiveCycle live(f.program, platform);
  f.program.live.countdown = 1;
  live.Tick();
  ASSERT_EQ(transfers.started.size(), 1u);  // the mirror list, first
  transfers.CompleteNext();
  ASSERT_EQ(transfers.started.size(), 2u);  // then the package
  EXPECT_NE(transfers.started[1].find(".zip"), std::string::npos);
  EXPECT_TRUE(f.program.live.updating);

  // The package is slow: ticks go on, "Update Now" is pressed.
  for (int second = 1; second <= 5; ++second) {
    f.clock.Set(f.clock.Now() + 1.0 / 86400);
    if (second == 3) live.RequestUpdateSoon();
    live.Tick();
    EXPECT_EQ(f.status.panels[platform::kTimePanel],
              base::FormatDateTime("hh:mm:ss ampm", f.clock.Now()));
  }
  EXPECT_EQ(transfers.started.size(), 2u);
  EXPECT_EQ(transfers.Pending(), 1u);
  EXPECT_TRUE(f.program.live.updating);
  EXPECT_FALSE(f.busy.busy());  // the window is not blocked meanwhile

  transfers.CompleteNext();
  EXPECT_FALSE(f.program.live.updating);
  EXPECT_TRUE(f.program.live.new_statistics);
  EXPECT_GE(f.program.live.countdown, 30);
  EXPECT_LE(f.program.live.countdown, 36);
  EXPECT_NE(f.status.panels[platform::kStatusPanel].find("Next Update: <b>"), std::string::npos);
}

// Writes down the steps it is told of.
class StepLog : public UpdateObserver {
 public:
  void PackageArrived(const platform::TransferResult& result) override {
    steps.push_back(result.status.ok() ? "arrived" : "failed");
  }
  void PackageOpened(bool loaded) override { steps.push_back(loaded ? "loaded" : "refused"); }
  void PageRebuilt() override { steps.push_back("rebuilt"); }
  std::vector<std::string> steps;
};

TEST_F(LiveCycleTest, AnObserverHearsThePackageStepsAndAShortPollFollows) {
  platform::ManualTransfers transfers(f.http);
  platform::Platform platform{f.http,  f.chat_http, f.sound, f.prompts, f.status,
                              f.clock, f.random,    f.zip,   f.busy,    &transfers};
  LiveCycle live(f.program, platform);
  StepLog log;
  live.SetUpdateObserver(&log);
  live.SetPollInterval(6, 1);
  f.program.live.countdown = 1;
  live.Tick();
  transfers.CompleteNext();  // the mirror list is not the package
  EXPECT_TRUE(log.steps.empty());
  transfers.CompleteNext();  // no package on the fake server
  EXPECT_EQ(log.steps, (std::vector<std::string>{"failed", "refused", "rebuilt"}));
  EXPECT_EQ(f.program.live.countdown, 6);

  // Without transfers, the same steps.
  log.steps.clear();
  f.live.SetUpdateObserver(&log);
  ASSERT_GT(TicksUntilDownload(), 0);
  EXPECT_EQ(log.steps, (std::vector<std::string>{"failed", "refused", "rebuilt"}));
}

}  // namespace
}  // namespace scrimlet::app
