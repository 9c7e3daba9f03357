// scrimlet-cli update killed (SIGKILL) before each write and each rename
// of its database install, one run per step: after every kill the home
// folder's databases load, all of the version set held before or all of
// the one published.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "e2e/demo_server_fixture.h"
#include "nfldata/database_update.h"
#include "nfldata/nfl_data.h"
#include "support/temp_dir.h"

extern char** environ;

namespace scrimlet::e2e {
namespace {

namespace fs = std::filesystem;

// The versions of the eight files as a load finds them.
using VersionSet = std::array<int, 8>;

VersionSet LoadedVersions(const std::string& resource) {
  nfldata::NflData nfl;
  nfldata::LoadNflDatabases(resource, nfl);
  nfldata::LoadSchedule(resource, nfl);
  VersionSet set{};
  size_t i = 0;
  for (const nfldata::DatabaseVersions* v : {&nfl.player_versions, &nfl.transaction_versions,
                                             &nfl.injury_versions, &nfl.schedule_versions}) {
    set[i++] = v->database.version;
    set[i++] = v->update.version;
  }
  return set;
}

std::string Text(const VersionSet& set) {
  std::string text;
  for (int v : set) text += std::to_string(v) + " ";
  return text;
}

// Runs `update` on `home`, killed before the rename or deletion numbered
// `kill_at` in its data folder; whether the kill landed.
bool RunUpdateKilledAt(const std::string& home, int kill_at) {
  const std::string resource = home + "/Resource";
  std::vector<std::string> args = {SCRIMLET_CLI, "--home",           home,
                                   "--server",   Server().BaseUrl(), "update"};
  // A sanitizer runtime wants to be loaded first; the shim goes before it.
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::vector<std::string> env_text = {
      std::string("LD_PRELOAD=") + SCRIMLET_KILL_SHIM, "SCRIMLET_KILL_FOLDER=" + resource,
      "SCRIMLET_KILL_AT=" + std::to_string(kill_at),
      std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
          "verify_asan_link_order=0"};
  for (char** e = environ; *e != nullptr; ++e) {
    if (!base::StartsWith(*e, "ASAN_OPTIONS=") && !base::StartsWith(*e, "LD_PRELOAD=")) {
      env_text.emplace_back(*e);
    }
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(failed, 0);
  if (failed != 0) return false;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0) << "update failed, not killed";
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Runs with the kill tests. It publishes newer databases, so it comes after
// those that expect the first ones.
class UpdateKillTest : public DemoServerTest {};

TEST_F(UpdateKillTest, KilledAtEveryInstallStepLeavesOneVersionSet) {
  testing_support::TempDir folder;
  const std::string before = folder.File("before");
  ASSERT_EQ(RunCli(before, "update").find("*** UPDATES DONE ***") != std::string::npos, true);
  const VersionSet old_set = LoadedVersions(before + "/Resource");
  // Three databases newer, each bringing its update file along.
  for (const char* file : {"play2005.nfl", "inj2005.nfl", "sch2005.nfl"}) {
    ASSERT_EQ(Post(Url(std::string("/demo/publish?file=") + file), "").status_code, 200);
  }

  const std::string home = folder.File("home");
  VersionSet new_set{};
  int kills = 0;
  for (int kill_at = 1;; ++kill_at) {
    SCOPED_TRACE("killed at step " + std::to_string(kill_at));
    ASSERT_LT(kill_at, 200) << "update never ran to its end";
    fs::remove_all(home);
    fs::copy(before, home, fs::copy_options::recursive);
    const bool killed = RunUpdateKilledAt(home, kill_at);
    const VersionSet loaded = LoadedVersions(home + "/Resource");
    if (!killed) {
      new_set = loaded;
      break;
    }
    ++kills;
    if (loaded != old_set) {
      // Once decided, every later step must give the same new set.
      if (new_set == VersionSet{}) new_set = loaded;
      EXPECT_EQ(Text(loaded), Text(new_set)) << "a mix of the two sets";
    }
    for (const auto& entry : fs::directory_iterator(home + "/Resource")) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.ends_with(".new") || name == nfldata::kInstallJournal) << name;
    }
  }
  EXPECT_NE(Text(new_set), Text(old_set));
  EXPECT_GE(kills, 10);  // the writes and renames of five files and the journal
  std::printf("[ kills    ] update: killed at each of %d steps; %s -> %s\n", kills,
              Text(old_set).c_str(), Text(new_set).c_str());
}

}  // namespace
}  // namespace scrimlet::e2e
