#include "scoring/franchise_scores.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "nfldata/nfl_data.h"
#include "nfldata/positions.h"

namespace scrimlet::scoring {

namespace {

bool IsOffensivePosition(int position) {
  return (position >= nfldata::kHeadCoach && position <= nfldata::kSpecialTeams) ||
         position == nfldata::kFullback || position == nfldata::kKickReturner;
}

const league::PositionLineupRule& LineupRuleOf(const league::NewFantasyLeague& settings,
                                               int position) {
  static const league::PositionLineupRule kNone;
  if (position < 1 || position > nfldata::kLastPosition) return kNone;
  return settings.lineup_rules[static_cast<size_t>(position)];
}

// The franchises 1..N that have a record.
int FranchiseCount(const league::League& league) {
  const int records = static_cast<int>(league.teams.size()) - 1;
  return std::max(0, std::min(league.settings.franchise_count, records));
}

bool HasBothSides(const league::FantasyGame& game, int franchises) {
  return game.home_franchise >= 1 && game.home_franchise <= franchises &&
         game.away_franchise >= 1 && game.away_franchise <= franchises;
}

}  // namespace

bool WeekHasGames(const nfldata::SeasonStats& stats, int week) {
  if (!stats.ValidWeek(week)) return false;
  const nfldata::StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  const int teams = std::min(stats.teams, lines.line_count());
  for (int t = 1; t <= teams; ++t) {
    if (lines[t].opponent != 0) return true;
  }
  return false;
}

void ScoreWeek(ScoreBook& book, const ScoringEnvironment& env, int week) {
  if (week < 1 || week > league::kLastWeekBlock) return;
  league::League& league = env.league;
  for (size_t f = 1; f < league.teams.size(); ++f) {
    league.teams[f].weeks[static_cast<size_t>(week)] = league::WeekResults{};
  }
  CalculateScores(book, env, env.current_season, week, false);
  for (league::FantasyGame& game : league.games) {
    if (game.week != week) continue;
    game.home_score = 0;
    game.away_score = 0;
  }
  const int franchises = FranchiseCount(league);
  if (book.lineups.size() < static_cast<size_t>(franchises) + 1) {
    book.lineups.resize(static_cast<size_t>(franchises) + 1);
  }
  for (FranchiseLineup& lineup : book.lineups) lineup.entries.clear();
  if (!WeekHasGames(env.stats, week)) return;
  for (int f = 1; f <= franchises; ++f) EvaluateLineup(book, env, f, week);
  ScoreMatchups(league, week);
}

void EvaluateLineup(ScoreBook& book, const ScoringEnvironment& env, int franchise, int week) {
  league::League& league = env.league;
  if (franchise < 1 || franchise >= static_cast<int>(league.teams.size())) return;
  if (week < 0 || week > league::kLastWeekBlock) return;
  const league::NewFantasyLeague& settings = league.settings;
  const nfldata::PlayerTable& players = env.nfl.players;
  const int season = env.current_season;
  league::WeekResults& results =
      league.teams[static_cast<size_t>(franchise)].weeks[static_cast<size_t>(week)];
  if (book.lineups.size() <= static_cast<size_t>(franchise)) {
    book.lineups.resize(static_cast<size_t>(franchise) + 1);
  }
  std::vector<LineupEntry>& entries = book.lineups[static_cast<size_t>(franchise)].entries;
  entries.clear();

  league::TeamRoster empty;
  league::TeamRoster& roster = static_cast<size_t>(franchise) < league.rosters.size()
                                   ? league.rosters[static_cast<size_t>(franchise)]
                                   : empty;
  const int count = std::min(roster.count(), league::kRosterCapacity);
  for (int c = 1; c <= count; ++c) {
    const league::RosterEntry& slot = roster.entries[static_cast<size_t>(c) - 1];
    LineupEntry entry;
    entry.slot = c;
    if (slot.player_id != 0) {
      entry.position = players[slot.player_id].position;
      entry.points = PlayerWeekPoints(book, players, slot.player_id, season, week);
    }
    entry.status = slot.lineup_status;
    if (entry.status == league::kStarter) {
      entry.mark = kStarterMark;
      results.starter_points += entry.points;
      if (IsOffensivePosition(entry.position)) {
        results.offensive_points += entry.points;
      } else if (nfldata::IsDefensivePosition(entry.position)) {
        results.defensive_points += entry.points;
      }
    } else if (entry.status >= league::kFirstBackup) {
      results.backup_points += entry.points;
    } else {
      results.bench_points += entry.points;
    }
    entries.push_back(entry);
  }

  // Best first; among equal points a starter moves up. The exchange order
  // decides ties between players, so it is kept as it is.
  const size_t n = entries.size();
  for (size_t j = 0; j + 1 < n; ++j) {
    for (size_t k = j + 1; k < n; ++k) {
      if (entries[k].points > entries[j].points ||
          (entries[k].points == entries[j].points && entries[k].mark == kStarterMark)) {
        std::swap(entries[j], entries[k]);
      }
    }
  }
  // A player without points because his team is on its bye goes last, so
  // a zero from a player who could have played is preferred.
  auto on_bye = [&](const LineupEntry& entry) {
    const int team =
        players[roster.entries[static_cast<size_t>(entry.slot) - 1].player_id].nfl_team;
    return team != 0 && nfldata::ByeWeek(env.nfl, team, season) == week;
  };
  for (size_t j = n >= 2 ? n - 1 : 0; j-- > 0;) {
    if (entries[j].points == 0 && on_bye(entries[j])) {
      std::rotate(entries.begin() + static_cast<std::ptrdiff_t>(j),
                  entries.begin() + static_cast<std::ptrdiff_t>(j) + 1, entries.end());
    }
  }

  int chosen = 0;
  std::array<int, 256> per_position{};
  auto choose = [&](LineupEntry& entry) {
    ++chosen;
    ++per_position[static_cast<size_t>(entry.position & 0xFF)];
    entry.mark += kChosenMark;
    results.potential_points += entry.points;
  };
  for (LineupEntry& entry : entries) {
    const int group = LineupRuleOf(settings, entry.position).lineup_group;
    if (group >= 1 && group <= nfldata::kLastPosition) entry.position = group;
    if (per_position[static_cast<size_t>(entry.position & 0xFF)] <
        LineupRuleOf(settings, entry.position).minimum_starters) {
      choose(entry);
    }
  }
  if (chosen < settings.starters_maximum) {
    for (LineupEntry& entry : entries) {
      if (entry.mark >= kChosenMark) continue;
      if (per_position[static_cast<size_t>(entry.position & 0xFF)] <
              LineupRuleOf(settings, entry.position).maximum_starters &&
          chosen < settings.starters_maximum) {
        choose(entry);
      }
    }
  }
  if (settings.use_best_lineup) results.starter_points = results.potential_points;
}

void ScoreMatchups(league::League& league, int week) {
  if (week < 0 || week > league::kLastWeekBlock) return;
  const league::NewFantasyLeague& settings = league.settings;
  const int franchises = FranchiseCount(league);
  const bool regular = week < settings.first_playoff_week;
  auto block = [&](int franchise) -> league::WeekResults& {
    return league.teams[static_cast<size_t>(franchise)].weeks[static_cast<size_t>(week)];
  };

  for (const league::ScoreAdjustment& adjustment : league.adjustments) {
    if (adjustment.week != week || adjustment.target >= 0) continue;
    const int64_t franchise = -static_cast<int64_t>(adjustment.target);
    if (franchise <= franchises)
      block(static_cast<int>(franchise)).bonus_points += adjustment.points;
  }

  const int percent = settings.add_nonstarter_points;
  if (percent != 0) {
    for (int f = 1; f <= franchises; ++f) {
      const double share = percent * block(f).bench_points / 100;
      block(f).bonus_points += settings.precision >= 1 ? share : std::nearbyint(share + 0.01);
    }
  }

  for (int f = 1; f <= franchises; ++f) {
    block(f).week_points = block(f).starter_points + block(f).bonus_points;
  }

  const bool subtract_defense = settings.subtract_defense && regular;
  if (!settings.no_head_to_head) {
    for (league::FantasyGame& game : league.games) {
      if (game.week != week || !HasBothSides(game, franchises)) continue;
      league::WeekResults& home = block(game.home_franchise);
      league::WeekResults& away = block(game.away_franchise);
      double home_score = home.week_points;
      double away_score = away.week_points;
      if (settings.home_field_advantage != 0 && regular) {
        home_score += settings.home_field_advantage;
        home.bonus_points += settings.home_field_advantage;
      }
      if (subtract_defense) {
        home_score -= home.defensive_points + away.defensive_points;
        away_score -= away.defensive_points + home.defensive_points;
      }
      if (settings.minimum_franchise_score_given) {
        home_score = std::max(home_score, settings.minimum_franchise_score);
        away_score = std::max(away_score, settings.minimum_franchise_score);
      }
      game.home_score = home_score;
      game.away_score = away_score;
    }
  }

  for (int f = 1; f <= franchises; ++f) {
    block(f).week_points = block(f).starter_points + block(f).bonus_points;
  }

  if (!settings.no_head_to_head && subtract_defense) {
    // A franchise that already met an opponent this week adds the second
    // game's result to the first. Whether it did is remembered rather than
    // read from its points, which look untouched when both defenses scored
    // nothing.
    std::vector<bool> played(static_cast<size_t>(franchises) + 1, false);
    for (const league::FantasyGame& game : league.games) {
      if (game.week != week || !HasBothSides(game, franchises)) continue;
      for (const auto& [side, other] : {std::pair{game.home_franchise, game.away_franchise},
                                        std::pair{game.away_franchise, game.home_franchise}}) {
        league::WeekResults& own = block(side);
        if (played[static_cast<size_t>(side)]) {
          own.week_points += own.starter_points + own.bonus_points;
        }
        played[static_cast<size_t>(side)] = true;
        own.week_points -= own.defensive_points + block(other).defensive_points;
      }
    }
  }

  if (settings.minimum_franchise_score_given) {
    for (int f = 1; f <= franchises; ++f) {
      block(f).week_points = std::max(block(f).week_points, settings.minimum_franchise_score);
    }
  }

  double sum = 0;
  int sides = 0;
  auto is_average = [&](int franchise) {
    return league.teams[static_cast<size_t>(franchise)].league_average;
  };
  for (const league::FantasyGame& game : league.games) {
    if (game.week != week || !HasBothSides(game, franchises)) continue;
    const bool home_average = is_average(game.home_franchise);
    const bool away_average = is_average(game.away_franchise);
    if (settings.exclude_team_average && (home_average || away_average)) continue;
    if (!home_average) {
      sum += game.home_score;
      ++sides;
    }
    if (!away_average) {
      sum += game.away_score;
      ++sides;
    }
  }
  double average = sides == 0 ? 0 : sum / sides;
  if (settings.precision <= 0) average = std::nearbyint(average);
  for (int f = 1; f <= franchises; ++f) {
    if (is_average(f)) block(f).week_points = average;
  }
  for (league::FantasyGame& game : league.games) {
    if (game.week != week) continue;
    if (game.home_franchise >= 1 && game.home_franchise <= franchises &&
        is_average(game.home_franchise)) {
      game.home_score = average;
    }
    if (game.away_franchise >= 1 && game.away_franchise <= franchises &&
        is_average(game.away_franchise)) {
      game.away_score = average;
    }
  }
}

}  // namespace scrimlet::scoring
