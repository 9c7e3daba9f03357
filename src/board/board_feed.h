// From the program's thread to the board's readers: after each update
// cycle the feed builds the board's state once and hands the snapshot and
// the cycle's events to every sink (the event stream, MQTT). Sinks must
// return at once; whatever they send, they send on threads of their own.

#ifndef SCRIMLET_BOARD_BOARD_FEED_H_
#define SCRIMLET_BOARD_BOARD_FEED_H_

#include <memory>
#include <vector>

#include "app/program.h"
#include "board/board_model.h"
#include "platform/platform.h"

namespace scrimlet::board {

class BoardSink {
 public:
  virtual ~BoardSink() = default;
  // A finished cycle: its snapshot, the typed state it was made from
  // (valid only during the call) and its events, plays first.
  virtual void Publish(const std::shared_ptr<const BoardSnapshot>& snapshot,
                       const BoardState& state, const std::vector<BoardEvent>& events) = 0;
  // One event outside the cycle (an alert, say).
  virtual void PublishEvent(const BoardEvent& event) = 0;
};

class BoardFeed {
 public:
  // The sink must outlive the feed or be removed first.
  void AddSink(BoardSink* sink) { sinks_.push_back(sink); }
  void RemoveSink(BoardSink* sink) { std::erase(sinks_, sink); }
  bool empty() const { return sinks_.empty(); }

  // After an update cycle: scores every league of the list and publishes.
  void CycleFinished(app::Program& program, platform::Platform& platform);

  // An event of any kind, to every sink: other parts of the program (the
  // alerts) publish through this.
  void PublishEvent(const BoardEvent& event);

  int64_t cycle() const { return cycles_.cycle(); }

 private:
  BoardCycles cycles_;
  std::vector<BoardSink*> sinks_;
};

}  // namespace scrimlet::board

#endif  // SCRIMLET_BOARD_BOARD_FEED_H_
