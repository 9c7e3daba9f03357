// The nestable busy section around every download, reload and score
// computation. The owner of the counter decides what "busy" looks like
// (the window shows the wait cursor); the core only counts.

#ifndef SCRIMLET_BASE_BUSY_H_
#define SCRIMLET_BASE_BUSY_H_

#include <functional>
#include <utility>

namespace scrimlet::base {

class BusyCounter {
 public:
  // Called with true when the count rises above 0 and with false when it
  // falls to 0 or below.
  using Listener = std::function<void(bool busy)>;

  BusyCounter() = default;
  BusyCounter(const BusyCounter&) = delete;
  BusyCounter& operator=(const BusyCounter&) = delete;

  void SetListener(Listener listener) { listener_ = std::move(listener); }

  void BeginBusy() {
    ++count_;
    if (count_ > 0 && listener_) listener_(true);
  }

  void EndBusy() {
    --count_;
    if (count_ <= 0 && listener_) listener_(false);
  }

  int count() const { return count_; }
  bool busy() const { return count_ > 0; }

 private:
  int count_ = 0;
  Listener listener_;
};

// Holds one busy section for its lifetime, so the leaving call is made on
// every path out of the work.
class BusySection {
 public:
  explicit BusySection(BusyCounter& counter) : counter_(counter) { counter_.BeginBusy(); }
  ~BusySection() { counter_.EndBusy(); }
  BusySection(const BusySection&) = delete;
  BusySection& operator=(const BusySection&) = delete;

 private:
  BusyCounter& counter_;
};

}  // namespace scrimlet::base

#endif  // SCRIMLET_BASE_BUSY_H_
