// A small week to score: a league with rules, a player table, statistics
// lines and scoring plays, built piece by piece by each test.

#ifndef SCRIMLET_TESTS_SCORING_SCORING_FIXTURE_H_
#define SCRIMLET_TESTS_SCORING_SCORING_FIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "league/league.h"
#include "nfldata/nfl_data.h"
#include "nfldata/positions.h"
#include "nfldata/season_stats.h"
#include "scoring/player_points.h"
#include "scoring/score_book.h"

namespace scrimlet::scoring::testing_support {

class ScoringFixture : public ::testing::Test {
 protected:
  static constexpr int kSeason = base::kCurrentSeason;

  ScoringFixture() : nfl_(std::make_unique<nfldata::NflData>()), env_(league_, *nfl_, stats_) {
    league::ResetLeague(league_, false);
    league_.settings.per_unit_rounding_mode = league::kLoadedPerUnitRoundingMode;
    league_.settings.round_player_totals = true;
  }

  // Teams `away` and `home` meet in `week`.
  void Game(int week, int away, int home) {
    if (stats_.weeks[static_cast<size_t>(week)].line_count() == 0) {
      nfldata::ClearWeekLines(stats_, week);
    }
    TeamLine(week, away).opponent = static_cast<uint8_t>(home);
    TeamLine(week, home).opponent = static_cast<uint8_t>(away);
  }

  // A player of `team` at `position` (database, scoring and lineup
  // position alike).
  void Player(int id, int team, int position) {
    nfldata::ProPlayer& p = nfl_->players[id];
    p.id = static_cast<int16_t>(id);
    p.nfl_team = static_cast<uint8_t>(team);
    p.position = p.database_position = p.scoring_position = p.lineup_position =
        static_cast<uint8_t>(position);
  }

  // The player's line of the week, added with his team and its opponent
  // when missing.
  nfldata::StatLine& Line(int week, int id) {
    const int n = nfldata::FindStatLine(stats_, id, week, true);
    nfldata::StatLine& line = stats_.weeks[static_cast<size_t>(week)][n];
    if (id > stats_.teams && line.team == 0) {
      line.team = nfl_->players[id].nfl_team;
      line.opponent = TeamLine(week, line.team).opponent;
    }
    return line;
  }

  nfldata::StatLine& TeamLine(int week, int team) {
    return stats_.weeks[static_cast<size_t>(week)][team];
  }

  nfldata::ScoringPlay& Play(int week, int team, int type) {
    nfldata::ScoringPlay& play = stats_.plays[static_cast<size_t>(nfldata::AddScoringPlay(stats_))];
    play.week = static_cast<uint8_t>(week);
    play.team = static_cast<uint8_t>(team);
    play.play_type = static_cast<uint8_t>(type);
    return play;
  }

  // The position's starters are limited, so the position is scored.
  void Starters(int position, int minimum, int maximum) {
    league::PositionLineupRule& rule = LineupRule(position);
    rule.limited = true;
    rule.minimum_starters = minimum;
    rule.maximum_starters = maximum;
  }
  league::PositionLineupRule& LineupRule(int position) {
    return league_.settings.lineup_rules[static_cast<size_t>(position)];
  }

  void Rules(std::vector<std::string> lines) {
    league_.rules_text = std::move(lines);
    book_.rules.Clear();
  }

  void Score(int week, bool clear_first = true) {
    CalculateScores(book_, env_, kSeason, week, clear_first);
  }
  double Points(int id, int week) {
    return PlayerWeekPoints(book_, nfl_->players, id, kSeason, week);
  }
  bool HasScore(int id, int week) {
    for (const WeekScore& score : book_.scores.Week(kSeason, week)) {
      if (score.player == id) return true;
    }
    return false;
  }
  // The player's detail lines as "code value points".
  std::vector<std::string> Details(int id) {
    std::vector<std::string> out;
    for (const StatPoint& line : book_.stat_points.LinesOf(id)) {
      out.push_back(line.code + " " + Number(line.value) + " " + Number(line.points));
    }
    return out;
  }
  static std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }

  league::League league_;
  std::unique_ptr<nfldata::NflData> nfl_;
  nfldata::SeasonStats stats_;
  ScoreBook book_;
  ScoringEnvironment env_;
};

}  // namespace scrimlet::scoring::testing_support

#endif  // SCRIMLET_TESTS_SCORING_SCORING_FIXTURE_H_
