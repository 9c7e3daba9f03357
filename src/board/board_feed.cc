#include "board/board_feed.h"

#include "app/alert_rules.h"

namespace scrimlet::board {

namespace {

const char* AlertKindName(app::AlertKind kind) {
  switch (kind) {
    case app::AlertKind::kSwing:
      return "swing";
    case app::AlertKind::kClose:
      return "close";
    case app::AlertKind::kDecided:
      return "decided";
  }
  return "swing";
}

// One "alert" event: the matchup, the owner's chance before and now, and
// the text the desktop notification shows.
BoardEvent AlertEvent(const app::Alert& alert) {
  BoardEvent event;
  event.kind = "alert";
  event.data["alert"] = AlertKindName(alert.kind);
  event.data["league"] = JsonText(alert.state.league_id);
  event.data["league_name"] = JsonText(alert.state.league_name);
  event.data["opponent"] = JsonText(alert.state.opponent);
  event.data["chance_before"] = JsonNumber(alert.before);
  event.data["chance"] = JsonNumber(alert.state.chance);
  event.data["time_left"] = JsonNumber(alert.state.time_left);
  event.data["text"] = JsonText(app::AlertText(alert));
  return event;
}

}  // namespace

void BoardFeed::CycleFinished(app::Program& program, platform::Platform& platform) {
  if (sinks_.empty()) return;
  RefreshForBoard(program, platform);
  const BoardState state = BoardStateOf(program);
  auto [snapshot, events] = cycles_.Next(state);
  for (BoardSink* sink : sinks_) sink->Publish(snapshot, state, events);
  // The cycle's desktop alerts go to the stream and the broker too.
  for (const app::Alert& alert : program.alerts.last) PublishEvent(AlertEvent(alert));
}

void BoardFeed::PublishEvent(const BoardEvent& event) {
  for (BoardSink* sink : sinks_) sink->PublishEvent(event);
}

}  // namespace scrimlet::board
