#include "board/board_feed.h"

namespace scrimlet::board {

void BoardFeed::CycleFinished(app::Program& program, platform::Platform& platform) {
  if (sinks_.empty()) return;
  RefreshForBoard(program, platform);
  const BoardState state = BoardStateOf(program);
  auto [snapshot, events] = cycles_.Next(state);
  for (BoardSink* sink : sinks_) sink->Publish(snapshot, state, events);
}

void BoardFeed::PublishEvent(const BoardEvent& event) {
  for (BoardSink* sink : sinks_) sink->PublishEvent(event);
}

}  // namespace scrimlet::board
