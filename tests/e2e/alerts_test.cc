// The alerts end to end: `scrimlet-cli live --notify --json` on a private
// session bus with a notification service of its own, the demo clock
// stepped through a Sunday. The notifications that arrive are exactly
// those the rules call for, worked out here from the chances each update
// printed.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/alert_rules.h"
#include "e2e/demo_server_fixture.h"
#include "support/temp_dir.h"

extern char** environ;

namespace scrimlet::e2e {
namespace {

using Json = nlohmann::json;

constexpr int kFranchise = 2;
constexpr int kSteps = 20;
constexpr int kStepSeconds = 900;  // of demo time: 20 steps cover the Sunday and Monday
constexpr int kLineTimeoutMs = 15000;

bool Have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The live process under dbus-run-session, its output read line by line.
class LiveUnderBus {
 public:
  LiveUnderBus(const std::string& folder, const std::string& arguments)
      : folder_(folder), notes_(folder + "/notes.jsonl") {
    const std::string ready = folder + "/ready";
    const std::string pid_file = folder + "/cli.pid";
    std::ofstream(folder + "/run.sh")
        << SCRIMLET_NOTIFICATION_SERVER << " " << notes_ << " " << ready << " &\n"
        << "while [ ! -e " << ready << " ]; do sleep 0.05; done\n"
        << "echo $$ > " << pid_file << "\n"
        << "exec " << SCRIMLET_CLI << " " << arguments << "\n";
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder + "/err.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string script = folder + "/run.sh";
    std::vector<char*> argv = {const_cast<char*>("dbus-run-session"), const_cast<char*>("--"),
                               const_cast<char*>("sh"), const_cast<char*>(script.c_str()), nullptr};
    if (::posix_spawnp(&bus_pid_, "dbus-run-session", &actions, nullptr, argv.data(), environ) !=
        0) {
      bus_pid_ = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
    // The program's number, once the service is up and it has started.
    for (int i = 0; i < 200 && cli_pid_ == 0 && bus_pid_ != 0; ++i) {
      std::ifstream in(pid_file);
      if (!(in >> cli_pid_)) cli_pid_ = 0;
      if (cli_pid_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  ~LiveUnderBus() {
    if (cli_pid_ != 0) ::kill(cli_pid_, SIGINT);
    if (bus_pid_ != 0) {
      int status = 0;
      for (int i = 0; i < 100 && ::waitpid(bus_pid_, &status, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (i == 60) ::kill(bus_pid_, SIGKILL);
      }
    }
    if (out_ >= 0) ::close(out_);
  }

  bool started() const { return cli_pid_ != 0; }

  // The next line the program printed; empty when none came in time.
  std::string NextLine() {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kLineTimeoutMs);
    for (;;) {
      if (size_t end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::string();
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::string();
      char chunk[65536];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::string();
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  void UpdateNow() { ::kill(cli_pid_, SIGUSR1); }

  // The notifications the service received, oldest first.
  std::vector<Json> Notifications() const {
    std::vector<Json> out;
    std::ifstream in(notes_);
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
  }

 private:
  std::string folder_;
  std::string notes_;
  pid_t bus_pid_ = 0;
  pid_t cli_pid_ = 0;
  int out_ = -1;
  std::string buffer_;
};

// The owner's matchup in one update's `live --json`.
struct Seen {
  double chance = 0.5;
  double time_left = 1;
  std::string opponent;
};

Seen OwnersMatchup(const Json& scores) {
  Seen seen;
  for (const Json& m : scores.at("matchups")) {
    const bool away = m.at("away") == kFranchise;
    if (!away && m.at("home") != kFranchise) continue;
    seen.chance = m.at(away ? "away_win_probability" : "home_win_probability").get<double>();
    seen.time_left = m.at("playing_time_left").get<double>();
    const int opponent = m.at(away ? "home" : "away").get<int>();
    for (const Json& f : scores.at("franchises")) {
      if (f.at("number") == opponent) seen.opponent = f.at("name").get<std::string>();
    }
  }
  return seen;
}

class AlertsTest : public DemoServerTest {};

TEST_F(AlertsTest, TheNotificationsAreExactlyThoseTheChancesCallFor) {
  if (!Have("dbus-run-session") || !Have("dbus-daemon")) GTEST_SKIP() << "no D-Bus session tools";
  testing_support::TempDir folder;
  const std::string home = folder.path() + "/home";
  SetDemoTime(0);
  RunCli(home, "import --league 10001 --franchise " + std::to_string(kFranchise));

  LiveUnderBus live(folder.path(), "--home " + home + " --server " + Server().BaseUrl() +
                                       " live --league 10001 --week 1 --json --notify");
  ASSERT_TRUE(live.started());
  std::vector<Seen> updates;
  std::string line = live.NextLine();
  ASSERT_FALSE(line.empty());
  updates.push_back(OwnersMatchup(Json::parse(line)));
  for (int step = 1; step <= kSteps; ++step) {
    ASSERT_EQ(Post(Url("/demo/advance?seconds=" + std::to_string(kStepSeconds)), "").status_code,
              200);
    live.UpdateNow();
    line = live.NextLine();
    ASSERT_FALSE(line.empty()) << "no update after step " << step;
    updates.push_back(OwnersMatchup(Json::parse(line)));
  }
  // Every notification is shown before its update prints.
  const std::vector<Json> notes = live.Notifications();

  // The rules, from the printed chances: a move of 10 points, close once,
  // decided once, one alert per update; nothing on the first.
  std::vector<std::string> expected;
  int quiet_moves = 0;
  bool close_raised = false;
  bool decided_raised = false;
  auto close = [](const Seen& s) {
    return s.time_left < 0.25 && s.chance >= 0.35 && s.chance <= 0.65;
  };
  auto decided = [](const Seen& s) {
    return s.time_left <= 0 || s.chance >= 0.99 || s.chance <= 0.01;
  };
  for (size_t i = 1; i < updates.size(); ++i) {
    const Seen& before = updates[i - 1];
    const Seen& now = updates[i];
    app::Alert alert;
    alert.state.league_name = "Scrimlet Demo Gridiron League";
    alert.state.opponent = now.opponent;
    alert.state.chance = now.chance;
    alert.state.time_left = now.time_left;
    alert.before = before.chance;
    const double move = std::fabs(now.chance - before.chance) * 100;
    if (decided(now) && !decided(before) && !decided_raised) {
      decided_raised = true;
      alert.kind = app::AlertKind::kDecided;
    } else if (close(now) && !close(before) && !close_raised) {
      close_raised = true;
      alert.kind = app::AlertKind::kClose;
    } else if (move >= 10 - 1e-9) {
      alert.kind = app::AlertKind::kSwing;
    } else {
      if (move > 0) ++quiet_moves;
      continue;
    }
    expected.push_back(app::AlertText(alert));
  }
  ASSERT_EQ(notes.size(), expected.size());
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].at("body"), expected[i]) << i;
    EXPECT_EQ(notes[i].at("title"), "Scrimlet: Scrimlet Demo Gridiron League");
    EXPECT_EQ(notes[i].at("actions"), Json::array({"default", "Open"}));
  }
  // The Sunday had both: chances that moved without a word, and alerts.
  EXPECT_GT(quiet_moves, 0);
  EXPECT_FALSE(expected.empty());
}

}  // namespace
}  // namespace scrimlet::e2e
