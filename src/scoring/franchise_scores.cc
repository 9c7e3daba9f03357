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

// REQUIRES: 1 <= franchise < league.teams.size(), 0 <= week <=
// league::kLastWeekBlock.
league::WeekResults& WeekBlock(league::League& league, int franchise, int week) {
  return league.teams[static_cast<size_t>(franchise)].weeks[static_cast<size_t>(week)];
}

// Adds the entry's points to the starter (and offensive or defensive),
// backup or bench points of the week, and marks a starter.
void CountPoints(LineupEntry& entry, league::WeekResults& results) {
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
}

// Fills `entries` with one lineup entry per roster slot (at most
// league::kRosterCapacity), with the player's position and points of the
// week, counted into `results`.
void ReadRoster(const ScoreBook& book, const ScoringEnvironment& env,
                const league::TeamRoster& roster, int week, league::WeekResults& results,
                std::vector<LineupEntry>& entries) {
  const nfldata::PlayerTable& players = env.nfl.players;
  entries.clear();
  const int count = std::min(roster.count(), league::kRosterCapacity);
  for (int c = 1; c <= count; ++c) {
    const league::RosterEntry& slot = roster.entries[static_cast<size_t>(c) - 1];
    LineupEntry entry;
    entry.slot = c;
    if (slot.player_id != 0) {
      entry.position = players[slot.player_id].position;
      entry.points = PlayerWeekPoints(book, players, slot.player_id, env.current_season, week);
    }
    entry.status = slot.lineup_status;
    CountPoints(entry, results);
    entries.push_back(entry);
  }
}

// Best first; among equal points a starter moves up. The exchange order
// decides ties between players, so it is kept as it is.
void SortByPoints(std::vector<LineupEntry>& entries) {
  const size_t n = entries.size();
  for (size_t j = 0; j + 1 < n; ++j) {
    for (size_t k = j + 1; k < n; ++k) {
      if (entries[k].points > entries[j].points ||
          (entries[k].points == entries[j].points && entries[k].mark == kStarterMark)) {
        std::swap(entries[j], entries[k]);
      }
    }
  }
}

// A player without points because his team is on its bye goes last, so
// a zero from a player who could have played is preferred.
// REQUIRES: every entry's slot is a slot of `roster`.
void MoveByeWeekZerosLast(const ScoringEnvironment& env, const league::TeamRoster& roster, int week,
                          std::vector<LineupEntry>& entries) {
  auto on_bye = [&](const LineupEntry& entry) {
    const int player = roster.entries[static_cast<size_t>(entry.slot) - 1].player_id;
    const int team = env.nfl.players[player].nfl_team;
    return team != 0 && nfldata::ByeWeek(env.nfl, team, env.current_season) == week;
  };
  const size_t n = entries.size();
  for (size_t j = n >= 2 ? n - 1 : 0; j-- > 0;) {
    if (entries[j].points == 0 && on_bye(entries[j])) {
      std::rotate(entries.begin() + static_cast<std::ptrdiff_t>(j),
                  entries.begin() + static_cast<std::ptrdiff_t>(j) + 1, entries.end());
    }
  }
}

// Marks the best lineup in the ranked entries: first every position's (or
// lineup group's) minimum, then the best of the rest up to each maximum
// and the league's number of starters. Their points are the potential
// points. Each entry's position becomes its lineup group.
void ChooseBestLineup(const league::NewFantasyLeague& settings, std::vector<LineupEntry>& entries,
                      league::WeekResults& results) {
  int chosen = 0;
  std::array<int, 256> per_position{};
  auto started = [&](const LineupEntry& entry) -> int& {
    return per_position[static_cast<size_t>(entry.position & 0xFF)];
  };
  auto choose = [&](LineupEntry& entry) {
    ++chosen;
    ++started(entry);
    entry.mark += kChosenMark;
    results.potential_points += entry.points;
  };
  for (LineupEntry& entry : entries) {
    const int group = LineupRuleOf(settings, entry.position).lineup_group;
    if (group >= 1 && group <= nfldata::kLastPosition) entry.position = group;
    if (started(entry) < LineupRuleOf(settings, entry.position).minimum_starters) choose(entry);
  }
  for (LineupEntry& entry : entries) {
    if (chosen >= settings.starters_maximum) break;
    if (entry.mark >= kChosenMark) continue;
    if (started(entry) < LineupRuleOf(settings, entry.position).maximum_starters) choose(entry);
  }
}

// Adds the franchise adjustments of the week (negative targets name
// franchises) to the bonus points.
void AddFranchiseAdjustments(league::League& league, int week) {
  const int franchises = FranchiseCount(league);
  for (const league::ScoreAdjustment& adjustment : league.adjustments) {
    if (adjustment.week != week || adjustment.target >= 0) continue;
    const int64_t franchise = -static_cast<int64_t>(adjustment.target);
    if (franchise <= franchises) {
      WeekBlock(league, static_cast<int>(franchise), week).bonus_points += adjustment.points;
    }
  }
}

// Adds the league's share of the bench points to the bonus points, whole
// points unless the league keeps decimals.
void AddNonstarterShare(league::League& league, int week) {
  const league::NewFantasyLeague& settings = league.settings;
  const int percent = settings.add_nonstarter_points;
  if (percent == 0) return;
  const int franchises = FranchiseCount(league);
  for (int f = 1; f <= franchises; ++f) {
    league::WeekResults& block = WeekBlock(league, f, week);
    const double share = percent * block.bench_points / 100;
    block.bonus_points += settings.precision >= 1 ? share : std::nearbyint(share + 0.01);
  }
}

// Every franchise's week points: its starter points plus its bonus.
void SetWeekPoints(league::League& league, int week) {
  const int franchises = FranchiseCount(league);
  for (int f = 1; f <= franchises; ++f) {
    league::WeekResults& block = WeekBlock(league, f, week);
    block.week_points = block.starter_points + block.bonus_points;
  }
}

// Defensive points count against both sides in the regular season.
bool SubtractsDefense(const league::NewFantasyLeague& settings, int week) {
  return settings.subtract_defense && week < settings.first_playoff_week;
}

// The scores of the week's head-to-head games: the week points, the home
// side's advantage in the regular season (also a bonus of its franchise),
// both defenses subtracted, the league's minimum.
void ScoreGames(league::League& league, int week) {
  const league::NewFantasyLeague& settings = league.settings;
  const int franchises = FranchiseCount(league);
  const bool regular = week < settings.first_playoff_week;
  for (league::FantasyGame& game : league.games) {
    if (game.week != week || !HasBothSides(game, franchises)) continue;
    league::WeekResults& home = WeekBlock(league, game.home_franchise, week);
    league::WeekResults& away = WeekBlock(league, game.away_franchise, week);
    double home_score = home.week_points;
    double away_score = away.week_points;
    if (settings.home_field_advantage != 0 && regular) {
      home_score += settings.home_field_advantage;
      home.bonus_points += settings.home_field_advantage;
    }
    if (SubtractsDefense(settings, week)) {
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

// Takes both defenses' points off each side's week points. A franchise
// that already met an opponent this week adds the second game's result to
// the first. Whether it did is remembered rather than read from its
// points, which look untouched when both defenses scored nothing.
void SubtractDefenses(league::League& league, int week) {
  const int franchises = FranchiseCount(league);
  std::vector<bool> played(static_cast<size_t>(franchises) + 1, false);
  for (const league::FantasyGame& game : league.games) {
    if (game.week != week || !HasBothSides(game, franchises)) continue;
    for (const auto& [side, other] : {std::pair{game.home_franchise, game.away_franchise},
                                      std::pair{game.away_franchise, game.home_franchise}}) {
      league::WeekResults& own = WeekBlock(league, side, week);
      if (played[static_cast<size_t>(side)])
        own.week_points += own.starter_points + own.bonus_points;
      played[static_cast<size_t>(side)] = true;
      own.week_points -= own.defensive_points + WeekBlock(league, other, week).defensive_points;
    }
  }
}

// Raises the week points to the league's minimum franchise score, if
// it gives one.
void ApplyMinimumScore(league::League& league, int week) {
  if (!league.settings.minimum_franchise_score_given) return;
  const int franchises = FranchiseCount(league);
  for (int f = 1; f <= franchises; ++f) {
    league::WeekResults& block = WeekBlock(league, f, week);
    block.week_points = std::max(block.week_points, league.settings.minimum_franchise_score);
  }
}

// REQUIRES: 1 <= franchise < league.teams.size().
bool IsLeagueAverage(const league::League& league, int franchise) {
  return league.teams[static_cast<size_t>(franchise)].league_average;
}

// The average score of the sides of the week's games that are real
// franchises; with "exclude team average" a game against the average
// counts for neither side. Whole points unless the league keeps decimals.
double LeagueAverage(const league::League& league, int week) {
  const int franchises = FranchiseCount(league);
  double sum = 0;
  int sides = 0;
  for (const league::FantasyGame& game : league.games) {
    if (game.week != week || !HasBothSides(game, franchises)) continue;
    const bool home_average = IsLeagueAverage(league, game.home_franchise);
    const bool away_average = IsLeagueAverage(league, game.away_franchise);
    if (league.settings.exclude_team_average && (home_average || away_average)) continue;
    if (!home_average) {
      sum += game.home_score;
      ++sides;
    }
    if (!away_average) {
      sum += game.away_score;
      ++sides;
    }
  }
  const double average = sides == 0 ? 0 : sum / sides;
  return league.settings.precision <= 0 ? std::nearbyint(average) : average;
}

// Gives the league-average pseudo-franchise the average as its week
// points and as its score in every game of the week.
void ScoreLeagueAverage(league::League& league, int week) {
  const int franchises = FranchiseCount(league);
  const double average = LeagueAverage(league, week);
  auto is_average = [&](int franchise) {
    return franchise >= 1 && franchise <= franchises && IsLeagueAverage(league, franchise);
  };
  for (int f = 1; f <= franchises; ++f) {
    if (is_average(f)) WeekBlock(league, f, week).week_points = average;
  }
  for (league::FantasyGame& game : league.games) {
    if (game.week != week) continue;
    if (is_average(game.home_franchise)) game.home_score = average;
    if (is_average(game.away_franchise)) game.away_score = average;
  }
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
  // The lineups are read even before the week's first statistics: the
  // projection finds the starters there and falls back to the schedule for
  // their games. The scores stay zero until some team has played.
  for (int f = 1; f <= franchises; ++f) EvaluateLineup(book, env, f, week);
  if (!WeekHasGames(env.stats, week)) {
    for (int f = 1; f <= franchises; ++f) WeekBlock(league, f, week) = league::WeekResults{};
    return;
  }
  ScoreMatchups(league, week);
}

void EvaluateLineup(ScoreBook& book, const ScoringEnvironment& env, int franchise, int week) {
  league::League& league = env.league;
  if (franchise < 1 || franchise >= static_cast<int>(league.teams.size())) return;
  if (week < 0 || week > league::kLastWeekBlock) return;
  league::WeekResults& results = WeekBlock(league, franchise, week);
  if (book.lineups.size() <= static_cast<size_t>(franchise)) {
    book.lineups.resize(static_cast<size_t>(franchise) + 1);
  }
  std::vector<LineupEntry>& entries = book.lineups[static_cast<size_t>(franchise)].entries;

  league::TeamRoster empty;
  league::TeamRoster& roster = static_cast<size_t>(franchise) < league.rosters.size()
                                   ? league.rosters[static_cast<size_t>(franchise)]
                                   : empty;
  ReadRoster(book, env, roster, week, results, entries);
  SortByPoints(entries);
  MoveByeWeekZerosLast(env, roster, week, entries);
  ChooseBestLineup(league.settings, entries, results);
  if (league.settings.use_best_lineup) results.starter_points = results.potential_points;
}

void ScoreMatchups(league::League& league, int week) {
  if (week < 0 || week > league::kLastWeekBlock) return;
  AddFranchiseAdjustments(league, week);
  AddNonstarterShare(league, week);
  SetWeekPoints(league, week);
  if (!league.settings.no_head_to_head) ScoreGames(league, week);
  // The games may have added the home side's advantage to its bonus.
  SetWeekPoints(league, week);
  if (!league.settings.no_head_to_head && SubtractsDefense(league.settings, week)) {
    SubtractDefenses(league, week);
  }
  ApplyMinimumScore(league, week);
  ScoreLeagueAverage(league, week);
}

}  // namespace scrimlet::scoring
