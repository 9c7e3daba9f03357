// The feed hands every sink the cycle and, after it, the cycle's desktop
// alerts: the event stream and the broker say what the notification says.

#include "board/board_feed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/alert_rules.h"
#include "support/program_fixture.h"

namespace scrimlet::board {
namespace {

class RecordingSink : public BoardSink {
 public:
  void Publish(const std::shared_ptr<const BoardSnapshot>&, const BoardState&,
               const std::vector<BoardEvent>& events) override {
    for (const BoardEvent& event : events) kinds.push_back(event.kind);
  }
  void PublishEvent(const BoardEvent& event) override {
    kinds.push_back(event.kind);
    alerts.push_back(event.data);
  }
  std::vector<std::string> kinds;
  std::vector<Json> alerts;
};

TEST(BoardFeedTest, TheCyclesAlertsFollowItsEventOnceEach) {
  testing_support::ProgramFixture f;
  app::Alert swing;
  swing.kind = app::AlertKind::kSwing;
  swing.state.league_id = "10001";
  swing.state.league_name = "Caf\xE9 League";  // Windows-1252
  swing.state.opponent = "Blitz Brigade";
  swing.state.chance = 0.72;
  swing.state.time_left = 0.5;
  swing.before = 0.55;
  f.program.alerts.last = {swing};

  BoardFeed feed;
  RecordingSink sink;
  feed.AddSink(&sink);
  feed.CycleFinished(f.program, f.platform);
  ASSERT_EQ(sink.kinds, (std::vector<std::string>{"cycle", "alert"}));
  const Json& alert = sink.alerts.front();
  EXPECT_EQ(alert["alert"], "swing");
  EXPECT_EQ(alert["league"], "10001");
  EXPECT_EQ(alert["league_name"], "Caf\xC3\xA9 League");  // UTF-8 in the JSON
  EXPECT_DOUBLE_EQ(alert["chance_before"].get<double>(), 0.55);
  EXPECT_DOUBLE_EQ(alert["chance"].get<double>(), 0.72);
  EXPECT_FALSE(alert["text"].get<std::string>().empty());

  // A cycle without alerts sends none.
  f.program.alerts.last.clear();
  sink.kinds.clear();
  feed.CycleFinished(f.program, f.platform);
  EXPECT_EQ(sink.kinds, std::vector<std::string>{"cycle"});
}

}  // namespace
}  // namespace scrimlet::board
