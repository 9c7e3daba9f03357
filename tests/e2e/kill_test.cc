// scrimlet-cli killed (SIGKILL) at random moments of `live` and `import`
// against the demo server, again and again on the same home folders:
// after every kill each file the program keeps must still load with its
// own readers and hold either its old or its new contents, never a mix.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/busy.h"
#include "base/files.h"
#include "base/text.h"
#include "e2e/demo_server_fixture.h"
#include "league/league_file.h"
#include "league/league_list.h"
#include "nfldata/nfl_data.h"
#include "nfldata/season_stats.h"
#include "nfldata/stats_file.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/wav.h"
#include "support/temp_dir.h"

extern char** environ;

namespace scrimlet::e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 50;
constexpr unsigned kSeed = 18;
constexpr int kWeek = 1;
// Most of a run is spent waiting on the server or on the import's pause,
// so several home folders take their kills side by side.
constexpr int kHomes = 5;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// What a run of the program ended with.
struct Ending {
  bool killed = false;  // by our SIGKILL
  int exit_code = -1;
};

// Starts scrimlet-cli with its output thrown away.
pid_t Start(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

Ending Wait(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  Ending ending;
  ending.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) ending.exit_code = WEXITSTATUS(status);
  return ending;
}

// What every home folder's files must hold, whatever was killed when.
struct Expected {
  std::string settings;                             // never written by a command
  std::string mirror_list;                          // the server's
  std::map<std::string, std::string> league_files;  // by league ID: what an import writes
  std::map<std::string, int> franchises;            // by league ID
  std::map<std::string, std::string> databases;     // by file name: as first fetched
};

// One home folder under the kills and what it has been through.
class Home {
 public:
  Home(std::string path, const Expected& expected) : path_(std::move(path)), expected_(expected) {}

  const std::string& path() const { return path_; }

  // A home that starts as a copy of this one, files and past.
  Home CopyTo(const std::string& path) const {
    fs::copy(path_, path, fs::copy_options::recursive);
    Home copy = *this;
    copy.path_ = path;
    return copy;
  }

  Clock::duration RunWhole(const std::string& command) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = Start(Args(command));
    EXPECT_GT(pid, 0);
    if (pid <= 0) return {};
    EXPECT_EQ(Wait(pid).exit_code, 0) << command;
    return Clock::now() - start;
  }

  Ending RunAndKill(const std::string& command, Clock::duration delay) {
    const pid_t pid = Start(Args(command));
    EXPECT_GT(pid, 0);
    if (pid <= 0) return {};
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    return Wait(pid);
  }

  // A league imported to the end: from now on it must stay in the list.
  void Imported(const std::string& id) { imported_.insert(id); }

  // Every file of the home folder is whole: it loads with the program's
  // reader and holds what some complete write put there.
  void ExpectWhole(const std::string& when) {
    SCOPED_TRACE(path_ + ": " + when);
    ExpectLeagues();
    ExpectStatistics();
    // The databases are the ones that loaded after the first import.
    for (const auto& [name, bytes] : expected_.databases) {
      std::string now;
      EXPECT_TRUE(base::ReadFile(Resource() + "/" + name, now).ok() && now == bytes) << name;
    }

    // The settings are only read; the mirror list is the server's or,
    // when it could not be fetched, empty.
    std::string text;
    EXPECT_TRUE(base::ReadFile(path_ + "/scrimlet.ini", text).ok() && text == expected_.settings);
    if (base::ReadFile(path_ + "/scrimlet.txt", text).ok()) {
      EXPECT_TRUE(text.empty() || text == expected_.mirror_list) << text;
    }

    // A package left behind opens; voice clips play.
    platform::LibzipReader zip;
    std::vector<std::string> members;
    if (base::FileExists(Resource() + "/scrimlet.zip")) {
      EXPECT_TRUE(zip.List(Resource() + "/scrimlet.zip", members).ok());
    }
    std::error_code ec;
    for (fs::recursive_directory_iterator it(path_ + "/Sounds", ec), end; !ec && it != end;
         it.increment(ec)) {
      if (!it->is_regular_file() || base::IsTemporaryName(it->path().filename().string())) {
        continue;
      }
      EXPECT_GT(platform::WavDurationMs(it->path().string()), 0) << it->path();
    }
  }

  int week_lines() const { return week_lines_; }

 private:
  std::vector<std::string> Args(const std::string& command) const {
    std::vector<std::string> args = {SCRIMLET_CLI, "--home", path_, "--server", Server().BaseUrl()};
    for (std::string& word : base::Split(command, ' ')) args.push_back(std::move(word));
    return args;
  }

  std::string Resource() const { return path_ + "/Resource"; }

  // Each league file loads and is the one its import writes; the league
  // list names every league imported to the end. A league file may come
  // without its list entry, never the other way round.
  void ExpectLeagues() {
    for (const auto& [id, file] : expected_.league_files) {
      std::string text;
      if (!base::ReadFile(path_ + "/" + id + ".vrl", text).ok()) {
        EXPECT_EQ(imported_.count(id), 0u) << id << " lost";
        continue;
      }
      league::LeagueLoadOptions options;
      options.selected_week = kWeek;
      league::League loaded;
      ASSERT_TRUE(league::LoadLeagueFile(path_, id, options, loaded).ok()) << id;
      EXPECT_EQ(loaded.settings.franchise_count, expected_.franchises.at(id)) << id;
      EXPECT_TRUE(text == file) << id << " is not what its import writes";
    }
    const league::LeagueList list = league::LoadLeagueList(path_, 0, 0);
    std::set<std::string> listed;
    for (const league::LeagueRecord& record : list.leagues) {
      EXPECT_FALSE(base::Trim(record.league_name).empty()) << record.league_id;
      EXPECT_TRUE(base::FileExists(path_ + "/" + record.league_id + ".vrl")) << record.league_id;
      listed.insert(record.league_id);
    }
    for (const std::string& id : imported_) EXPECT_EQ(listed.count(id), 1u) << id;
  }

  // The season's statistics load, with never fewer lines of the week
  // than before: the demo clock only moves on.
  void ExpectStatistics() {
    if (!base::FileExists(Resource() + "/" + nfldata::SeasonFileName(base::kCurrentSeason))) {
      return;
    }
    nfldata::SeasonStats stats;
    nfldata::PackageContext context;
    context.resource_folder = Resource();
    context.week = kWeek;
    base::BusyCounter busy;
    const base::Status loaded =
        nfldata::LoadStatsFile(stats, context, base::kCurrentSeason, false, busy);
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    const int lines = stats.weeks[static_cast<size_t>(kWeek)].line_count();
    EXPECT_GE(lines, week_lines_);
    week_lines_ = std::max(week_lines_, lines);
  }

  std::string path_;
  const Expected& expected_;
  std::set<std::string> imported_;
  int week_lines_ = 0;
};

class KillTest : public DemoServerTest {
 protected:
  void SetUp() override {
    // A settings file as the window leaves it.
    expected_.settings = "[Main]\r\nLeagueID=10001\r\nStatsDetail=true\r\n";
    expected_.mirror_list = Get(Url("/scrimlet/scrimlet.txt")).body;
    const std::string label = "127.0.0.1:" + std::to_string(Server().port());
    for (const demo::DemoLeague& league : Server().leagues()) {
      expected_.league_files[league.id] = league::FormatLeagueFile(league.FileSections(label));
    }
    homes_.emplace_back(folder_.File("home0"), expected_);
    fs::create_directories(homes_[0].path());
    ASSERT_TRUE(
        base::WriteFileAtomically(homes_[0].path() + "/scrimlet.ini", expected_.settings).ok());
  }

  // The first home after its first import, with the databases it fetched
  // (they load; from then on they must stay as they are, byte for byte)
  // and the franchise count of each league as a whole import gives it.
  void PrepareFirstHome() {
    Home& home = homes_[0];
    home.RunWhole("import --league 10001 --franchise 1");
    home.Imported("10001");
    nfldata::NflData nfl;
    std::vector<std::string> messages = nfldata::LoadNflDatabases(home.path() + "/Resource", nfl);
    const nfldata::LoadReport schedule = nfldata::LoadSchedule(home.path() + "/Resource", nfl);
    messages.insert(messages.end(), schedule.messages.begin(), schedule.messages.end());
    ASSERT_TRUE(messages.empty()) << messages.front();
    ASSERT_FALSE(nfl.schedule.empty());
    for (const auto& entry : fs::directory_iterator(home.path() + "/Resource")) {
      const std::string name = entry.path().filename().string();
      if (name.size() > 4 && name.substr(name.size() - 4) == ".nfl" &&
          name.rfind("stats", 0) != 0) {
        ASSERT_TRUE(base::ReadFile(entry.path().string(), expected_.databases[name]).ok());
      }
    }
    ASSERT_FALSE(expected_.databases.empty());
    for (const auto& [id, text] : expected_.league_files) {
      expected_.franchises[id] = league::LoadLeagueText(text, id, {}).settings.franchise_count;
    }
  }

  // The other homes start as copies of the first.
  void CopyFirstHome() {
    for (int i = 1; i < kHomes; ++i) {
      homes_.push_back(homes_[0].CopyTo(folder_.File("home" + std::to_string(i))));
    }
  }

  // Runs `command` to its end in every home at once; the mean time.
  Clock::duration RunWholeEverywhere(const std::string& command) {
    std::vector<Clock::duration> times(homes_.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < homes_.size(); ++i) {
      threads.emplace_back([&, i] { times[i] = homes_[i].RunWhole(command); });
    }
    for (std::thread& thread : threads) thread.join();
    Clock::duration sum{};
    for (Clock::duration t : times) sum += t;
    return sum / static_cast<int>(times.size());
  }

  // Kills `command(attempt)` in every home, each at seeded random moments
  // spread over `run_time`, until kKills kills have landed in all, and
  // checks the home after each. `before(attempt)` runs before each start.
  // Counts the runs started in `runs`; returns the kills that landed.
  int KillEverywhere(Clock::duration run_time, std::function<std::string(int)> command,
                     std::function<void(int)> before, int& runs) {
    std::atomic<int> kills{0};
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    const int quota = (kKills + kHomes - 1) / kHomes;
    for (size_t i = 0; i < homes_.size(); ++i) {
      threads.emplace_back([&, i] {
        Home& home = homes_[i];
        std::mt19937 random(kSeed + static_cast<unsigned>(i));
        std::uniform_real_distribution<double> fraction(0.0, 1.0);
        int landed = 0;
        // A run quicker than the mean ends before a late kill; under load
        // the times spread widely, hence the room for runs that end first.
        for (int attempt = 0; landed < quota && attempt < 5 * quota; ++attempt) {
          before(attempt);
          const auto delay =
              std::chrono::duration_cast<Clock::duration>(run_time * fraction(random));
          const std::string run = command(attempt);
          ++started;
          if (home.RunAndKill(run, delay).killed) ++landed;
          home.ExpectWhole(run + " killed after " + std::to_string(Milliseconds(delay)) +
                           " ms (attempt " + std::to_string(attempt) + ")");
          if (::testing::Test::HasFailure()) break;
        }
        kills += landed;
      });
    }
    for (std::thread& thread : threads) thread.join();
    runs = started;
    return kills;
  }

  testing_support::TempDir folder_;
  Expected expected_;
  std::vector<Home> homes_;
};

TEST_F(KillTest, LiveKilledAnywhereLeavesEveryFileWhole) {
  SetDemoTime(600);
  ASSERT_NO_FATAL_FAILURE(PrepareFirstHome());
  CopyFirstHome();
  const Clock::duration run_time = RunWholeEverywhere("live --once --league 10001 --week 1");
  for (Home& home : homes_) {
    ASSERT_NO_FATAL_FAILURE(home.ExpectWhole("after a whole run"));
    ASSERT_GT(home.week_lines(), 32) << "a whole run brought no statistics";
  }

  const Clock::time_point start = Clock::now();
  int runs = 0;
  const int kills = KillEverywhere(
      run_time, [](int) { return std::string("live --league 10001 --week 1"); },
      // Every run finds newer statistics to write.
      [](int) { Server().Advance(30); }, runs);
  EXPECT_GE(kills, kKills);
  std::printf("[ kills    ] live: %d kills of %d runs in %d homes, runs of %.0f ms, in %.1f s\n",
              kills, runs, kHomes, Milliseconds(run_time),
              std::chrono::duration<double>(Clock::now() - start).count());
}

TEST_F(KillTest, ImportKilledAnywhereLeavesEveryFileWhole) {
  SetDemoTime(600);
  ASSERT_NO_FATAL_FAILURE(PrepareFirstHome());
  homes_[0].RunWhole("live --once --league 10001 --week 1");
  CopyFirstHome();
  const Clock::duration run_time = RunWholeEverywhere("import --league 10002 --franchise 2");
  for (Home& home : homes_) {
    home.Imported("10002");
    ASSERT_NO_FATAL_FAILURE(home.ExpectWhole("after whole runs"));
  }

  // The third league is first imported under the kills.
  const Clock::time_point start = Clock::now();
  int runs = 0;
  const int kills = KillEverywhere(
      run_time,
      [](int attempt) {
        const int n = attempt % 3 + 1;
        return "import --league 1000" + std::to_string(n) + " --franchise " + std::to_string(n);
      },
      [](int) {}, runs);
  EXPECT_GE(kills, kKills);
  std::printf("[ kills    ] import: %d kills of %d runs in %d homes, runs of %.0f ms, in %.1f s\n",
              kills, runs, kHomes, Milliseconds(run_time),
              std::chrono::duration<double>(Clock::now() - start).count());
}

}  // namespace
}  // namespace scrimlet::e2e
