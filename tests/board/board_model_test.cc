/*
 * Checks BoardCycles, which turns successive board states into numbered snapshots and events,
 * along with BoardLeague::ChanceWithout and StateJson. Play builds a week 1 play labelled by its
 * game time. Kinds reduces an event list to kinds, showing each play by that label so the order is
 * easy to compare.
 */
#include "board/board_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/projections.h"

namespace scrimlet::board {
namespace {

BoardPlay Play(int team, int game_time, double net) {
  BoardPlay play;
  play.play.team = static_cast<uint8_t>(team);
  play.play.week = 1;
  play.play.game_time = static_cast<int16_t>(game_time);
  play.time = "t" + std::to_string(game_time);
  play.net = net;
  return play;
}

std::vector<std::string> Kinds(const std::vector<BoardEvent>& events) {
  std::vector<std::string> kinds;
  for (const BoardEvent& event : events) {
    kinds.push_back(event.kind == "play" ? "play " + event.data["time"].get<std::string>()
                                         : event.kind);
  }
  return kinds;
}

// state.plays lists the newest play first, yet events come oldest first. They end with one cycle
// event carrying the play count and the state JSON, and cycles are numbered from 1.
TEST(BoardCyclesTest, EachPlayMakesOneEventOldestFirstThenTheCycle) {
  BoardState state;
  state.season = 2025;
  state.week = 1;
  state.plays = {Play(1, 600, 6), Play(2, 300, -7)};  // newest first
  BoardCycles cycles;
  auto [first, first_events] = cycles.Next(state);
  EXPECT_EQ(first->cycle, 1);
  EXPECT_EQ(Kinds(first_events), (std::vector<std::string>{"play t300", "play t600", "cycle"}));
  EXPECT_EQ(first_events.back().data["plays"], 2);
  EXPECT_EQ(first_events.back().data["state"], first->state);
  EXPECT_EQ(first->state_text, first->state.dump());

  // Seen plays stay quiet; a new one speaks once.
  EXPECT_EQ(Kinds(cycles.Next(state).second), std::vector<std::string>{"cycle"});
  // Adding one play at the front yields only that play's event, on cycle 3.
  state.plays.insert(state.plays.begin(), Play(3, 900, 2));
  auto [third, third_events] = cycles.Next(state);
  EXPECT_EQ(third->cycle, 3);
  EXPECT_EQ(Kinds(third_events), (std::vector<std::string>{"play t900", "cycle"}));

  // Another week's plays are new even when alike.
  state.week = 2;
  // After the week changes, every play is reported again, in the reverse of the list's order.
  EXPECT_EQ(Kinds(cycles.Next(state).second),
            (std::vector<std::string>{"play t300", "play t600", "play t900", "cycle"}));
}

TEST(BoardModelTest, APlaysChanceChangeIsTheChanceWithoutItsPoints) {
  BoardLeague league;
  // Without a projection there is no chance to give.
  EXPECT_FALSE(league.ChanceWithout(5));  // no projection
  scoring::MatchupProjection projection;
  projection.valid = true;
  projection.away.points = 50;
  projection.away.rest = 20;
  projection.away.variance = 30;
  projection.home.points = 60;
  projection.home.rest = 5;
  projection.home.variance = 10;
  // Away leads by (50 + 20) - (60 + 5) = 5 with a combined variance of 30 + 10 = 40.
  projection.away_win = scoring::ChanceAhead(5, 40);
  projection.home_win = 1 - projection.away_win;
  league.projection = projection;
  league.owner_away = true;
  // Taking away no points gives back the projection's own away chance.
  EXPECT_DOUBLE_EQ(*league.ChanceWithout(0), projection.away_win);
  // Without his 6 points the owner would trail by one.
  EXPECT_DOUBLE_EQ(*league.ChanceWithout(6), scoring::ChanceAhead(-1, 40));
  league.owner_away = false;
  // As the home owner the margin is -5, and taking away -6 points gives -5 + 6 = 1.
  EXPECT_DOUBLE_EQ(*league.ChanceWithout(-6), scoring::ChanceAhead(1, 40));
}

TEST(BoardModelTest, StateJsonGivesMatchupsFromTheOwnersSide) {
  BoardState state;
  state.season = 2025;
  state.week = 4;
  state.updated = "2025-09-28 13:05";
  BoardLeague league;
  league.row.league_id = "10001";
  league.row.league_name = "Caf\xe9 League";
  league.row.franchise = 2;
  league.row.my_points = 43.400000000000006;
  league.row.precision = 1;
  league::FantasyGame game;
  game.game_number = 3;
  game.away_franchise = 2;
  game.home_franchise = 5;
  game.away_score = 43.400000000000006;
  game.home_score = 40;
  league.matchup = game;
  league.owner_away = true;
  // The second league has no matchup, so its matchup and my_points come out null.
  state.leagues = {league, BoardLeague()};
  BoardPlay play = Play(1, 600, 6);
  play.words = "TD \"quoted\" <b>";
  BoardEffect effect;
  effect.league_id = "10001";
  effect.mine = 6;
  effect.my_players = {"Jos\xe9 Runner"};
  play.effects = {effect};
  state.plays = {play, play, play};

  // 7 is the cycle number and 2 caps the plays, so only two of the three copies are kept.
  const Json json = StateJson(state, 7, 2);
  EXPECT_EQ(json["cycle"], 7);
  EXPECT_EQ(json["updated"], "2025-09-28 13:05");
  const Json& first = json["leagues"][0];
  // Windows-1252 names come out as UTF-8.
  EXPECT_EQ(first["name"], "Caf\u00e9 League");
  // my_points is rounded to the league's single decimal, while home_score 40 prints as a whole
  // number.
  EXPECT_EQ(first["my_points"].dump(), "43.4");
  EXPECT_EQ(first["matchup"]["owner_side"], "away");
  EXPECT_EQ(first["matchup"]["home_score"].dump(), "40");
  EXPECT_EQ(first["matchup"]["away_win_probability"], nullptr);
  EXPECT_EQ(json["leagues"][1]["matchup"], nullptr);
  EXPECT_EQ(json["leagues"][1]["my_points"], nullptr);
  ASSERT_EQ(json["plays"].size(), 2u);  // at most the number asked for
  // Play text is copied without escaping its quotes or markup.
  EXPECT_EQ(json["plays"][0]["play"], "TD \"quoted\" <b>");
  EXPECT_EQ(json["plays"][0]["leagues"][0]["my_players"][0], "Jos\u00e9 Runner");
  // The change is null because league 10001 has no projection.
  EXPECT_EQ(json["plays"][0]["leagues"][0]["win_probability_change"], nullptr);
}

}  // namespace
}  // namespace scrimlet::board
