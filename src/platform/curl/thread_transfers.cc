/*
 * Runs HTTP transfers and longer works one at a time on a worker thread, handing results, progress
 * and request lines back through `post_`. Start and StartWork queue jobs under `mutex_`, each
 * stamped with the current generation, and Run takes them in order. A transfer runs on the main or
 * chat client; a work runs through clients that refuse new requests once cancelled. CancelAll and
 * the destructor move the generation on and abort both clients, so stale queued jobs are skipped
 * and stale posted steps do nothing. Posted steps carry a copy of `shared_` and check `alive`, so
 * none acts after destruction.
 */
#include "platform/curl/thread_transfers.h"

#include <chrono>

namespace scrimlet::platform {

namespace {

// Progress reaches the window at most this often.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
// A pause after a failure is cut into slices, so that a cancel ends it.
constexpr auto kPauseSlice = std::chrono::milliseconds(20);

// A work's client: once the work is cancelled, what it asks for next fails
// at once instead of going to the server.
class CancellableClient : public HttpClient {
 public:
  // `cancelled` is asked only before each request; a request already under way is ended by the
  // Abort that CancelAll sends.
  CancellableClient(HttpClient& client, std::function<bool()> cancelled)
      : client_(client), cancelled_(std::move(cancelled)) {}

  base::Status Get(const std::string& url, HttpResponse& response) override {
    if (cancelled_()) return Interrupted(response);
    return client_.Get(url, response);
  }
  base::Status GetToFile(const std::string& url, const std::string& path) override {
    HttpResponse unused;
    if (cancelled_()) return Interrupted(unused);
    return client_.GetToFile(url, path);
  }
  base::Status PostForm(const std::string& url, const std::string& body,
                        HttpResponse& response) override {
    if (cancelled_()) return Interrupted(response);
    return client_.PostForm(url, body, response);
  }
  void SetCookie(const std::string& cookie) override { client_.SetCookie(cookie); }

 private:
  // The response is cleared so the caller sees nothing left from earlier, as after a failed
  // request of the real client.
  static base::Status Interrupted(HttpResponse& response) {
    response = HttpResponse();
    return base::Status::Error("Download interrupted");
  }

  HttpClient& client_;
  std::function<bool()> cancelled_;
};

// Wall-clock microseconds for the sent and ended stamps of a result; pauses and progress use the
// steady clock instead.
int64_t WallMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

ThreadTransfers::ThreadTransfers(HttpOptions main_options, HttpOptions chat_options, Post post)
    : main_(std::move(main_options)),
      chat_(std::move(chat_options)),
      post_(std::move(post)),
      worker_([this] { Run(); }) {}

// Setting `stopping_` and clearing the queue under the lock makes Run return when woken instead of
// taking another job. The cleared `alive` and the new generation make steps already posted do
// nothing. The aborts end a request under way at its next poll, so the join does not wait out a
// whole transfer.
ThreadTransfers::~ThreadTransfers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  shared_->alive = false;
  shared_->generation.fetch_add(1);
  main_.Abort();
  chat_.Abort();
  wake_.notify_all();
  worker_.join();
}

void ThreadTransfers::SetSameServerOnly(bool on) {
  std::lock_guard lock(mutex_);
  main_.SetSameServerOnly(on);
  chat_.SetSameServerOnly(on);
}

void ThreadTransfers::SetRequestObserver(std::function<void(const std::string&)> observer) {
  std::lock_guard lock(mutex_);
  if (!observer) {
    main_.SetRequestObserver(nullptr);
    return;
  }
  // Each line is posted with the generation current when it was sent, so lines still waiting when
  // CancelAll runs are dropped.
  main_.SetRequestObserver([this, observer = std::move(observer)](const std::string& line) {
    PostIfCurrent(shared_->generation.load(), [observer, line] { observer(line); });
  });
}

void ThreadTransfers::Start(Transfer transfer, Done done) {
  Job job;
  job.transfer = std::move(transfer);
  job.done = std::move(done);
  // The job is stamped before it is queued, so a CancelAll after this call makes Run skip it.
  job.generation = shared_->generation.load();
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void ThreadTransfers::StartWork(std::string label, Work work, std::function<void()> done) {
  Job job;
  job.transfer.label = std::move(label);
  job.work = std::move(work);
  job.work_done = std::move(done);
  job.generation = shared_->generation.load();
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void ThreadTransfers::CancelAll() {
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
  }
  // The generation moves on before the aborts, so the aborted request's result is already stale
  // and never delivered. Jobs queued afterwards carry the new generation and run.
  shared_->generation.fetch_add(1);
  main_.Abort();
  chat_.Abort();
}

void ThreadTransfers::Run() {
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping wins over jobs still in the queue.
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // A job queued before a CancelAll is dropped here, and its `done` is never called.
    if (job.generation != shared_->generation.load()) continue;
    if (job.work) {
      PerformWork(job);
      continue;
    }
    TransferResult result = Perform(job.transfer);
    PostIfCurrent(job.generation,
                  [done = std::move(job.done), result = std::move(result)]() mutable {
                    done(std::move(result));
                  });
  }
}

// The check runs when the step is run, not when it is posted. The copied `shared` keeps `alive`
// readable after the object is gone.
void ThreadTransfers::PostIfCurrent(uint64_t generation, std::function<void()> step) {
  post_([shared = shared_, generation, step = std::move(step)] {
    if (!shared->alive || shared->generation.load() != generation) return;
    step();
  });
}

void ThreadTransfers::WatchProgress(CurlHttpClient& client, const std::string& label) {
  client.SetProgressObserver(
      [this, label, last = std::chrono::steady_clock::now() - kProgressInterval](
          uint64_t bytes, uint64_t total) mutable {
        const auto now = std::chrono::steady_clock::now();
        if (now - last < kProgressInterval) return;
        last = now;
        post_([this, shared = shared_, label, bytes, total] {
          // Runs on the program's thread, where progress_ is set and read.
          if (shared->alive && progress_) progress_(label, bytes, total);
        });
      });
}

void ThreadTransfers::PerformWork(Job& job) {
  const uint64_t generation = job.generation;
  WatchProgress(main_, job.transfer.label);
  WatchProgress(chat_, job.transfer.label);
  // A work counts as cancelled once any CancelAll or the destructor has moved the generation past
  // its own.
  const auto cancelled = [this, generation] { return shared_->generation.load() != generation; };
  CancellableClient main(main_, cancelled);
  CancellableClient chat(chat_, cancelled);
  WorkContext context{main, chat,
                      [this, generation](std::function<void()> step) {
                        PostIfCurrent(generation, std::move(step));
                      },
                      [this, generation](int ms) { return PauseUnlessCancelled(generation, ms); }};
  job.work(context);
  // The observers are cleared so a later job's reports are not posted under this label.
  main_.SetProgressObserver(nullptr);
  chat_.SetProgressObserver(nullptr);
  // Posted after every report of the work, so it runs after them.
  PostIfCurrent(generation, std::move(job.work_done));
}

TransferResult ThreadTransfers::Perform(const Transfer& transfer) {
  CurlHttpClient& client = transfer.client == Transfer::Client::kChat ? chat_ : main_;
  WatchProgress(client, transfer.label);
  // Only the chat client takes the job's cookie; the main client keeps whatever it had.
  if (transfer.client == Transfer::Client::kChat) chat_.SetCookie(transfer.cookie);

  TransferResult result;
  result.sent_us = WallMicros();
  if (transfer.path.empty()) {
    result.status = client.Get(transfer.url, result.response);
  } else if (transfer.conditional) {
    result.validators = transfer.validators;
    result.status = client.GetToFileIfChanged(transfer.url, transfer.path, result.validators,
                                              result.not_modified);
  } else {
    result.status = client.GetToFile(transfer.url, transfer.path);
  }
  result.ended_us = WallMicros();
  client.SetProgressObserver(nullptr);

  // The pause holds back the next queued job, and it ends early if a CancelAll comes during it.
  if (!result.status.ok() && transfer.pause_after_failure_ms > 0) {
    PauseUnlessCancelled(shared_->generation.load(), transfer.pause_after_failure_ms);
  }
  return result;
}

// Returns true after the full wait and false as soon as the generation differs. Checking once per
// 20 ms slice means a cancel is seen within a slice. With `ms` of 0 or less it returns true at
// once unless already cancelled.
bool ThreadTransfers::PauseUnlessCancelled(uint64_t generation, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (shared_->generation.load() == generation) {
    if (std::chrono::steady_clock::now() >= end) return true;
    std::this_thread::sleep_for(kPauseSlice);
  }
  return false;
}

}  // namespace scrimlet::platform
