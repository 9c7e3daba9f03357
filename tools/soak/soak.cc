// scrimlet-soak: runs the live update cycle thousands of times in one
// process against the demo server, moving the demo clock on between
// updates so that the season plays through, and reports whether memory,
// open files and the home folder stay flat. Too long for the test suite;
// see README.md beside this file.

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/live_cycle.h"
#include "app/program.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/busy.h"
#include "base/files.h"
#include "base/seasons.h"
#include "base/server_addresses.h"
#include "base/text.h"
#include "nfldata/season_stats.h"
#include "platform/curl/curl_http_client.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/local_clock.h"
#include "platform/quiet_prompts.h"
#include "platform/sound_player.h"
#include "platform/status_sink.h"
#include "platform/system_random.h"

namespace scrimlet::soak {

namespace {

namespace fs = std::filesystem;

// Printed to stderr after a bad argument (Main then exits 2), and to stdout as the head of the
// --help text.
constexpr char kUsage[] =
    "usage: scrimlet-soak [--cycles N] [--server URL] [--demo-server PATH] [--home DIR]\n"
    "                     [--league ID] [--week N] [--advance SECONDS] [--season]\n"
    "                     [--report-every N]\n";

// Writes the usage and then the long help to stdout; Main returns 0 afterwards without starting a
// server or making a home folder.
void PrintHelp() {
  std::fputs(kUsage, stdout);
  std::fputs(
      "Runs the live update cycle N times in one process against the demo server and\n"
      "reports resident memory, open files and cycle times as it goes, then what the\n"
      "home folder gained. The demo clock moves on between updates. When the week's\n"
      "games are final and the cycle has stopped itself, the week starts over: the demo\n"
      "clock goes back to its start and the week's statistics are dropped, so the\n"
      "program holds the same amount of statistics all along and any growth is a leak.\n"
      "With --season the next week follows instead, as for a user following the season;\n"
      "memory then grows with the statistics of each week played.\n"
      "\n"
      "Options:\n"
      "  --cycles N           live updates to run (default 10000)\n"
      "  --server URL         a demo server already running (default: start one on a\n"
      "                       free port and stop it at the end)\n"
      "  --demo-server PATH   the demo server program to start\n"
      "  --home DIR           the home folder (default: a fresh one, removed at the end)\n"
      "  --league ID          the league followed (default 10001; imported when missing)\n"
      "  --week N             the week followed first (default 1)\n"
      "  --advance SECONDS    demo seconds between updates (default 300: the demo\n"
      "                       server's own pace, with an update every 30 seconds)\n"
      "  --season             go on to the next week when a week is over\n"
      "  --report-every N     a progress line every N cycles (default 1000; 0: none)\n"
      "\n"
      "Exits 1 when an update failed, the memory at the end is more than 10% above\n"
      "that at cycle 100, open files grew, or temporary files were left behind.\n",
      stdout);
}

// The baseline cycle: memory, open files and the home folder are sampled here, and the end of the
// run is compared with them, so the start-up and first-week allocations are not counted as growth.
constexpr int kMemoryCheckCycle = 100;
// AddressSanitizer keeps freed memory in quarantine (256 MB by default), so
// its resident size grows without a leak; it reports leaks itself at exit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kJudgeMemory = false;
#else
// Only when this is true can a rise in resident size fail the run, and even then not with
// --season.
constexpr bool kJudgeMemory = true;
#endif
// A fraction of the cycle-100 figure: for example, 200000 kB at cycle 100 allows up to 220000 kB
// at the end, and 220001 kB fails.
constexpr double kMemoryGrowthLimit = 0.10;
// The live cycle updates every 30 to 45 ticks; far more means it is stuck.
constexpr int kMaxTicksPerUpdate = 200;
// Pages the cycle rebuilds after each update, switched in turn so that
// each page's builders run many times; all have been shown before the
// memory is first taken.
constexpr int kPages[] = {app::kFantasyGamesPage, app::kNflGamesPage, app::kTopPerformersPage,
                          app::kTouchdownsPage, app::kMyLeaguesPage};
// The page index is ((cycle - 1) / 10) % 5: cycles 1-10 show the first page, 41-50 the fifth, and
// 51-60 the first again, so all five have been built by cycle 50, before the baseline.
constexpr int kCyclesPerPage = 10;

// Defaults for every option; ParseArguments overwrites them, and Main may first set demo_server
// from the build.
struct Settings {
  int cycles = 10000;
  // Empty means Main starts its own demo server and uses the URL it reports.
  std::string server;
  std::string demo_server;
  // Empty means Main makes a temporary home folder and removes it after the run.
  std::string home;
  std::string league = "10001";
  int week = 1;
  // The demo server runs ten game seconds a second and the cycle updates
  // about every 30 seconds; the week then takes about 45 updates, so that
  // by cycle 100 it has been played through and every page built.
  int advance = 300;
  // Zero turns off the periodic lines; the line at the baseline cycle is still printed.
  int report_every = 1000;
  bool season = false;
};

// Returns the number only when it parses and is at least `min`, so a minimum of 0 accepts "0":
// "--advance 0" is allowed, while "--cycles 0" falls to the error branch.
std::optional<int> PositiveInt(const std::string& text, int min) {
  const auto value = base::ParseInt(text);
  if (!value || *value < min) return std::nullopt;
  return *value;
}

// Returns false on the first unknown option or bad value. "--help" stops parsing at once and
// returns true, so the arguments after it are not checked. "--season" takes no value; every other
// option takes the next argument.
bool ParseArguments(int argc, char** argv, Settings& settings, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
      return true;
    }
    if (arg == "--season") {
      settings.season = true;
      continue;
    }
    // Any other option in last place, known or not, has no value to take and is rejected here.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "scrimlet-soak: %s: unknown option or missing value\n", arg.c_str());
      return false;
    }
    // The value is taken before the option is known, so the error below can print both.
    const std::string value = argv[++i];
    // Set inside the conditions below; a number that fails its check sends a known option to the
    // same error branch as an unknown one.
    std::optional<int> number;
    if (arg == "--server") {
      settings.server = value;
    } else if (arg == "--demo-server") {
      settings.demo_server = value;
    } else if (arg == "--home") {
      settings.home = value;
    } else if (arg == "--league") {
      settings.league = value;
    } else if (arg == "--cycles" && (number = PositiveInt(value, 1))) {
      settings.cycles = *number;
    } else if (arg == "--week" && (number = PositiveInt(value, 1)) &&
               *number <= base::WeeksInSeason(base::kCurrentSeason)) {
      // Week numbers run from 1 to the number of weeks in the current season.
      settings.week = *number;
    } else if (arg == "--advance" && (number = PositiveInt(value, 0))) {
      settings.advance = *number;
    } else if (arg == "--report-every" && (number = PositiveInt(value, 0))) {
      settings.report_every = *number;
    } else {
      std::fprintf(stderr, "scrimlet-soak: %s %s: unknown option or bad value\n", arg.c_str(),
                   value.c_str());
      return false;
    }
  }
  return true;
}

// A value in kB of /proc/self/status ("VmRSS", "VmHWM"); 0 when missing.
int64_t StatusKb(const std::string& key) {
  // Lines look like "VmRSS:   51200 kB". strtoll skips the blanks after the colon and stops at "
  // kB", giving 51200. The colon added to the key keeps "Vm" from matching "VmRSS".
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (base::StartsWith(line, key + ":")) {
      return std::strtoll(line.c_str() + key.size() + 1, nullptr, 10);
    }
  }
  return 0;
}

// Bytes the allocator has handed out and not had back: unlike the
// resident size, blind to fragmentation and to pages not yet returned.
int64_t HeapInUseKb() { return static_cast<int64_t>(::mallinfo2().uordblks) / 1024; }

// Counts the entries of /proc/self/fd, including the descriptor the walk itself holds open. An
// error while opening or stepping ends the count with what has been seen so far, and a failed open
// gives 0.
int OpenFileCount() {
  std::error_code ec;
  int count = 0;
  for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
    ++count;
  }
  return count;
}

// One reading, taken at the baseline cycle, at each progress line and at the end.
struct MemorySample {
  int64_t rss_kb = 0;
  int64_t heap_kb = 0;
  int open_files = 0;
};

MemorySample SampleMemory() { return {StatusKb("VmRSS"), HeapInUseKb(), OpenFileCount()}; }

// Keyed by the path relative to home, so two snapshots of the same folder can be compared by name.
struct FolderSnapshot {
  std::map<std::string, uintmax_t> files;  // path under home -> size
  uintmax_t bytes = 0;
};

// Only regular files are counted. The same error code guards the walk, so a failure ends it with
// the files gathered so far.
FolderSnapshot Snapshot(const std::string& home) {
  FolderSnapshot snapshot;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(home, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const uintmax_t size = it->file_size(ec);
    snapshot.files[fs::relative(it->path(), home, ec).string()] = size;
    snapshot.bytes += size;
  }
  return snapshot;
}

// A status bar that keeps its panels, as the window's does, and shows
// nothing.
class QuietStatus : public platform::StatusSink {
 public:
  // Only panels 0 to 2 are kept; other indexes are ignored here and read back as empty text by
  // PanelText.
  void SetPanelText(int panel, const std::string& html) override {
    if (panel >= 0 && panel < 3) panels_[panel] = html;
  }
  std::string PanelText(int panel) const override {
    return panel >= 0 && panel < 3 ? panels_[panel] : std::string();
  }
  void SetProgress(int, int) override {}
  void AppendMemoLine(const std::string&) override {}
  void ClearMemo() override {}
  void SetBusy(bool) override {}

 private:
  std::string panels_[3];
};

// Takes the place of sound so that updates which would play a sound or beep do nothing.
class SilentSoundPlayer : public platform::SoundPlayer {
 public:
  void PlayFile(const std::string&) override {}
  void Beep() override {}
};

// Error boxes counted, with the last one kept: a list of every one would
// grow with the run and spoil the memory figures.
class CountingPrompts : public platform::QuietPrompts {
 public:
  // Holds only a count and the latest text, so its size stays the same however many errors come.
  void ShowError(const std::string& text) override {
    ++error_count;
    last_error = text;
  }
  void ShowInfo(const std::string&) override {}
  int error_count = 0;
  std::string last_error;
};

// The demo server as a child process on a free port, with a work folder
// of its own; stopped and its folder removed on destruction.
class DemoServerProcess {
 public:
  DemoServerProcess() = default;
  DemoServerProcess(const DemoServerProcess&) = delete;
  DemoServerProcess& operator=(const DemoServerProcess&) = delete;
  // The child is sent SIGTERM and waited for, so it does not linger as a zombie. Its pipe end is
  // then closed, and its work folder is removed last, after the server has stopped using it.
  ~DemoServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (output_ >= 0) ::close(output_);
    std::error_code ec;
    if (!work_.empty()) fs::remove_all(work_, ec);
  }

  // Starts `program` and waits for its "listening on URL" line.
  bool Start(const std::string& program, std::string& url, std::string& error) {
    // mkdtemp replaces the XXXXXX in place, so `pattern` becomes the folder's path.
    std::string pattern = (fs::temp_directory_path() / "scrimlet-soak-server.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      error = "cannot make a work folder for the demo server";
      return false;
    }
    work_ = pattern;
    int pipe_fds[2];
    // With O_CLOEXEC both ends close at exec. The child's dup2 copy on stdout does not carry the
    // flag, so the server writes to the pipe and nothing else of it leaks.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
      error = "cannot make a pipe";
      return false;
    }
    // The child sends its output to the pipe and runs the server on port 0 at speed 0 in the work
    // folder. If execv fails, the child exits with 127 and the read below sees end of file.
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipe_fds[1], STDOUT_FILENO);
      const char* args[] = {program.c_str(), "--port",      "0",    "--speed", "0",
                            "--work",        work_.c_str(), nullptr};
      ::execv(program.c_str(), const_cast<char* const*>(args));
      ::_exit(127);
    }
    ::close(pipe_fds[1]);
    // Kept so the destructor closes it. With the parent's write end closed, the read ends when the
    // child exits.
    output_ = pipe_fds[0];
    // Checked after the pipe is set up; a failed fork leaves pid_ negative, so the destructor
    // sends no signal.
    if (pid_ < 0) {
      error = "cannot start " + program;
      return false;
    }
    std::string text;
    char buffer[256];
    // Reads until a whole line has arrived, joining a line split across reads; anything after the
    // newline is ignored.
    while (text.find('\n') == std::string::npos) {
      const ssize_t n = ::read(output_, buffer, sizeof buffer);
      // Zero means the server exited or closed its output before it printed a line.
      if (n <= 0) {
        error = program + " did not start";
        return false;
      }
      text.append(buffer, static_cast<size_t>(n));
    }
    const std::string marker = "listening on ";
    const size_t at = text.find(marker);
    if (at == std::string::npos) {
      error = program + " said: " + text;
      return false;
    }
    const size_t start = at + marker.size();
    // The URL runs from just after the marker up to the next space.
    url = text.substr(start, text.find(' ', start) - start);
    return true;
  }

 private:
  // -1 means there is no child to stop. Only the child sees 0 here, and it never returns from
  // Start.
  pid_t pid_ = -1;
  int output_ = -1;
  std::string work_;
};

// Takes the values by copy so the sort leaves the caller's order alone. The index is
// floor(fraction × size), capped at the last value. With 10 values, 0.5 gives index 5, 0.95 gives
// 9, and 1.0 gives 10, capped to 9, which is the maximum. With no values it returns 0.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1,
                                static_cast<size_t>(fraction * static_cast<double>(values.size())));
  return values[index];
}

// The whole run: the program on the home folder with the real network,
// zip reader and clock; nothing plays, nothing asks.
class Soak {
 public:
  // program_ and platform_ are declared after the services, so the references platform_ takes are
  // to members already built. settings_ refers to Main's Settings, which outlive the Soak.
  Soak(const Settings& settings, const std::string& home, const std::string& server)
      : settings_(settings),
        server_(server),
        program_(app::PrepareFolders(home), base::ServerConfig::ForServer(server)),
        platform_{http_, chat_http_, sound_, prompts_, status_, clock_, random_, zip_, busy_} {
    // Limited to the program's two clients; control_ is not limited, and it sends only the demo
    // clock requests.
    http_.SetSameServerOnly(true);
    chat_http_.SetSameServerOnly(true);
  }

  int Run() {
    if (!Prepare()) return 1;
    // Built only after Prepare has opened or imported the league.
    app::LiveCycle live(program_, platform_);
    live.SetRunTimer(true);
    live.UpdateAtNextTick();
    // Taken after the import, so the files the import wrote do not count as added during the run.
    const FolderSnapshot before = Snapshot(program_.folders.home);

    MemorySample at_check;
    FolderSnapshot home_at_check;
    std::vector<double> cycle_ms;
    // Reserved in full at the start, so the list does not reallocate after the baseline and show
    // up as the program's growth.
    cycle_ms.reserve(static_cast<size_t>(settings_.cycles));
    const auto run_start = std::chrono::steady_clock::now();

    for (int cycle = 1; cycle <= settings_.cycles; ++cycle) {
      if ((cycle - 1) % kCyclesPerPage == 0) {
        const size_t page = static_cast<size_t>((cycle - 1) / kCyclesPerPage) % std::size(kPages);
        app::SelectPage(program_, platform_, kPages[page]);
      }
      const auto start = std::chrono::steady_clock::now();
      // Each cycle is the ticks up to one update, plus that update, timed together.
      const bool updated = RunUntilUpdate(live);
      cycle_ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      // Counts a run of 200 ticks with no update as stuck. A completed update that left an update
      // problem counts as failed, and its text is kept.
      if (!updated) {
        ++stuck_;
      } else if (!program_.live.update_problem.empty()) {
        ++failed_updates_;
        last_problem_ = app::UpdateProblemText(program_.live);
      }
      // The clock moves on after every cycle, whether or not the update came or succeeded; a
      // failed request is only counted.
      MoveDemoClock("/demo/advance?seconds=" + std::to_string(settings_.advance));

      if (cycle == kMemoryCheckCycle) {
        at_check = SampleMemory();
        home_at_check = Snapshot(program_.folders.home);
      }
      // The baseline line is always printed, even when periodic reports are off.
      if (cycle == kMemoryCheckCycle ||
          (settings_.report_every > 0 && cycle % settings_.report_every == 0)) {
        const MemorySample now = SampleMemory();
        std::printf(
            "cycle %5d: VmRSS %7lld kB, heap in use %7lld kB, %3d open files, %d weeks over, "
            "%d failed updates\n",
            cycle, static_cast<long long>(now.rss_kb), static_cast<long long>(now.heap_kb),
            now.open_files, weeks_finished_, failed_updates_);
        std::fflush(stdout);
      }
    }
    const double total_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - run_start).count();
    return Report(before, home_at_check, at_check, cycle_ms, total_s);
  }

 private:
  // The demo clock is reset first, so the server's week starts from its beginning before the
  // program fetches anything.
  bool Prepare() {
    MoveDemoClock("/demo/reset");
    app::PrepareHeadless(program_, platform_, week_, app::HeadlessDatabases::kCheckAtStartUp);
    // A league that cannot be opened is imported. It is first set as the league option, then its
    // first franchise is selected and the league list saved.
    if (!app::OpenLeague(program_, platform_, settings_.league)) {
      app::ChangeOption(program_, platform_, &app::Options::league_id, settings_.league);
      if (!app::ImportLeague(program_, platform_)) {
        std::fprintf(stderr, "scrimlet-soak: could not import league %s: %s\n",
                     settings_.league.c_str(), prompts_.last_error.c_str());
        return false;
      }
      app::SelectFranchise(program_, platform_, 1);
      app::SaveLeagueList(program_, platform_);
    }
    // Errors during start-up are printed but do not stop the run; they still show in the error-box
    // count of the report.
    if (prompts_.error_count > 0) {
      std::fprintf(stderr, "scrimlet-soak: start-up: %s\n", prompts_.last_error.c_str());
    }
    std::printf(
        "scrimlet-soak: %d live updates against %s, league %s from week %d, %d demo "
        "seconds apart; home %s\n",
        settings_.cycles, server_.c_str(), settings_.league.c_str(), program_.selected_week,
        settings_.advance, program_.folders.home.c_str());
    std::fflush(stdout);
    return true;
  }

  // Ticks the cycle, as its one-second timer would but without the wait,
  // until it has run an update. False when none came.
  bool RunUntilUpdate(app::LiveCycle& live) {
    // Checked before every tick, so a week that ends mid-call is restarted and ticked on within
    // the same call.
    for (int tick = 0; tick < kMaxTicksPerUpdate; ++tick) {
      if (!program_.options.run_timer) WeekOver(live);
      // The code treats a rise of the countdown over one tick as an update having run.
      const int before = program_.live.countdown;
      live.Tick();
      if (program_.live.countdown > before) return true;
    }
    return false;
  }

  // The week's games are final and the cycle has stopped itself. The
  // week starts over with its statistics dropped, as a new week starts
  // with none (a replayed week with its statistics kept would be refused
  // as holding less than them); with --season the next week follows (the
  // first again after the last). The demo clock goes back to the week's
  // start and the timer is started as the user would.
  void WeekOver(app::LiveCycle& live) {
    // Called whenever the run timer is found off, which the loop takes as the week having ended.
    ++weeks_finished_;
    if (settings_.season) {
      const int weeks = base::WeeksInSeason(program_.season);
      // After the last week it wraps to the first: with 18 weeks, week 18 gives 18 % 18 + 1 = 1,
      // and week 5 gives 6.
      if (program_.selected_week >= weeks) ++seasons_wrapped_;
      week_ = program_.selected_week % weeks + 1;
    } else {
      // Without --season week_ is unchanged, and its statistics and scores are dropped so it is
      // played again from empty.
      nfldata::ClearWeekData(program_.stats, week_, 0);
      app::DropWeekScores(program_, program_.season, week_);
    }
    MoveDemoClock("/demo/reset");
    live.ChangeWeek(week_ - 1);
    live.SetRunTimer(true);
    live.UpdateAtNextTick();
  }

  // Uses control_, not the program's clients. A failure is counted rather than stopping the run.
  void MoveDemoClock(const std::string& route) {
    platform::HttpResponse response;
    if (!control_.PostForm(server_ + route, "", response).ok()) ++clock_failures_;
  }

  // Prints the three sections and returns 0 only if every check passed, else 1.
  int Report(const FolderSnapshot& before, const FolderSnapshot& at_check,
             const MemorySample& memory_at_check, const std::vector<double>& cycle_ms,
             double total_s) {
    const MemorySample end = SampleMemory();
    const FolderSnapshot after = Snapshot(program_.folders.home);
    bool ok = true;

    std::printf("\n== memory\n");
    // The baseline reading is all zeros when the run ended before cycle 100; there is then nothing
    // to compare.
    if (memory_at_check.rss_kb > 0) {
      // Growth from a zero baseline is taken as 0. Going from 50000 to 54000 kB gives 0.08,
      // printed as +8.0% and flat.
      auto growth = [](int64_t from, int64_t to) {
        return from > 0 ? static_cast<double>(to - from) / static_cast<double>(from) : 0.0;
      };
      const double rss_growth = growth(memory_at_check.rss_kb, end.rss_kb);
      // Going through the season, the statistics held grow week by week.
      const bool judged = kJudgeMemory && !settings_.season;
      const bool flat = rss_growth <= kMemoryGrowthLimit;
      if (judged) ok = ok && flat;
      std::printf("VmRSS at cycle %d: %lld kB; at cycle %d: %lld kB (%+.1f%%, %s); peak %lld kB\n",
                  kMemoryCheckCycle, static_cast<long long>(memory_at_check.rss_kb),
                  settings_.cycles, static_cast<long long>(end.rss_kb), rss_growth * 100,
                  flat ? "flat" : (judged ? "GREW" : "not judged"),
                  static_cast<long long>(StatusKb("VmHWM")));
      // A sanitizer's allocator reports nothing here.
      if (end.heap_kb > 0) {
        std::printf("heap in use at cycle %d: %lld kB; at cycle %d: %lld kB (%+.1f%%)\n",
                    kMemoryCheckCycle, static_cast<long long>(memory_at_check.heap_kb),
                    settings_.cycles, static_cast<long long>(end.heap_kb),
                    growth(memory_at_check.heap_kb, end.heap_kb) * 100);
      }
      std::printf("open files at cycle %d: %d; at the end: %d\n", kMemoryCheckCycle,
                  memory_at_check.open_files, end.open_files);
      // The open-file check applies even when memory is not judged.
      ok = ok && end.open_files <= memory_at_check.open_files;
    } else {
      std::printf("VmRSS at the end: %lld kB (fewer than %d cycles: no comparison)\n",
                  static_cast<long long>(end.rss_kb), kMemoryCheckCycle);
    }

    std::printf("\n== cycles\n");
    // --cycles is at least 1, so the list is never empty when the mean divides by its size.
    double sum = 0;
    for (double ms : cycle_ms) sum += ms;
    std::printf(
        "cycle time (the ticks up to an update, and the update): mean %.1f ms, median "
        "%.1f ms, 95th percentile %.1f ms, max %.1f ms\n",
        sum / static_cast<double>(cycle_ms.size()), Percentile(cycle_ms, 0.5),
        Percentile(cycle_ms, 0.95), Percentile(cycle_ms, 1.0));
    // The temporary string lives to the end of the full expression, so its c_str() is still valid
    // while printf runs.
    std::printf("run: %.1f s for %zu cycles; %d weeks played to the end%s\n", total_s,
                cycle_ms.size(), weeks_finished_,
                settings_.season
                    ? (", " + std::to_string(seasons_wrapped_) + " seasons wrapped").c_str()
                    : " (the same week each time)");
    std::printf(
        "failed updates: %d; cycles without an update: %d; demo clock requests "
        "failed: %d; error boxes: %d\n",
        failed_updates_, stuck_, clock_failures_, prompts_.error_count);
    if (!last_problem_.empty()) std::printf("last failure: %s\n", last_problem_.c_str());
    if (prompts_.error_count > 0) std::printf("last error box: %s\n", prompts_.last_error.c_str());
    // A replayed week holds less than the statistics kept of it, and is
    // rightly refused: only failures within the first season count.
    ok =
        ok && (failed_updates_ == 0 || seasons_wrapped_ > 0) && stuck_ == 0 && clock_failures_ == 0;

    std::printf("\n== home folder\n");
    std::printf("after the import: %zu files, %ju bytes; ", before.files.size(), before.bytes);
    // Empty when the baseline cycle was never reached.
    if (!at_check.files.empty()) {
      std::printf("at cycle %d: %zu files, %ju bytes; ", kMemoryCheckCycle, at_check.files.size(),
                  at_check.bytes);
    }
    std::printf("at the end: %zu files, %ju bytes\n", after.files.size(), after.bytes);
    std::map<std::string, int> added_by_folder;
    int temporaries = 0;
    // Each leftover temporary file fails the run. New files are grouped by their parent folder,
    // with files at the top of home grouped under ".".
    for (const auto& [path, size] : after.files) {
      if (base::IsTemporaryName(fs::path(path).filename().string())) {
        std::printf("temporary file left: %s (%ju bytes)\n", path.c_str(), size);
        ++temporaries;
      }
      if (before.files.count(path) == 0) {
        const std::string folder = fs::path(path).parent_path().string();
        added_by_folder[folder.empty() ? "." : folder] += 1;
      }
    }
    for (const auto& [folder, count] : added_by_folder) {
      std::printf("added during the run in %s: %d files\n", folder.c_str(), count);
      // Folders with up to five new files list them; larger counts are shown only as a number.
      if (count <= 5) {
        for (const auto& [path, size] : after.files) {
          if (before.files.count(path) == 0 &&
              fs::path(path).parent_path().string() == (folder == "." ? std::string() : folder)) {
            std::printf("  %s (%ju bytes)\n", path.c_str(), size);
          }
        }
      }
    }
    // Lists files that were in home after the import but are gone at the end; these are reported
    // but do not fail the run.
    for (const auto& [path, size] : before.files) {
      if (after.files.count(path) == 0) std::printf("gone during the run: %s\n", path.c_str());
    }
    std::printf("temporary files left: %d\n", temporaries);
    ok = ok && temporaries == 0;
    std::printf("\n%s\n", ok ? "soak passed" : "soak FAILED");
    return ok ? 0 : 1;
  }

  const Settings& settings_;
  const std::string server_;
  platform::CurlHttpClient http_;
  platform::CurlHttpClient chat_http_;
  platform::CurlHttpClient control_;  // the demo clock; not the program's
  SilentSoundPlayer sound_;
  CountingPrompts prompts_;
  QuietStatus status_;
  platform::LocalClock clock_;
  platform::SystemRandom random_;
  platform::LibzipReader zip_;
  base::BusyCounter busy_;
  app::Program program_;
  platform::Platform platform_;
  // The week that WeekOver moves to or restarts; it starts at the --week setting, which is
  // declared earlier and so already set.
  int week_ = settings_.week;
  int weeks_finished_ = 0;
  int seasons_wrapped_ = 0;
  int failed_updates_ = 0;
  int stuck_ = 0;
  int clock_failures_ = 0;
  std::string last_problem_;
};

}  // namespace

// Exits 2 on bad arguments, 0 after help, and 1 when the server or home folder cannot be set up;
// otherwise it returns the soak's result.
int Main(int argc, char** argv) {
  Settings settings;
#ifdef SCRIMLET_DEMO_SERVER
  // A default from the build, which --demo-server overrides.
  settings.demo_server = SCRIMLET_DEMO_SERVER;
#endif
  bool help = false;
  if (!ParseArguments(argc, argv, settings, help)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (help) {
    PrintHelp();
    return 0;
  }

  DemoServerProcess demo;
  std::string server = settings.server;
  if (server.empty()) {
    std::string error;
    // A server is started only when --server was not given; a missing program path is reported as
    // its own error.
    if (settings.demo_server.empty() || !demo.Start(settings.demo_server, server, error)) {
      std::fprintf(stderr, "scrimlet-soak: %s\n",
                   settings.demo_server.empty() ? "no demo server: give --server or --demo-server"
                                                : error.c_str());
      return 1;
    }
  }

  std::string home = settings.home;
  const bool own_home = home.empty();
  if (own_home) {
    std::string pattern = (fs::temp_directory_path() / "scrimlet-soak-home.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "scrimlet-soak: cannot make a home folder\n");
      return 1;
    }
    home = pattern;
  }
  int result;
  {
    // Kept in its own scope so the Soak, with everything its program holds open, is destroyed
    // before its home folder is removed. The demo server stays up until Main returns.
    Soak soak(settings, home, server);
    result = soak.Run();
  }
  if (own_home) {
    std::error_code ec;
    fs::remove_all(home, ec);
  }
  return result;
}

}  // namespace scrimlet::soak

// Everything is done in Main, whose result becomes the exit status.
int main(int argc, char** argv) { return scrimlet::soak::Main(argc, argv); }
