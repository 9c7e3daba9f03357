// The desktop notifier against a private session bus: without a
// notification service, then with the test service, which clicks each
// notification as soon as it arrives.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdbus/sdbus_notifier.h"
#include "support/temp_dir.h"

// posix_spawnp below passes the test's own environment, including the DBUS_SESSION_BUS_ADDRESS
// that SetUp replaces.
extern char** environ;

namespace scrimlet::platform {
namespace {

// Starts `argv` with its output to `out` (or /dev/null); 0 on failure.
pid_t Spawn(std::vector<std::string> args, int out = -1) {
  // The child's stdin always reads /dev/null; its stdout goes to `out` when one is given, or else
  // to /dev/null.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (out >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  std::vector<char*> argv;
  // `args` is taken by value, so data() gives writable char pointers that stay alive until the
  // spawn returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void Stop(pid_t pid) {
  // A pid of 0 means the process never started, so there is nothing to signal; after SIGTERM,
  // waitpid reaps the child.
  if (pid == 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

class NotifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v dbus-daemon >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "no dbus-daemon";
    }
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    // The daemon prints its address on fd 1, the pipe's write end; --nofork keeps the returned pid
    // the daemon itself, so Stop ends the bus.
    bus_ = Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, out[1]);
    ::close(out[1]);
    ASSERT_NE(bus_, 0);
    std::string address;
    // The address is read one byte at a time up to the newline, each byte waiting up to 5 seconds.
    pollfd p{out[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 5000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') address += c;
    ::close(out[0]);
    ASSERT_FALSE(address.empty());
    // The previous address is saved so that TearDown puts it back, or unsets the variable if there
    // was none.
    const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (previous != nullptr) previous_ = previous;
    had_previous_ = previous != nullptr;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  }
  void TearDown() override {
    // The service is stopped before the bus it is connected to.
    Stop(service_);
    Stop(bus_);
    if (had_previous_) {
      ::setenv("DBUS_SESSION_BUS_ADDRESS", previous_.c_str(), 1);
    } else {
      ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
  }

  void StartService(const std::string& notes) {
    const std::string ready = folder_.File("ready");
    // With "click", the service invokes the default action of each notification as soon as it
    // arrives.
    service_ = Spawn({SCRIMLET_NOTIFICATION_SERVER, notes, ready, "click"});
    ASSERT_NE(service_, 0);
    // The service creates `ready` once it owns the name; this waits up to 100 × 50 ms = 5 s for
    // it.
    for (int i = 0; i < 100 && !std::filesystem::exists(ready); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(std::filesystem::exists(ready));
  }

  testing_support::TempDir folder_;
  pid_t bus_ = 0;
  pid_t service_ = 0;
  std::string previous_;
  bool had_previous_ = false;
};

TEST_F(NotifierTest, SaysWhenNoServiceRunsThenShowsAndHearsTheClick) {
  SdBusNotifier notifier;
  DesktopNotification n{"Scrimlet: Gridiron",
                        "Gridiron: won against M\u00fcller",
                        {{"default", "Open"}, {"league:10002", "Open Money"}}};
  uint32_t id = 0;
  std::string why;
  // The private bus has no notification service yet, so Show must fail and give the reason.
  EXPECT_FALSE(notifier.Show(n, id, why));
  EXPECT_EQ(why, "no desktop notification service is running");
  EXPECT_TRUE(notifier.TakeChosenActions().empty());

  const std::string notes = folder_.File("notes.jsonl");
  StartService(notes);
  ASSERT_TRUE(notifier.Show(n, id, why)) << why;
  // 1, because the service numbers its notifications from 1 and this is its first.
  EXPECT_EQ(id, 1u);
  std::ifstream in(notes);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // The keys come in alphabetical order, since nlohmann::json keeps object keys sorted.
  EXPECT_EQ(line,
            "{\"actions\":[\"default\",\"Open\",\"league:10002\",\"Open Money\"],"
            "\"body\":\"Gridiron: won against M\u00fcller\",\"id\":1,"
            "\"title\":\"Scrimlet: Gridiron\"}");
  std::vector<ChosenAction> chosen;
  // The click signal arrives asynchronously; this polls up to 100 × 20 ms = 2 s for it.
  for (int i = 0; i < 100 && chosen.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    chosen = notifier.TakeChosenActions();
  }
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].notification, 1u);
  EXPECT_EQ(chosen[0].key, "default");
  // TakeChosenActions drains what it returns, so a second call finds nothing.
  EXPECT_TRUE(notifier.TakeChosenActions().empty());
}

}  // namespace
}  // namespace scrimlet::platform
