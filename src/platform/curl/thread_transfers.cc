#include "platform/curl/thread_transfers.h"

#include <chrono>

namespace scrimlet::platform {

namespace {

// Progress reaches the window at most this often.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
// A pause after a failure is cut into slices, so that a cancel ends it.
constexpr auto kPauseSlice = std::chrono::milliseconds(20);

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

void ThreadTransfers::Start(Transfer transfer, Done done) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Job{std::move(transfer), std::move(done), shared_->generation.load()});
  }
  wake_.notify_one();
}

void ThreadTransfers::CancelAll() {
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
  }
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
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    if (job.generation != shared_->generation.load()) continue;
    TransferResult result = Perform(job.transfer);
    post_([shared = shared_, generation = job.generation, done = std::move(job.done),
           result = std::move(result)]() mutable {
      if (!shared->alive || shared->generation.load() != generation) return;
      done(std::move(result));
    });
  }
}

TransferResult ThreadTransfers::Perform(const Transfer& transfer) {
  CurlHttpClient& client = transfer.client == Transfer::Client::kChat ? chat_ : main_;
  auto last = std::chrono::steady_clock::now() - kProgressInterval;
  client.SetProgressObserver([this, &transfer, &last](uint64_t bytes, uint64_t total) {
    const auto now = std::chrono::steady_clock::now();
    if (now - last < kProgressInterval) return;
    last = now;
    post_([this, shared = shared_, label = transfer.label, bytes, total] {
      // Runs on the program's thread, where progress_ is set and read.
      if (shared->alive && progress_) progress_(label, bytes, total);
    });
  });
  if (transfer.client == Transfer::Client::kChat) chat_.SetCookie(transfer.cookie);

  TransferResult result;
  result.sent_us = WallMicros();
  if (transfer.path.empty()) {
    result.status = client.Get(transfer.url, result.response);
  } else {
    result.status = client.GetToFile(transfer.url, transfer.path);
  }
  result.ended_us = WallMicros();
  client.SetProgressObserver(nullptr);

  if (!result.status.ok() && transfer.pause_after_failure_ms > 0) {
    const uint64_t generation = shared_->generation.load();
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(transfer.pause_after_failure_ms);
    while (std::chrono::steady_clock::now() < end && shared_->generation.load() == generation) {
      std::this_thread::sleep_for(kPauseSlice);
    }
  }
  return result;
}

}  // namespace scrimlet::platform
