// scrimlet-nfl-replay: how good is the chance at kickoff on real football?
// Replays the 2023 NFL regular season (data/player_weeks_2023.csv and
// data/schedule_2023.csv) through the program's own scoring and
// projection code. For each week 4-18 it drafts leagues of 12 franchises
// (QB, 2 RB, 2 WR, TE) from the players as known before that week, asks
// the projection for each matchup's chance before the week's first
// statistics, then scores the real week.
//
// Two kinds of league, each with its own fixed seeds: balanced (a snake
// draft, each pick one of the three best left at the position) and uneven
// (every starter drawn at random from the position's regular players).
// Leagues alternate between standard and PPR rules, written in the
// league's own rule language.
//
// Reported for the weeks 4-11 that --fit fits on and for the held-out
// weeks 12-18, each kind apart: the Brier score and log loss of the model
// as built, of its constants before this tool, of the constants refitted
// on weeks 4-11, of always 50% and of projection only (a normal margin
// with a fixed 25-point spread), each with its paired difference from the
// constants before and its standard error; a calibration table in 10
// bands over both sides of every matchup; the projection's mean absolute
// error and bias; and the slope, through the origin, of the real margin
// on the projected margin. Draws the calibration of the held-out weeks as
// a PNG chart. --check scores every row of the table under the rules used
// and compares the points with the table's own fantasy totals.
//
//   scrimlet-nfl-replay [--data DIR] [--png PATH] [--leagues N]
//   scrimlet-nfl-replay --fit [--leagues N]
//   scrimlet-nfl-replay --check
//
// --fit tries the model's constants on weeks 4-11 only and prints the
// Brier score of each setting. Run by hand; a release build takes a few
// seconds for the default 200 leagues of each kind, --fit half a minute.

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "league/league.h"
#include "make_databases/schedule_csv.h"
#include "nfldata/nfl_data.h"
#include "nfldata/positions.h"
#include "nfldata/season_stats.h"
#include "scoring/franchise_scores.h"
#include "scoring/player_points.h"
#include "scoring/projections.h"
#include "scoring/score_book.h"
#include "scoring/scoring_rules.h"
#include "simulation/split_mix.h"

namespace scrimlet::tools {
namespace {

constexpr int kSeason = 2023;
constexpr int kFirstWeek = 4;
constexpr int kLastFitWeek = 11;
constexpr int kLastWeek = 18;
constexpr int kFranchises = 12;
// The standard deviation, in points, of the real margin that the projection-only predictors assume
// around the projected margin.
constexpr double kFixedSpread = 25;
constexpr int kFirstId = 1000;

// The order matters. RuleWorld adds one starter place per appearance, so RB and WR get two each,
// and BalancedDraw drafts one round per entry in this order.
const int kLineup[] = {nfldata::kQuarterback,  nfldata::kRunningBack,  nfldata::kRunningBack,
                       nfldata::kWideReceiver, nfldata::kWideReceiver, nfldata::kTightEnd};
// The uneven leagues draw each starter from this many of the position's
// best, by the average so far: about the players who start somewhere.
int PoolDepth(int position) {
  switch (position) {
    case nfldata::kQuarterback:
      return 28;
    case nfldata::kTightEnd:
      return 28;
    default:
      return 64;
  }
}

// The standard and PPR worlds differ only in the one extra line that PPR appends. The lines are
// checked and parsed in RuleWorld's constructor.
std::vector<std::string> RulesText(bool ppr) {
  std::vector<std::string> rules = {
      "QB,RB,WR,TE",       "PY -999-9999 1/25", "#P 0-99 *4",        "IN 0-99 *-2",
      "RY -999-9999 1/10", "#R 0-99 *6",        "CY -999-9999 1/10", "#C 0-99 *6",
      "FL 0-99 *-2",       "M2 0-99 *2",        "#UT 0-99 *6",
  };
  if (ppr) rules.push_back("CC 0-99 *1");
  return rules;
}

// ---------------------------------------------------------------------------
// The real season in the program's own model.

struct Row {
  // The week as the table gives it; Load keeps only 1-18.
  int week = 0;
  int id = 0;
  int team = 0;
  int opponent = 0;
  // Indexed by Column, so only the first kColumns of the 24 places are filled.
  std::array<int, 24> values{};
  // The table's own fantasy totals for the row, which Check compares with the program's points.
  double standard = 0;
  double ppr = 0;
};

// The statistic columns in table order. Column c is field 7 + c, after the seven leading fields,
// and the two fantasy totals follow them.
enum Column : int {
  kCompletions,
  kAttempts,
  kPassingYards,
  kPassingTds,
  kInterceptions,
  kSacks,
  kSackYards,
  kSackFumblesLost,
  kCarries,
  kRushingYards,
  kRushingTds,
  kRushingFumblesLost,
  kReceptions,
  kTargets,
  kReceivingYards,
  kReceivingTds,
  kReceivingFumblesLost,
  kPassing2pt,
  kRushing2pt,
  kReceiving2pt,
  kSpecialTeamsTds,
  kColumns,
};

// A quote toggles the quoted state and is dropped, so commas inside quotes stay in the field and a
// doubled quote vanishes. Carriage returns are dropped. An empty line gives one empty field.
std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      out.push_back(field);
      field.clear();
    } else if (c != '\r') {
      field += c;
    }
  }
  out.push_back(field);
  return out;
}

// Reads the whole file in binary. False only when it cannot be opened.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// Holds the real season: the schedule, one player record per table player, and the rows. Load must
// succeed before any other method is used. RuleWorld keeps a const reference and reads rows and
// team history through it, while Replay writes each player's nfl_team into nfl week by week.
class RealSeason {
 public:
  bool Load(const std::string& folder) {
    std::string csv;
    if (!ReadFile(folder + "/schedule_2023.csv", csv)) return Fail(folder + "/schedule_2023.csv");
    std::vector<nfldata::ScheduleGame> games;
    if (base::Status s = maker::ParseScheduleCsv(csv, games); !s.ok()) {
      std::fprintf(stderr, "schedule: %s\n", s.message().c_str());
      return false;
    }
    for (const nfldata::ScheduleGame& g : games) {
      // Games after week 18 are dropped, so the play-offs never enter the schedule.
      if (g.week <= kLastWeek) nfl.schedule.push_back(g);
    }
    if (!ReadFile(folder + "/player_weeks_2023.csv", csv)) {
      return Fail(folder + "/player_weeks_2023.csv");
    }
    std::istringstream lines(csv);
    std::string line;
    // Discards the header line.
    std::getline(lines, line);
    std::unordered_map<std::string, int> ids;
    while (std::getline(lines, line)) {
      const std::vector<std::string> f = SplitCsv(line);
      // Needs at least 30 fields: the seven leading fields, the statistic columns and the two
      // totals. Shorter lines are skipped silently.
      if (f.size() < 7 + kColumns + 2) continue;
      const int position = PositionOfCode(f[4]);
      // Positions other than QB, RB, FB, WR and TE are skipped silently. Rows with a bad week or
      // team are reported below.
      if (position == 0) continue;
      Row row;
      row.week = std::atoi(f[1].c_str());
      row.team = maker::TeamOfCode(f[5]);
      row.opponent = maker::TeamOfCode(f[6]);
      if (row.week < 1 || row.week > kLastWeek || row.team == 0 || row.opponent == 0) {
        std::fprintf(stderr, "skipped: %s\n", line.c_str());
        continue;
      }
      // The new id is computed from the map's size before the insert, so the first player gets
      // 1000. A repeat key returns the existing id, and added is false.
      auto [at, added] = ids.emplace(f[2], kFirstId + static_cast<int>(ids.size()));
      row.id = at->second;
      if (added) {
        nfldata::ProPlayer& p = nfl.players[row.id];
        p.id = static_cast<int16_t>(row.id);
        p.position = p.database_position = static_cast<uint8_t>(position);
        // A fullback starts and scores as a running back.
        p.scoring_position = p.lineup_position =
            static_cast<uint8_t>(position == nfldata::kFullback ? nfldata::kRunningBack : position);
        // The name comes from the player's first row; later rows do not change it.
        names[row.id] = f[3];
      }
      // atoi gives 0 for an empty or non-numeric field.
      for (int c = 0; c < kColumns; ++c) row.values[c] = std::atoi(f[7 + c].c_str());
      row.standard = std::atof(f[7 + kColumns].c_str());
      row.ppr = std::atof(f[8 + kColumns].c_str());
      rows.push_back(row);
    }
    // Built after all rows, so when a player has two rows in one week, the later row's team wins.
    for (const Row& row : rows) {
      team_of[{row.id, row.week}] = row.team;
    }
    // False when no usable row was read, which also fails the caller.
    return !rows.empty();
  }

  // Fills the week's statistics as the final box scores give them.
  void FillWeek(nfldata::SeasonStats& stats, int week) const {
    // Clears the week first, so filling it again replaces its lines instead of adding to them.
    nfldata::ClearWeekLines(stats, week);
    nfldata::StatArray& lines = stats.weeks[static_cast<size_t>(week)];
    for (const nfldata::ScheduleGame& g : nfl.schedule) {
      if (g.week != week) continue;
      // Each game gives a team line for both sides, holding the team's own final score from the
      // schedule. lines is indexed by team number for these entries.
      for (const auto& [team, opponent, points] :
           {std::tuple{g.home_team, g.away_team, g.home_value},
            std::tuple{g.away_team, g.home_team, g.away_value}}) {
        nfldata::StatLine& line = lines[team];
        line.team = team;
        line.opponent = opponent;
        line.game_status = nfldata::kGameFinal;
        line.SetSlot(nfldata::kSlotPointsScored, points);
      }
    }
    for (const Row& row : rows) {
      if (row.week != week) continue;
      // AddStatLine returns the index of the new player line for this id.
      nfldata::StatLine& line =
          lines[nfldata::AddStatLine(stats, week, static_cast<int16_t>(row.id))];
      line.team = static_cast<uint8_t>(row.team);
      line.opponent = static_cast<uint8_t>(row.opponent);
      line.game_status = nfldata::kGameFinal;
      const auto& v = row.values;
      line.SetSlot(nfldata::kSlotGamesPlayed, 1);
      line.SetSlot(nfldata::kSlotCompletions, v[kCompletions]);
      line.SetSlot(nfldata::kSlotPassAttempts, v[kAttempts]);
      line.SetSlot(nfldata::kSlotPassingYards, v[kPassingYards]);
      line.SetSlot(nfldata::kSlotPassingTds, v[kPassingTds]);
      line.SetSlot(nfldata::kSlotInterceptionsThrown, v[kInterceptions]);
      line.SetSlot(nfldata::kSlotTimesSacked, v[kSacks]);
      line.SetSlot(nfldata::kSlotSackYardsLost, v[kSackYards]);
      line.SetSlot(nfldata::kSlotRushes, v[kCarries]);
      line.SetSlot(nfldata::kSlotRushingYards, v[kRushingYards]);
      line.SetSlot(nfldata::kSlotRushingTds, v[kRushingTds]);
      line.SetSlot(nfldata::kSlotReceptions, v[kReceptions]);
      line.SetSlot(nfldata::kSlotTargets, v[kTargets]);
      line.SetSlot(nfldata::kSlotReceivingYards, v[kReceivingYards]);
      line.SetSlot(nfldata::kSlotReceivingTds, v[kReceivingTds]);
      // The table splits lost fumbles three ways, and the single slot takes their sum.
      line.SetSlot(nfldata::kSlotFumblesLost,
                   v[kSackFumblesLost] + v[kRushingFumblesLost] + v[kReceivingFumblesLost]);
      line.SetSlot(nfldata::kSlotPassing2Pt, v[kPassing2pt]);
      line.SetSlot(nfldata::kSlotRushing2Pt, v[kRushing2pt]);
      line.SetSlot(nfldata::kSlotReceiving2Pt, v[kReceiving2pt]);
      // Counts all two-point conversions, while the three kinds also keep their own slots.
      line.SetSlot(nfldata::kSlotTwoPointConversions,
                   v[kPassing2pt] + v[kRushing2pt] + v[kReceiving2pt]);
      // The table has one special-teams touchdown column, and it is stored as punt-return
      // touchdowns.
      line.SetSlot(nfldata::kSlotPuntReturnTds, v[kSpecialTeamsTds]);
      // Passing touchdowns are left out: they count for the passer in their own slot.
      line.SetSlot(nfldata::kSlotTotalTds, v[kRushingTds] + v[kReceivingTds] + v[kSpecialTeamsTds]);
    }
  }

  // The player's team in his last game before `week`; 0 when none.
  int LastTeam(int id, int week) const {
    // Walks back from week - 1 and returns the first week with a row. For week 1 the loop is
    // empty, so the result is 0.
    for (int w = week - 1; w >= 1; --w) {
      auto found = team_of.find({id, w});
      if (found != team_of.end()) return found->second;
    }
    return 0;
  }
  // True only when the table has a row for the player in that week.
  bool Played(int id, int week) const { return team_of.count({id, week}) != 0; }

  // The last week before `week` in which the team had a game.
  int LastGameWeek(int team, int week) const {
    // Scans the whole schedule for each earlier week. It gives 0 before the team's first game, for
    // example for any team in week 1.
    for (int w = week - 1; w >= 1; --w) {
      for (const nfldata::ScheduleGame& g : nfl.schedule) {
        if (g.week == w && (g.home_team == team || g.away_team == team)) return w;
      }
    }
    return 0;
  }

  nfldata::NflData nfl;
  std::vector<Row> rows;
  std::map<int, std::string> names;

 private:
  static int PositionOfCode(const std::string& code) {
    if (code == "QB") return nfldata::kQuarterback;
    if (code == "RB") return nfldata::kRunningBack;
    if (code == "FB") return nfldata::kFullback;
    if (code == "WR") return nfldata::kWideReceiver;
    if (code == "TE") return nfldata::kTightEnd;
    return 0;
  }
  static bool Fail(const std::string& path) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }

  // (player id, week) to team, filled at the end of Load.
  std::map<std::pair<int, int>, int> team_of;
};

// ---------------------------------------------------------------------------
// Leagues and their matchups.

enum Kind : int { kBalanced, kUneven, kKinds };
const char* const kKindNames[kKinds] = {"balanced", "uneven"};

// One matchup side by side with what each setting said before kickoff.
struct Seen {
  // One of Kind, which Select and the reports split on.
  int kind = 0;
  int week = 0;
  bool ppr = false;
  // Entries follow the order of the settings passed to Replay, so the kModel entry is index 0.
  std::vector<double> chance;  // the away side's, one per setting
  std::vector<double> margin;  // projected away - home, one per setting
  std::vector<double> away_projection;
  std::vector<double> home_projection;
  double away_real = 0;
  double home_real = 0;
  // 1 when the away side won, 0 when the home side won, 0.5 for a tie. Result sets it.
  double outcome = 0.5;
};

struct Draw {
  // Holds kFranchises + 1 rosters; index 0 stays empty.
  std::vector<league::TeamRoster> rosters;  // index = franchise
  // Franchise numbers. Apply creates the games in this order, numbered from 1.
  std::vector<std::pair<int, int>> pairs;   // away, home
};

// The program's state for one set of rules over the season.
class RuleWorld {
 public:
  // One league, score book and rules per world. The rules are checked once here; a bad line prints
  // and ends the process with status 1.
  RuleWorld(const RealSeason& season, bool ppr) : season_(season) {
    league::ResetLeague(league_, false, kSeason);
    league::NewFantasyLeague& s = league_.settings;
    s.precision = 2;
    s.per_unit_rounding_mode = scoring::kExactUnits;
    s.round_player_totals = true;
    s.starters_maximum = static_cast<int>(std::size(kLineup));
    for (int position : kLineup) {
      league::PositionLineupRule& rule = s.lineup_rules[static_cast<size_t>(position)];
      rule.limited = true;
      // Each appearance in kLineup adds one starter place, and the minimum follows the maximum, so
      // the lineup is fixed.
      ++rule.maximum_starters;
      rule.minimum_starters = rule.maximum_starters;
    }
    league_.rules_text = RulesText(ppr);
    league::SetFranchiseCount(league_, kFranchises);
    s.franchise_count = kFranchises;
    if (base::Status st = scoring::CheckRulesText(league_.rules_text); !st.ok()) {
      std::fprintf(stderr, "rules: %s\n", st.message().c_str());
      std::exit(1);
    }
    scoring::ParseScoringRules(league_.rules_text, book_.rules);
  }

  // A fresh environment per call, so each call sees the stats passed to it.
  scoring::ScoringEnvironment Env(const nfldata::NflData& nfl, const nfldata::SeasonStats& stats) {
    scoring::ScoringEnvironment env(league_, nfl, stats);
    env.current_season = kSeason;
    return env;
  }

  // Replaces all rosters and matchups. Games are numbered 1, 2, ... in pair order, and Predict and
  // Result read projections and games back by g + 1.
  void Apply(const Draw& draw, int week) {
    league_.rosters = draw.rosters;
    league::ClearMatchups(league_);
    int number = 0;
    for (const auto& [away, home] : draw.pairs) {
      league::FantasyGame& game = league_.games[league::FindMatchup(league_, week, ++number, true)];
      game.away_franchise = away;
      game.home_franchise = home;
    }
  }

  // Each eligible player's average so far under these rules, by position.
  std::map<int, std::vector<std::pair<double, int>>> Ranked(const nfldata::NflData& nfl,
                                                            const nfldata::SeasonStats& stats,
                                                            int week) {
    // An empty draw: no franchise has players or games, so scoring and projection run for every
    // player with statistics so far, not just rostered ones.
    Apply(Draw{std::vector<league::TeamRoster>(kFranchises + 1), {}}, week);
    scoring::ScoreWeek(book_, Env(nfl, stats), week);
    scoring::ProjectWeek(book_, Env(nfl, stats), week);
    std::map<int, std::vector<std::pair<double, int>>> ranked;
    for (const auto& [id, tally] : book_.history.players) {
      const int team = nfl.players[id].nfl_team;
      // Owners start players who are active and whose team plays.
      if (team == 0 || nfl.week_games[static_cast<size_t>(team)].opponent == 0) continue;
      const int last = season_.LastGameWeek(team, week);
      // A player must have played in his team's last game and have at least two games scored, so
      // injured or inactive players and small samples drop out.
      if (last == 0 || !season_.Played(id, last) || tally.games < 2) continue;
      const int position = nfl.players[id].scoring_position;
      // The mean is negated so that the ascending sort puts the best first. Equal means fall back
      // to the lower id.
      ranked[position].emplace_back(-tally.Mean(), id);
    }
    for (auto& [position, list] : ranked) std::sort(list.begin(), list.end());
    return ranked;
  }

  // The chance of every matchup of the draw under each setting.
  void Predict(const Draw& draw, int week, const nfldata::NflData& nfl,
               const nfldata::SeasonStats& stats,
               const std::vector<scoring::ProjectionSettings>& settings, std::vector<Seen>& out) {
    // Scores the week from the stats as passed. Replay calls this before the week's real lines
    // exist, so only earlier weeks count.
    Apply(draw, week);
    scoring::ScoreWeek(book_, Env(nfl, stats), week);
    const size_t first = out.size();
    // Adds one Seen per pair. The settings loop is outside the pair loop, so each Seen gets its
    // chances in settings order.
    out.resize(first + draw.pairs.size());
    for (const scoring::ProjectionSettings& s : settings) {
      scoring::ProjectWeek(book_, Env(nfl, stats), week, s);
      for (size_t g = 0; g < draw.pairs.size(); ++g) {
        const scoring::MatchupProjection& m = book_.projections.games[g + 1];
        Seen& seen = out[first + g];
        seen.chance.push_back(m.away_win);
        seen.margin.push_back(m.away.Projection() - m.home.Projection());
        seen.away_projection.push_back(m.away.Projection());
        seen.home_projection.push_back(m.home.Projection());
      }
    }
  }

  // `seen` must point at draw.pairs.size() entries, in pair order.
  void Result(const Draw& draw, int week, const nfldata::NflData& nfl,
              const nfldata::SeasonStats& stats, Seen* seen) {
    Apply(draw, week);
    scoring::ScoreWeek(book_, Env(nfl, stats), week);
    for (size_t g = 0; g < draw.pairs.size(); ++g) {
      const league::FantasyGame& game = league_.games[static_cast<int>(g) + 1];
      seen[g].away_real = game.away_score;
      seen[g].home_real = game.home_score;
      // A tie scores 0.5, like a half win.
      seen[g].outcome = game.away_score > game.home_score   ? 1
                        : game.away_score < game.home_score ? 0
                                                            : 0.5;
    }
  }

  // The week's statistics changed: its points are computed anew.
  void Drop(int week) {
    // Cached points and the week's scores are removed. Replay calls this before ranking and again
    // after the real week is filled, so points from the other version of the week are never
    // reused.
    book_.stat_points.Clear();
    scoring::RemoveWeekScores(book_, kSeason, week);
  }

  // The largest difference between a player's points and the table's own
  // fantasy total, over the week's rows.
  double Check(const nfldata::NflData& nfl, const nfldata::SeasonStats& stats, int week, bool ppr) {
    // Scores the week with the stats filled so far. Each row is then compared with the total the
    // table gives for these rules.
    scoring::CalculateScores(book_, Env(nfl, stats), kSeason, week, false);
    double worst = 0;
    for (const Row& row : season_.rows) {
      if (row.week != week) continue;
      const double ours = scoring::PlayerWeekPoints(book_, nfl.players, row.id, kSeason, week);
      const double off = std::fabs(ours - (ppr ? row.ppr : row.standard));
      // 0.006 sits just above half a cent, so totals at two decimals that differ only by rounding
      // pass. Setting SCRIMLET_REPLAY_DEBUG lists the rows that differ.
      if (off > 0.006 && std::getenv("SCRIMLET_REPLAY_DEBUG") != nullptr) {
        std::fprintf(stderr, "week %d %s: %.2f, table %.2f\n", week,
                     season_.names.at(row.id).c_str(), ours, ppr ? row.ppr : row.standard);
      }
      worst = std::max(worst, off);
    }
    return worst;
  }

 private:
  const RealSeason& season_;
  league::League league_;
  scoring::ScoreBook book_;
};

// A snake draft by rounds, one lineup place a round (the quarterbacks
// first), each pick one of the three best left at the position.
Draw BalancedDraw(const std::map<int, std::vector<std::pair<double, int>>>& ranked,
                  simulation::SplitMix64& rng) {
  // Works on a copy, so the same ranking can seed every league of the week.
  auto pool = ranked;
  Draw draw;
  draw.rosters.assign(kFranchises + 1, league::TeamRoster{});
  for (size_t round = 0; round < std::size(kLineup); ++round) {
    for (int k = 0; k < kFranchises; ++k) {
      // Snake order: even rounds go 1..12 and odd rounds 12..1. In round 0 franchise 1 picks
      // first; in round 1 franchise 12 does.
      const int f = round % 2 == 0 ? k + 1 : kFranchises - k;
      auto& list = pool[kLineup[round]];
      // When the position runs out, this franchise simply gets no starter there.
      if (list.empty()) continue;
      const auto pick =
          static_cast<size_t>(rng.Below(std::min<int>(3, static_cast<int>(list.size()))));
      league::RosterEntry entry;
      entry.player_id = list[pick].second;
      entry.lineup_status = league::kStarter;
      draw.rosters[static_cast<size_t>(f)].entries.push_back(entry);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  return draw;
}

Draw UnevenDraw(const std::map<int, std::vector<std::pair<double, int>>>& ranked,
                simulation::SplitMix64& rng) {
  // Cut to PoolDepth per position before any pick. 12 franchises take 24 running backs from at
  // most 64.
  auto pool = ranked;
  for (auto& [position, list] : pool) {
    list.resize(std::min(list.size(), static_cast<size_t>(PoolDepth(position))));
  }
  Draw draw;
  draw.rosters.assign(kFranchises + 1, league::TeamRoster{});
  // Franchise by franchise rather than in rounds, so franchise 1 fills its whole lineup first and
  // has the most to choose from.
  for (int f = 1; f <= kFranchises; ++f) {
    for (int position : kLineup) {
      auto& list = pool[position];
      if (list.empty()) continue;
      const auto pick = static_cast<size_t>(rng.Below(static_cast<int>(list.size())));
      league::RosterEntry entry;
      entry.player_id = list[pick].second;
      entry.lineup_status = league::kStarter;
      draw.rosters[static_cast<size_t>(f)].entries.push_back(entry);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  return draw;
}

void PairUp(Draw& draw, simulation::SplitMix64& rng) {
  std::vector<int> order;
  for (int f = 1; f <= kFranchises; ++f) order.push_back(f);
  // Fisher-Yates shuffle of 1..12. The pairs that follow take consecutive entries, so each week
  // has 6 games and the first of each pair is away.
  for (int i = kFranchises - 1; i > 0; --i) {
    std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(rng.Between(0, i))]);
  }
  for (int i = 0; i + 1 < kFranchises; i += 2) {
    draw.pairs.emplace_back(order[static_cast<size_t>(i)], order[static_cast<size_t>(i) + 1]);
  }
}

// Plays weeks first..last with `leagues` leagues of each kind, every
// league drafted anew each week from what was known before it.
std::vector<Seen> Replay(RealSeason& season, int first, int last, int leagues,
                         const std::vector<scoring::ProjectionSettings>& settings) {
  // Statistics for weeks 1..first-1 are filled once, up front. Each later week is filled only
  // after its predictions.
  std::vector<Seen> seen;
  nfldata::SeasonStats stats;
  RuleWorld worlds[2] = {RuleWorld(season, false), RuleWorld(season, true)};
  for (int w = 1; w < first; ++w) season.FillWeek(stats, w);
  for (int week = first; week <= last; ++week) {
    std::fprintf(stderr, "week %d...\n", week);
    // Before the week's first statistics: the schedule and the weeks before.
    stats.weeks[static_cast<size_t>(week)].Clear();
    for (const Row& row : season.rows) {
      // Each player's team becomes his team in his last game before this week, as an owner would
      // know it.
      season.nfl.players[row.id].nfl_team = static_cast<uint8_t>(season.LastTeam(row.id, week));
    }
    nfldata::BuildWeekGames(season.nfl, kSeason, week, false);
    struct Planned {
      int world;
      Draw draw;
      size_t first;
    };
    std::vector<Planned> planned;
    for (int w = 0; w < 2; ++w) {
      worlds[w].Drop(week);
      const auto ranked = worlds[w].Ranked(season.nfl, stats, week);
      for (int kind = 0; kind < kKinds; ++kind) {
        // World 0 (standard) takes the even league numbers and world 1 (PPR) the odd ones, so
        // --leagues 200 gives 100 leagues of each kind under each rule set.
        for (int l = w; l < leagues; l += 2) {
          // The same league number gives the same draft sequence every run.
          simulation::SplitMix64 rng(static_cast<uint64_t>(kind * 1000003 + l) * 7919 +
                                     static_cast<uint64_t>(week));
          Draw draw = kind == kBalanced ? BalancedDraw(ranked, rng) : UnevenDraw(ranked, rng);
          PairUp(draw, rng);
          const size_t at = seen.size();
          worlds[w].Predict(draw, week, season.nfl, stats, settings, seen);
          for (size_t i = at; i < seen.size(); ++i) {
            seen[i].kind = kind;
            seen[i].week = week;
            seen[i].ppr = w == 1;
          }
          // Stores the index of the first Seen, not a pointer, because later Predict calls grow
          // `seen`. Pointers are taken only after all predictions are done.
          planned.push_back({w, std::move(draw), at});
        }
      }
    }
    // The real week.
    season.FillWeek(stats, week);
    for (int w = 0; w < 2; ++w) worlds[w].Drop(week);
    for (const Planned& p : planned) {
      worlds[p.world].Result(p.draw, week, season.nfl, stats, &seen[p.first]);
    }
  }
  return seen;
}

// ---------------------------------------------------------------------------
// Figures.

double Clamp(double p) { return std::clamp(p, 1e-6, 1 - 1e-6); }
// The squared error of one chance: 0.7 for a win gives 0.09.
double BrierOf(double p, double o) { return (p - o) * (p - o); }
double LogLossOf(double p, double o) {
  // Clamp keeps the logarithms finite when a chance is exactly 0 or 1.
  return -(o * std::log(Clamp(p)) + (1 - o) * std::log(1 - Clamp(p)));
}
// The standard normal distribution function.
double NormalChance(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }
// The z whose NormalChance is p, by bisection.
double NormalQuantile(double p) {
  // 100 halvings of [-10, 10] take the interval far below double precision.
  double low = -10, high = 10;
  for (int i = 0; i < 100; ++i) {
    const double mid = (low + high) / 2;
    (NormalChance(mid) < p ? low : high) = mid;
  }
  return (low + high) / 2;
}
double FixedSpreadChance(double margin) {
  // The chance that a normal margin with mean `margin` and spread kFixedSpread is above 0. A
  // 25-point margin gives about 0.84.
  return 0.5 * std::erfc(-margin / (kFixedSpread * std::sqrt(2.0)));
}

struct MeanSe {
  double mean = 0;
  double se = 0;
};

MeanSe MeanAndSe(const std::vector<double>& values) {
  MeanSe out;
  if (values.empty()) return out;
  const double n = static_cast<double>(values.size());
  for (double v : values) out.mean += v;
  out.mean /= n;
  double ss = 0;
  for (double v : values) ss += (v - out.mean) * (v - out.mean);
  // The sample standard deviation over sqrt(n). The values {0, 2} give a mean of 1 and an SE of 1.
  // One value gives 0.
  out.se = values.size() > 1 ? std::sqrt(ss / (n - 1) / n) : 0;
  return out;
}

// The standard error of a mean of per-matchup values when the matchups of
// one NFL week share their players and so are not independent: the weeks'
// sums are treated as the independent units.
double WeekClusteredSe(const std::vector<const Seen*>& seen, const std::vector<double>& values) {
  std::map<int, double> sums;
  const double n = static_cast<double>(values.size());
  double mean = 0;
  for (double v : values) mean += v;
  mean /= n;
  // Sums of deviations from the overall mean, per NFL week.
  for (size_t i = 0; i < seen.size(); ++i) sums[seen[i]->week] += values[i] - mean;
  double ss = 0;
  for (const auto& [week, sum] : sums) ss += sum * sum;
  const double g = static_cast<double>(sums.size());
  // A cluster-robust SE with the small-sample factor g / (g - 1). With one week there is nothing
  // to compare, so 0.
  return g > 1 ? std::sqrt(ss * g / (g - 1)) / n : 0;
}

constexpr int kBands = 10;
struct Band {
  int count = 0;
  double predicted = 0;
  double won = 0;
};

std::array<Band, kBands> Calibration(const std::vector<const Seen*>& seen, size_t setting) {
  std::array<Band, kBands> bands{};
  auto add = [&](double p, double outcome) {
    Band& band =
        bands[static_cast<size_t>(std::clamp(static_cast<int>(p * kBands), 0, kBands - 1))];
    ++band.count;
    band.predicted += p;
    band.won += outcome;
  };
  for (const Seen* s : seen) {
    add(s->chance[setting], s->outcome);
    // Adds both sides of each matchup, so the table is symmetric about 50%.
    add(1 - s->chance[setting], 1 - s->outcome);
  }
  return bands;
}

void PrintCalibration(const std::array<Band, kBands>& bands) {
  std::printf("  %-10s%8s%12s%12s%10s\n", "band", "sides", "predicted", "observed", "off");
  for (int b = 0; b < kBands; ++b) {
    const Band& band = bands[static_cast<size_t>(b)];
    char range[16];
    std::snprintf(range, sizeof range, "%d-%d%%", b * 10, b * 10 + 10);
    if (band.count == 0) {
      std::printf("  %-10s%8d%12s%12s%10s\n", range, 0, "-", "-", "-");
      continue;
    }
    const double predicted = 100 * band.predicted / band.count;
    const double observed = 100 * band.won / band.count;
    // off is the observed percentage minus the predicted percentage in the band, in percentage
    // points.
    std::printf("  %-10s%8d%11.1f%%%11.1f%%%+9.1f\n", range, band.count, predicted, observed,
                observed - predicted);
  }
}

// The settings every matchup is projected with.
enum Setting : size_t {
  // The order must match the indices ReportedSettings fills, since chances are read by these
  // positions.
  kModel,     // the model as built
  kToday,     // the constants the model had before this tool
  kRefitted,  // shrinkage and recency fitted on the 2023 weeks 4-11
  kSettings,
};
const char* const kSettingNames[kSettings] = {"model as built", "constants before",
                                              "refitted on weeks 4-11"};

// Every Brier difference is against the constants before, matchup by
// matchup.
void ReportPart(const char* title, const std::vector<const Seen*>& seen) {
  if (seen.empty()) return;
  const size_t n = seen.size();
  struct Predictor {
    std::string name;
    std::function<double(const Seen&)> chance;
  };
  std::vector<Predictor> predictors;
  for (size_t k = 0; k < kSettings; ++k) {
    predictors.push_back({kSettingNames[k], [k](const Seen& s) { return s.chance[k]; }});
  }
  predictors.push_back({"always 50%", [](const Seen&) { return 0.5; }});
  for (size_t k = 0; k < kSettings; ++k) {
    predictors.push_back({std::string("25-pt spread, ") + kSettingNames[k],
                          [k](const Seen& s) { return FixedSpreadChance(s.margin[k]); }});
  }
  // A bound, not a model: today's chances made sharper or flatter by the
  // one factor that suits these very weeks best. No rescaling of today's
  // projected margins can do better on them.
  std::vector<double> z(n);
  // Today's chances, turned into z values so they can be scaled.
  for (size_t i = 0; i < n; ++i) z[i] = NormalQuantile(Clamp(seen[i]->chance[kToday]));
  double best_factor = 1;
  double best_brier = 1;
  // A grid search from 0.5 to 4.0 in steps of 0.01. The strict comparison keeps the lowest factor
  // among equal scores.
  for (double factor = 0.5; factor <= 4.0; factor += 0.01) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += BrierOf(NormalChance(factor * z[i]), seen[i]->outcome);
    if (sum / static_cast<double>(n) < best_brier) {
      best_brier = sum / static_cast<double>(n);
      best_factor = factor;
    }
  }
  char bound_name[64];
  std::snprintf(bound_name, sizeof bound_name, "bound: before, z x %.2f (these weeks)",
                best_factor);
  predictors.push_back({bound_name, [factor = best_factor, &z, &seen](const Seen& s) {
                          const size_t i = static_cast<size_t>(
                              std::find(seen.begin(), seen.end(), &s) - seen.begin());
                          return NormalChance(factor * z[i]);
                        }});
  std::printf("%s: %zu matchups\n", title, n);
  std::printf("  %-38s%9s%9s%20s%10s\n", "", "Brier", "log loss", "- before (SE)", "week SE");
  std::vector<double> today(n);
  // The Brier score under the constants before; every diff below is taken against it, matchup by
  // matchup.
  for (size_t i = 0; i < n; ++i) today[i] = BrierOf(seen[i]->chance[kToday], seen[i]->outcome);
  for (const Predictor& p : predictors) {
    std::vector<double> brier(n), log_loss(n), diff(n);
    for (size_t i = 0; i < n; ++i) {
      const double c = p.chance(*seen[i]);
      brier[i] = BrierOf(c, seen[i]->outcome);
      log_loss[i] = LogLossOf(c, seen[i]->outcome);
      diff[i] = brier[i] - today[i];
    }
    const MeanSe d = MeanAndSe(diff);
    std::printf("  %-38s%9.4f%9.4f%+11.4f (%.4f)%10.4f\n", p.name.c_str(), MeanAndSe(brier).mean,
                MeanAndSe(log_loss).mean, d.mean, d.se, WeekClusteredSe(seen, diff));
  }
  for (size_t setting = 0; setting < kSettings; ++setting) {
    double abs_sum = 0, bias = 0, xy = 0, xx = 0;
    for (const Seen* s : seen) {
      for (const auto& [projected, real] : {std::pair{s->away_projection[setting], s->away_real},
                                            std::pair{s->home_projection[setting], s->home_real}}) {
        // Both sides of each matchup count, so the sums are divided by 2n below.
        abs_sum += std::fabs(projected - real);
        bias += projected - real;
      }
      const double margin = s->margin[setting];
      // The least-squares slope of the real margin on the projected margin through the origin. 1
      // means the projected margins are the right size on average.
      xy += margin * (s->away_real - s->home_real);
      xx += margin * margin;
    }
    std::printf("  projection, %-26sMAE %.2f  bias %+.2f  slope %.3f\n", kSettingNames[setting],
                abs_sum / (2.0 * n), bias / (2.0 * n), xx > 0 ? xy / xx : 0);
  }
}

std::vector<const Seen*> Select(const std::vector<Seen>& seen, int first, int last, int kind) {
  std::vector<const Seen*> out;
  for (const Seen& s : seen) {
    // A negative kind selects both kinds.
    if (s.week >= first && s.week <= last && (kind < 0 || s.kind == kind)) out.push_back(&s);
  }
  return out;
}

// curves[0] and curves[1] are the model as built for balanced and uneven leagues; curves[2] is
// uneven leagues under the refitted constants.
void DrawChart(const std::array<std::array<Band, kBands>, 3>& curves, const std::string& path) {
  const char* const names[3] = {"balanced leagues", "uneven leagues",
                                "uneven, refitted on weeks 4-11"};
  const QColor colours[3] = {QColor(30, 90, 200), QColor(210, 60, 40), QColor(150, 150, 150)};
  constexpr int kSize = 640;
  constexpr int kMargin = 70;
  constexpr int kPlot = kSize - 2 * kMargin;
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  auto x_of = [&](double p) { return kMargin + p * kPlot; };
  // The y axis is flipped so that a chance of 1 is at the top.
  auto y_of = [&](double p) { return kSize - kMargin - p * kPlot; };
  QFont font = painter.font();
  font.setPixelSize(13);
  painter.setFont(font);
  for (int i = 0; i <= 10; ++i) {
    const double p = i / 10.0;
    painter.setPen(QPen(QColor(225, 225, 225), 1));
    painter.drawLine(QPointF(x_of(p), y_of(0)), QPointF(x_of(p), y_of(1)));
    painter.drawLine(QPointF(x_of(0), y_of(p)), QPointF(x_of(1), y_of(p)));
    painter.setPen(Qt::black);
    const QString label = QString::number(i * 10) + "%";
    painter.drawText(QRectF(x_of(p) - 25, y_of(0) + 6, 50, 18), Qt::AlignCenter, label);
    painter.drawText(QRectF(x_of(0) - 55, y_of(p) - 9, 48, 18), Qt::AlignRight, label);
  }
  painter.setPen(QPen(Qt::black, 1.5));
  painter.drawRect(QRectF(x_of(0), y_of(1), kPlot, kPlot));
  painter.setPen(QPen(QColor(120, 120, 120), 1.5, Qt::DashLine));
  // The dashed diagonal is perfect calibration.
  painter.drawLine(QPointF(x_of(0), y_of(0)), QPointF(x_of(1), y_of(1)));
  for (int c = 0; c < 3; ++c) {
    QPolygonF line;
    for (const Band& band : curves[static_cast<size_t>(c)]) {
      if (band.count == 0) continue;
      const QPointF at(x_of(band.predicted / band.count), y_of(band.won / band.count));
      line << at;
      // 6000 sides give radius 10. The radius grows with the square root of the count, so the dot
      // area grows with the count.
      const double radius = 2 + 8 * std::sqrt(band.count / 6000.0);
      painter.setPen(Qt::NoPen);
      painter.setBrush(colours[c]);
      painter.drawEllipse(at, radius, radius);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours[c], 2, c == 2 ? Qt::DotLine : Qt::SolidLine));
    painter.drawPolyline(line);
    painter.drawText(QRectF(x_of(0) + 12, y_of(1) + 10 + 20 * c, 400, 18), Qt::AlignLeft, names[c]);
  }
  painter.setPen(Qt::black);
  painter.drawText(QRectF(x_of(0) + 12, y_of(1) + 70, 420, 18), Qt::AlignLeft,
                   "dot area: sides in the band");
  font.setPixelSize(15);
  painter.setFont(font);
  painter.drawText(QRectF(0, 12, kSize, 24), Qt::AlignCenter,
                   "Chance at kickoff against wins, NFL 2023 weeks 12-18");
  painter.drawText(QRectF(0, kSize - 32, kSize, 24), Qt::AlignCenter, "predicted chance");
  painter.save();
  painter.translate(18, kSize / 2.0);
  painter.rotate(-90);
  painter.drawText(QRectF(-kSize / 2.0, -12, kSize, 24), Qt::AlignCenter, "observed win rate");
  painter.restore();
  painter.end();
  // A failed save is only reported, and Report still returns 0.
  if (!image.save(QString::fromStdString(path), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
  }
}

std::vector<scoring::ProjectionSettings> ReportedSettings() {
  // kModel stays default-constructed: the model as built.
  std::vector<scoring::ProjectionSettings> settings(kSettings);
  scoring::ProjectionSettings& today = settings[kToday];
  today.mean_shrink_weeks = 5;
  today.estimate_mean_shrink = false;
  today.variance_shrink_weeks = 8;
  today.regular_games_share = 0;
  today.earlier_week_weight = 1;
  today.opponent_shrink_games = 0;
  scoring::ProjectionSettings& refitted = settings[kRefitted];
  // Refitted starts as a copy of today and changes three values.
  refitted = today;
  refitted.mean_shrink_weeks = 2;
  refitted.variance_shrink_weeks = 4;
  refitted.earlier_week_weight = 0.9;
  return settings;
}

int Check(RealSeason& season) {
  // One set of statistics serves both worlds; FillWeek clears each week before refilling it.
  nfldata::SeasonStats stats;
  double worst = 0;
  for (bool ppr : {false, true}) {
    RuleWorld world(season, ppr);
    for (int week = 1; week <= kLastWeek; ++week) {
      season.FillWeek(stats, week);
      worst = std::max(worst, world.Check(season.nfl, stats, week, ppr));
    }
  }
  std::printf("largest difference from the table's fantasy totals: %.4f\n", worst);
  // Exit status 1 when any row differs by more than the tolerance.
  return worst < 0.006 ? 0 : 1;
}

int Fit(RealSeason& season, int leagues) {
  std::vector<scoring::ProjectionSettings> settings;
  // A grid of 2 * 6 * 3 * 4 * 3 = 432 settings, all projected for every matchup.
  for (double share : {0.0, 0.5}) {
    for (double mean : {1.0, 1.5, 2.0, 2.5, 3.0, 5.0}) {
      for (double variance : {2.0, 4.0, 8.0}) {
        for (double earlier : {1.0, 0.9, 0.8, 0.7}) {
          for (double opponent : {0.0, 8.0, 32.0}) {
            scoring::ProjectionSettings s;
            s.regular_games_share = share;
            s.mean_shrink_weeks = mean;
            s.variance_shrink_weeks = variance;
            s.earlier_week_weight = earlier;
            s.opponent_shrink_games = opponent;
            settings.push_back(s);
          }
        }
      }
    }
  }
  // Only weeks 4-11 are replayed, so held-out weeks never influence the fit.
  const std::vector<Seen> seen = Replay(season, kFirstWeek, kLastFitWeek, leagues, settings);
  std::printf(
      "regulars\tmean_shrink\tvariance_shrink\tearlier\topponent\tbalanced\tuneven\tslope\n");
  for (size_t k = 0; k < settings.size(); ++k) {
    double brier[kKinds] = {};
    int count[kKinds] = {};
    double xy = 0, xx = 0;
    for (const Seen& s : seen) {
      brier[s.kind] += BrierOf(s.chance[k], s.outcome);
      ++count[s.kind];
      xy += s.margin[k] * (s.away_real - s.home_real);
      xx += s.margin[k] * s.margin[k];
    }
    std::printf("%g\t%g\t%g\t%g\t%g\t%.4f\t%.4f\t%.3f\n", settings[k].regular_games_share,
                settings[k].mean_shrink_weeks, settings[k].variance_shrink_weeks,
                settings[k].earlier_week_weight, settings[k].opponent_shrink_games,
                brier[0] / count[0], brier[1] / count[1], xy / xx);
  }
  return 0;
}

int Report(RealSeason& season, int leagues, const std::string& png) {
  const std::vector<Seen> seen = Replay(season, kFirstWeek, kLastWeek, leagues, ReportedSettings());
  std::printf(
      "NFL 2023, %d leagues of each kind (standard and PPR alternating), chance before "
      "the week's first statistics\n",
      leagues);
  std::printf(
      "SE: paired standard error over matchups; week SE: the same with the matchups "
      "of one NFL week taken together\n\n");
  for (const auto& [name, first, last] :
       {std::tuple{"fitted weeks 4-11", kFirstWeek, kLastFitWeek},
        std::tuple{"held-out weeks 12-18", kLastFitWeek + 1, kLastWeek}}) {
    for (int kind = 0; kind < kKinds; ++kind) {
      const std::string title = std::string(name) + ", " + kKindNames[kind];
      ReportPart(title.c_str(), Select(seen, first, last, kind));
      std::printf("\n");
    }
  }
  std::array<std::array<Band, kBands>, 3> curves{};
  // Calibration is printed for the model as built and for the refitted constants, held-out weeks
  // only.
  for (size_t setting : {size_t{kModel}, size_t{kRefitted}}) {
    for (int kind = 0; kind < kKinds; ++kind) {
      const auto bands = Calibration(Select(seen, kLastFitWeek + 1, kLastWeek, kind), setting);
      std::printf(
          "Calibration, held-out weeks 12-18, %s leagues, %s (both sides of every "
          "matchup)\n",
          kKindNames[kind], kSettingNames[setting]);
      PrintCalibration(bands);
      if (setting == kModel) curves[static_cast<size_t>(kind)] = bands;
      if (setting == kRefitted && kind == kUneven) curves[2] = bands;
    }
  }
  DrawChart(curves, png);
  std::printf("\nchart: %s\n", png.c_str());
  return 0;
}

}  // namespace
}  // namespace scrimlet::tools

int main(int argc, char** argv) {
  // A path fixed at build time; --data replaces it.
  std::string data = SCRIMLET_DATA_DIR;
  std::string png = "win_probability_nfl_2023.png";
  int leagues = 200;
  bool fit = false;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fit") {
      fit = true;
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (arg == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else if (arg == "--leagues" && i + 1 < argc) {
      // At least 2, so each rule world gets at least one league of each kind.
      leagues = std::max(2, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: %s [--data DIR] [--png PATH] [--leagues N] | --fit [--leagues N] | "
                   "--check\n",
                   argv[0]);
      return 2;
    }
  }
  scrimlet::tools::RealSeason season;
  if (!season.Load(data)) return 1;
  // --check wins over --fit. Neither needs Qt, so both return before the application starts.
  if (check) return scrimlet::tools::Check(season);
  if (fit) return scrimlet::tools::Fit(season, leagues);
  // Fonts for the chart; no window is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return scrimlet::tools::Report(season, leagues, png);
}
