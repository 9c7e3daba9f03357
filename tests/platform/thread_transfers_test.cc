// Transfers on the worker thread against a real server that drips its
// replies: the caller never waits for the network, results come back only
// through the posted queue, and a cancel lets go of a slow server at once.

#include "platform/curl/thread_transfers.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "base/files.h"
#include "support/temp_dir.h"

namespace scrimlet::platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Serves "/drip" one byte every `drip_ms` (a declared length of 7), and
// "/quick" at once.
class DripServer {
 public:
  explicit DripServer(int drip_ms) {
    server_.Get("/quick", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("quick", "text/plain");
    });
    server_.Get("/drip", [this, drip_ms](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(
          7, "text/plain", [this, drip_ms](size_t offset, size_t, httplib::DataSink& sink) {
            for (int waited = 0; waited < drip_ms && !stopping_; waited += 10) {
              std::this_thread::sleep_for(milliseconds(10));
            }
            if (stopping_) return false;
            sink.write("dripped" + offset, 1);
            return true;
          });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(milliseconds(5));
  }
  ~DripServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  std::atomic<bool> stopping_{false};
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// The program's thread: what the transfers post waits here until the test
// drains it, as a window's event loop would run it.
class PostedQueue {
 public:
  ThreadTransfers::Post Post() {
    return [this](std::function<void()> run) {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(run));
    };
  }
  // Runs what was posted until `until` holds or `limit` passes.
  template <typename Until>
  bool DrainUntil(Until until, milliseconds limit = milliseconds(10000)) {
    const auto end = steady_clock::now() + limit;
    while (!until()) {
      if (steady_clock::now() > end) return false;
      std::vector<std::function<void()>> ready;
      {
        std::lock_guard lock(mutex_);
        ready.swap(queue_);
      }
      for (auto& run : ready) run();
      std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

int64_t WallMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Transfer Get(const std::string& url, const std::string& path = std::string()) {
  Transfer transfer;
  transfer.url = url;
  transfer.path = path;
  transfer.label = "test";
  return transfer;
}

TEST(ThreadTransfersTest, StartReturnsAtOnceAndTheResultComesOnlyThroughThePostedQueue) {
  DripServer server(150);
  testing_support::TempDir folder;
  const std::string path = folder.path() + "/dripped.txt";
  PostedQueue posted;
  ThreadTransfers transfers(HttpOptions(), HttpOptions(), posted.Post());
  std::vector<uint64_t> progress;  // bytes, once the size is known
  transfers.SetProgress([&](const std::string& label, uint64_t bytes, uint64_t total) {
    EXPECT_EQ(label, "test");
    if (total == 0) return;  // before the headers
    EXPECT_EQ(total, 7u);
    progress.push_back(bytes);
  });

  std::vector<std::string> order;
  TransferResult dripped;
  const auto before = steady_clock::now();
  const int64_t started_us = WallMicros();
  transfers.Start(Get(server.Url("/drip"), path), [&](TransferResult result) {
    order.push_back("drip");
    dripped = std::move(result);
  });
  transfers.Start(Get(server.Url("/quick")),
                  [&](TransferResult result) { order.push_back("quick:" + result.response.body); });
  EXPECT_LT(steady_clock::now() - before, milliseconds(100));
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_TRUE(order.empty());  // nothing runs until the queue is drained

  ASSERT_TRUE(posted.DrainUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"drip", "quick:quick"}));  // in their order
  ASSERT_TRUE(dripped.status.ok()) << dripped.status.message();
  std::string text;
  ASSERT_TRUE(base::ReadFile(path, text).ok());
  EXPECT_EQ(text, "dripped");
  ASSERT_FALSE(progress.empty());
  EXPECT_LT(progress.front(), 7u);  // seen while it dripped
  // The worker's own moments: sent as it began, ended with the last byte.
  EXPECT_GE(dripped.sent_us, started_us);
  EXPECT_GE(dripped.ended_us - dripped.sent_us, 6 * 150 * 1000);
}

TEST(ThreadTransfersTest, CancelLetsGoOfASlowServerAndLeavesNoFile) {
  DripServer server(1000);
  testing_support::TempDir folder;
  const std::string path = folder.path() + "/package.zip";
  PostedQueue posted;
  ThreadTransfers transfers(HttpOptions(), HttpOptions(), posted.Post());
  bool done = false;
  transfers.Start(Get(server.Url("/drip"), path), [&](TransferResult) { done = true; });
  transfers.Start(Get(server.Url("/quick")), [&](TransferResult) { done = true; });
  std::this_thread::sleep_for(milliseconds(1500));  // a byte or two has come

  const auto before = steady_clock::now();
  transfers.CancelAll();
  // A transfer started after the cancel runs as usual, once the worker let
  // go of the dripping one.
  bool after = false;
  transfers.Start(Get(server.Url("/quick")),
                  [&](TransferResult result) { after = result.status.ok(); });
  ASSERT_TRUE(posted.DrainUntil([&] { return after; }));
  EXPECT_LT(steady_clock::now() - before, milliseconds(2000));
  EXPECT_FALSE(done);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(ThreadTransfersTest, DestroyedMidTransferEndsAtOnceAndPostsNothingThatRuns) {
  DripServer server(1000);
  PostedQueue posted;
  bool done = false;
  const auto before = steady_clock::now();
  {
    ThreadTransfers transfers(HttpOptions(), HttpOptions(), posted.Post());
    transfers.Start(Get(server.Url("/drip")), [&](TransferResult) { done = true; });
    std::this_thread::sleep_for(milliseconds(300));
  }
  EXPECT_LT(steady_clock::now() - before, milliseconds(2000));
  posted.DrainUntil([] { return false; }, milliseconds(200));
  EXPECT_FALSE(done);
}

TEST(ThreadTransfersTest, AFailureWaitsItsPauseOffTheCallersThread) {
  PostedQueue posted;
  ThreadTransfers transfers(HttpOptions(), HttpOptions(), posted.Post());
  Transfer refused = Get("http://127.0.0.1:1/nothing");
  refused.pause_after_failure_ms = 400;
  TransferResult result;
  bool done = false;
  const auto before = steady_clock::now();
  transfers.Start(refused, [&](TransferResult got) {
    result = std::move(got);
    done = true;
  });
  EXPECT_LT(steady_clock::now() - before, milliseconds(100));
  ASSERT_TRUE(posted.DrainUntil([&] { return done; }));
  EXPECT_GE(steady_clock::now() - before, milliseconds(400));
  EXPECT_FALSE(result.status.ok());
  // The pause is not part of the transfer's time.
  EXPECT_LT(result.ended_us - result.sent_us, 400 * 1000);
}

}  // namespace
}  // namespace scrimlet::platform

namespace scrimlet::platform {
namespace {

// A work of several requests: its reports reach the program's thread in
// order and before its end, and the later requests use the earlier
// replies.
TEST(ThreadTransfersTest, AWorksReportsComeInOrderBeforeItsEnd) {
  DripServer server(20);
  PostedQueue posted;
  ThreadTransfers transfers(HttpOptions(), HttpOptions(), posted.Post());
  auto found = std::make_shared<std::string>();
  std::vector<std::string> seen;  // on the program's thread only
  bool done = false;
  const auto before = steady_clock::now();
  transfers.StartWork(
      "test",
      [&server, found, &seen](WorkContext& context) {
        HttpResponse response;
        for (const char* path : {"/quick", "/drip"}) {
          ASSERT_TRUE(context.http.Get(server.Url(path), response).ok());
          *found += response.body;
          context.report([&seen, body = response.body] { seen.push_back(body); });
        }
      },
      [&] {
        seen.push_back("end:" + *found);
        done = true;
      });
  EXPECT_LT(steady_clock::now() - before, milliseconds(100));
  ASSERT_TRUE(posted.DrainUntil([&] { return done; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"quick", "dripped", "end:quickdripped"}));
}

// Closing the window mid-work: its pause and its request end at once, and
// neither its reports nor its end run.
TEST(ThreadTransfersTest, CancelEndsAWorksPauseAndRequest) {
  DripServer server(1000);
  PostedQueue posted;
  ThreadTransfers transfers(HttpOptions(), HttpOptions(), posted.Post());
  std::atomic<bool> paused_through{true};
  std::atomic<bool> requested{false};
  bool ran = false;
  transfers.StartWork(
      "test",
      [&](WorkContext& context) {
        paused_through = context.pause(60000);
        HttpResponse response;
        requested = context.http.Get(server.Url("/drip"), response).ok();
        context.report([&ran] { ran = true; });
      },
      [&ran] { ran = true; });
  std::this_thread::sleep_for(milliseconds(200));
  const auto before = steady_clock::now();
  transfers.CancelAll();
  bool after = false;
  transfers.Start(Get(server.Url("/quick")), [&](TransferResult) { after = true; });
  ASSERT_TRUE(posted.DrainUntil([&] { return after; }));
  EXPECT_LT(steady_clock::now() - before, milliseconds(2000));
  EXPECT_FALSE(paused_through);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace scrimlet::platform
