// Transfers on one worker thread with its own libcurl clients, in the
// order they were started. The worker blocks on the network; the program's
// thread never does. Results and progress reach the program through the
// `post` function, which must run what it is given on the program's thread
// from its event loop (the window posts to Qt's loop; tests drain a queue).

#ifndef SCRIMLET_PLATFORM_CURL_THREAD_TRANSFERS_H_
#define SCRIMLET_PLATFORM_CURL_THREAD_TRANSFERS_H_

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/curl/curl_http_client.h"
#include "platform/transfers.h"

namespace scrimlet::platform {

class ThreadTransfers : public Transfers {
 public:
  using Post = std::function<void(std::function<void()>)>;

  ThreadTransfers(HttpOptions main_options, HttpOptions chat_options, Post post);
  // Cancels what is in flight and waits for the worker, which lets go of a
  // transfer within one poll of its connection.
  ~ThreadTransfers() override;
  ThreadTransfers(const ThreadTransfers&) = delete;
  ThreadTransfers& operator=(const ThreadTransfers&) = delete;

  // Keeps every request and redirection on the server it was sent to.
  void SetSameServerOnly(bool on);

  // Lines of the requests the worker sends, for a trace, on the
  // program's thread.
  void SetRequestObserver(std::function<void(const std::string&)> observer);

  void Start(Transfer transfer, Done done) override;
  void StartWork(std::string label, Work work, std::function<void()> done) override;
  void CancelAll() override;

 private:
  struct Job {
    Transfer transfer;
    Done done;
    Work work;  // set: a piece of work, labelled transfer.label
    std::function<void()> work_done;
    uint64_t generation = 0;
  };

  void Run();
  TransferResult Perform(const Transfer& transfer);
  void PerformWork(Job& job);
  // Posts progress of the worker's clients under `label`.
  void WatchProgress(CurlHttpClient& client, const std::string& label);
  // Runs `step` on the program's thread unless the transfers are gone or
  // cancelled since `generation`.
  void PostIfCurrent(uint64_t generation, std::function<void()> step);
  // Sleeps `ms` in slices; false as soon as a cancel comes.
  bool PauseUnlessCancelled(uint64_t generation, int ms);

  // Shared with what was posted, which may run after the transfers are
  // gone: it then does nothing.
  struct Shared {
    std::atomic<bool> alive{true};
    std::atomic<uint64_t> generation{0};
  };

  CurlHttpClient main_;
  CurlHttpClient chat_;
  Post post_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  std::thread worker_;  // last: it starts once everything above is ready
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_CURL_THREAD_TRANSFERS_H_
