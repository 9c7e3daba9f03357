// scrimlet-win-probability: how good is the chance the Fantasy Games page
// gives each side of a matchup? Plays head-to-head matchups on generated
// seasons, stops every game of the week at half time and at the start of
// the fourth quarter, and scores the chance given then against the final
// result with the Brier score (the mean squared difference; lower is
// better), beside two baselines: always 50%, and "the side ahead now
// wins". Prints the six figures and a calibration table and draws the
// calibration as a PNG chart.
//
//   scrimlet-win-probability [--png PATH] [--seasons N]
//   scrimlet-win-probability --fit
//
// --fit tries the model's constants on seasons of other seeds than the
// reported ones and prints the Brier scores of each setting.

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
#include <memory>
#include <string>
#include <vector>

#include "league/league.h"
#include "nfldata/nfl_data.h"
#include "nfldata/positions.h"
#include "nfldata/season_stats.h"
#include "scoring/franchise_scores.h"
#include "scoring/player_points.h"
#include "scoring/projections.h"
#include "scoring/score_book.h"
#include "scoring/scoring_rules.h"
#include "simulation/split_mix.h"
#include "simulation/stats_generator.h"

namespace scrimlet::tools {
namespace {

constexpr int kSeason = 2025;
constexpr int kTeams = 32;
constexpr int kWeeks = 17;
// Weeks before this one give the history the first projected week stands on.
constexpr int kFirstPlayedWeek = 4;
constexpr int kFranchises = 12;
// Leagues drafted anew for every week of every season.
constexpr int kLeaguesPerWeek = 4;
constexpr int kHalfTime = 2 * nfldata::kSecondsPerQuarter;
constexpr int kFourthQuarter = 3 * nfldata::kSecondsPerQuarter;
constexpr int kStops[] = {kHalfTime, kFourthQuarter};
constexpr int kStopCount = 2;
const char* const kStopNames[kStopCount] = {"half time", "start of Q4"};

// The seasons the figures are reported on, and the others the constants
// were chosen on.
constexpr uint64_t kReportSeeds[] = {2101, 2102, 2103, 2104, 2105};
constexpr uint64_t kFitSeeds[] = {1101, 1102, 1103};

// Points per reception, a kicker by distance and a team defense by points
// allowed.
const std::vector<std::string> kRules = {
    "QB",
    "PY 0-999 1/25",
    "#P 0-99 *4",
    "IN 0-99 *-2",
    "RY 0-999 1/10",
    "#R 0-99 *6",
    "FL 0-99 *-2",
    "PY 300-999 3",
    "",
    "RB,WR,TE",
    "RY 0-999 1/10",
    "CY 0-999 1/10",
    "CC 0-99 *1",
    "#R 0-99 *6",
    "#C 0-99 *6",
    "FL 0-99 *-2",
    "RY 100-999 3",
    "CY 100-999 3",
    "",
    "PK",
    "FG 0-39 3",
    "FG 40-49 4",
    "FG 50-99 5",
    "EP 0-99 *1",
    "",
    "Def",
    "TPA 0-0 10",
    "TPA 1-6 7",
    "TPA 7-13 4",
    "TPA 14-20 1",
    "TPA 28-34 -1",
    "TPA 35-99 -4",
    "SK 0-99 *1",
    "IC 0-99 *2",
    "FC 0-99 *2",
    "SF 0-99 *2",
    "#D 0-99 *6",
};

// A lineup: one quarterback, two backs, three receivers, a tight end, a
// kicker and a defense.
const int kLineup[] = {nfldata::kQuarterback,  nfldata::kRunningBack,  nfldata::kRunningBack,
                       nfldata::kWideReceiver, nfldata::kWideReceiver, nfldata::kWideReceiver,
                       nfldata::kTightEnd,     nfldata::kKicker,       nfldata::kTeamDefense};

struct Draw {
  std::vector<league::TeamRoster> rosters;  // index = franchise
  std::vector<std::pair<int, int>> pairs;   // away, home
};

// One matchup seen at a stop: the chance our model gave the away side
// (one per setting tried), whether it led, and how it ended.
struct Seen {
  std::vector<double> ours;
  double leader = 0.5;  // 1 away ahead, 0 home ahead, 0.5 level
  double outcome = 0.5;
};

class GeneratedSeason {
 public:
  explicit GeneratedSeason(uint64_t seed)
      : nfl_(std::make_unique<nfldata::NflData>()), rng_(seed * 7919 + 1) {
    const std::vector<simulation::GeneratorPlayer> rosters = simulation::SampleRosters(kTeams);
    schedule_ = simulation::SampleSchedule(kTeams, kWeeks, seed);
    generator_ = std::make_unique<simulation::StatsGenerator>(rosters, seed);
    // The schedule and the season's stats are generated before any player is registered in nfl_ or
    // any league setting is made.
    generator_->GenerateSeason(stats_, kSeason, schedule_);

    // Each generated player gets its id, its team and one position in all four position fields, so
    // lookups by any of those fields agree.
    for (const simulation::GeneratorPlayer& g : rosters) {
      nfldata::ProPlayer& p = nfl_->players[g.id];
      p.id = g.id;
      p.nfl_team = g.team;
      p.position = p.database_position = p.scoring_position = p.lineup_position = g.position;
    }
    // Team defenses are not among the generated players; each of the 32 teams gets a unit whose id
    // is the defense position's team_base plus the team number.
    for (int team = 1; team <= kTeams; ++team) {
      const int id = nfldata::PositionOf(nfldata::kTeamDefense).team_base + team;
      nfldata::ProPlayer& unit = nfl_->players[id];
      unit.id = static_cast<int16_t>(id);
      unit.nfl_team = static_cast<uint8_t>(team);
      unit.position = unit.database_position = unit.scoring_position = unit.lineup_position =
          nfldata::kTeamDefense;
    }

    league::ResetLeague(league_, false);
    league::NewFantasyLeague& s = league_.settings;
    s.precision = 2;
    s.per_unit_rounding_mode = league::kLoadedPerUnitRoundingMode;
    s.round_player_totals = true;
    // The nine lineup slots are the only starters allowed.
    s.starters_maximum = static_cast<int>(std::size(kLineup));
    // Each appearance in kLineup raises that position's maximum by one, so backs end at 2 and
    // receivers at 3; setting the minimum to the maximum makes every starting lineup exactly that
    // shape.
    for (int position : kLineup) {
      league::PositionLineupRule& rule = s.lineup_rules[static_cast<size_t>(position)];
      rule.limited = true;
      ++rule.maximum_starters;
      rule.minimum_starters = rule.maximum_starters;
    }
    league_.rules_text = kRules;
    // The franchise count is set through SetFranchiseCount and also written straight into the
    // settings.
    league::SetFranchiseCount(league_, kFranchises);
    s.franchise_count = kFranchises;
    // The rules are parsed once per season into the score book, and every later scoring call uses
    // them.
    scoring::ParseScoringRules(league_.rules_text, book_.rules);
  }

  // Plays weeks kFirstPlayedWeek..kWeeks with fresh leagues each week and
  // appends what was seen at each stop, with every setting.
  void Play(const std::vector<scoring::ProjectionSettings>& settings,
            std::array<std::vector<Seen>, kStopCount>& seen) {
    for (int week = kFirstPlayedWeek; week <= kWeeks; ++week) PlayWeek(week, settings, seen);
  }

 private:
  // A new environment is built on each call, so it always sees the current rosters, games and
  // stats.
  scoring::ScoringEnvironment Env() { return scoring::ScoringEnvironment(league_, *nfl_, stats_); }

  // The week's games are copied, so schedule_ keeps its original clock; each copy is stopped at
  // elapsed seconds, the week is regenerated up to that point and all scores are recalculated from
  // it.
  void Generate(int week, int elapsed) {
    std::vector<simulation::GeneratorGame> games = schedule_[static_cast<size_t>(week)];
    for (simulation::GeneratorGame& game : games) game.elapsed = elapsed;
    generator_->GenerateWeek(stats_, kSeason, week, games);
    scoring::CalculateScores(book_, Env(), kSeason, week, true);
  }

  // Rosters and matchups are replaced in full, so each draw scores alone; matchup numbers count
  // from 1 in the order of the pairs, and later code reads game g at index g + 1.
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

  // Twelve franchises drafting in snake order, each pick one of the three
  // best left at the position by the season so far, paired at random.
  Draw MakeDraw() {
    // Pools are built fresh on each call, so the draws of one week draft independently and may
    // share players.
    std::array<std::vector<std::pair<double, int>>, nfldata::kPositionCount> pool;
    for (const auto& [id, tally] : book_.history.players) {
      const int position = nfl_->players[id].position;
      // Only players with at least one game count, and they are keyed by negative mean, so the
      // ascending sort below puts the best mean first, with ties broken by lower id.
      if (tally.games >= 1) pool[static_cast<size_t>(position)].emplace_back(-tally.Mean(), id);
    }
    for (auto& list : pool) std::sort(list.begin(), list.end());
    Draw draw;
    draw.rosters.assign(kFranchises + 1, league::TeamRoster{});
    for (size_t round = 0; round < std::size(kLineup); ++round) {
      for (int k = 0; k < kFranchises; ++k) {
        // Snake order: even rounds go 1 to 12 and odd rounds go 12 to 1, so franchise 12 picks
        // twice in a row at the turn.
        const int f = round % 2 == 0 ? k + 1 : kFranchises - k;
        auto& list = pool[static_cast<size_t>(kLineup[round])];
        // If a position runs dry, the franchise misses that slot and its lineup stays short.
        if (list.empty()) continue;
        const size_t pick =
            static_cast<size_t>(rng_.Below(std::min<int>(3, static_cast<int>(list.size()))));
        league::RosterEntry entry;
        entry.player_id = list[pick].second;
        entry.lineup_status = league::kStarter;
        draw.rosters[static_cast<size_t>(f)].entries.push_back(entry);
        // Erasing the pick keeps a player from going to two franchises in the same draw.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
      }
    }
    std::vector<int> order;
    for (int f = 1; f <= kFranchises; ++f) order.push_back(f);
    // Fisher-Yates style shuffle: each position from the last down to 1 is swapped with one chosen
    // by Between(0, i).
    for (int i = kFranchises - 1; i > 0; --i) {
      std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(rng_.Between(0, i))]);
    }
    // Neighbours in the shuffled order play each other, giving 6 matchups, and the first of each
    // pair is the away side.
    for (int i = 0; i + 1 < kFranchises; i += 2) {
      draw.pairs.emplace_back(order[static_cast<size_t>(i)], order[static_cast<size_t>(i) + 1]);
    }
    return draw;
  }

  // The same draws are used at both stops, so every matchup is seen at half time and at Q4;
  // outcomes are filled in afterwards from the whole game.
  void PlayWeek(int week, const std::vector<scoring::ProjectionSettings>& settings,
                std::array<std::vector<Seen>, kStopCount>& seen) {
    std::vector<Draw> draws;
    // first[stop] is where this week's records begin in seen[stop], so the outcome pass can find
    // them again by position.
    std::array<size_t, kStopCount> first{};
    for (int stop = 0; stop < kStopCount; ++stop) {
      Generate(week, kStops[stop]);
      // The drafts are made only once, after the first stop's stats are generated and before any
      // matchup is scored.
      if (draws.empty()) {
        // The history of the weeks before, to draft by.
        Apply(Draw{std::vector<league::TeamRoster>(kFranchises + 1), {}}, week);
        scoring::ScoreWeek(book_, Env(), week);
        scoring::ProjectWeek(book_, Env(), week);
        // With kLeaguesPerWeek = 4, a week adds 24 matchups to each stop.
        for (int l = 0; l < kLeaguesPerWeek; ++l) draws.push_back(MakeDraw());
      }
      first[static_cast<size_t>(stop)] = seen[static_cast<size_t>(stop)].size();
      for (const Draw& draw : draws) {
        Apply(draw, week);
        scoring::ScoreWeek(book_, Env(), week);
        std::vector<Seen> games(draw.pairs.size());
        // Each setting reprojects the same scored week, so ours[k] lines up with settings[k] for
        // every game.
        for (const scoring::ProjectionSettings& s : settings) {
          scoring::ProjectWeek(book_, Env(), week, s);
          for (size_t g = 0; g < games.size(); ++g) {
            games[g].ours.push_back(book_.projections.games[g + 1].away_win);
          }
        }
        for (size_t g = 0; g < games.size(); ++g) {
          const league::FantasyGame& game = league_.games[static_cast<int>(g) + 1];
          // The leader baseline uses the partial scores at this stop: 1 if away leads, 0 if home
          // leads, 0.5 if level.
          games[g].leader = game.away_score > game.home_score   ? 1
                            : game.away_score < game.home_score ? 0
                                                                : 0.5;
          seen[static_cast<size_t>(stop)].push_back(games[g]);
        }
      }
    }
    // The whole-game stats come last, after both stops; the draws are rescored to get final
    // results.
    Generate(week, simulation::kWholeGame);
    size_t at = 0;
    for (const Draw& draw : draws) {
      Apply(draw, week);
      scoring::ScoreWeek(book_, Env(), week);
      // at walks draws and games in the same order they were pushed above, so first[stop] + at
      // finds the same matchup's record at each stop.
      for (size_t g = 0; g < draw.pairs.size(); ++g, ++at) {
        const league::FantasyGame& game = league_.games[static_cast<int>(g) + 1];
        const double outcome = game.away_score > game.home_score   ? 1
                               : game.away_score < game.home_score ? 0
                                                                   : 0.5;
        for (int stop = 0; stop < kStopCount; ++stop) {
          seen[static_cast<size_t>(stop)][first[static_cast<size_t>(stop)] + at].outcome = outcome;
        }
      }
    }
  }

  std::unique_ptr<nfldata::NflData> nfl_;
  nfldata::SeasonStats stats_;
  league::League league_;
  scoring::ScoreBook book_;
  std::vector<std::vector<simulation::GeneratorGame>> schedule_;
  std::unique_ptr<simulation::StatsGenerator> generator_;
  simulation::SplitMix64 rng_;
};

// Mean of squared misses: a 0.7 chance on an away win costs 0.09, and on a loss 0.49; the 50%
// baseline always costs 0.25, except on a tie, which costs 0. An empty list scores 0.
double Brier(const std::vector<Seen>& seen, const auto& chance) {
  double sum = 0;
  for (const Seen& s : seen) {
    const double off = chance(s) - s.outcome;
    sum += off * off;
  }
  return seen.empty() ? 0 : sum / static_cast<double>(seen.size());
}

// Each seed builds a fresh season, and all seasons append to the same two lists, so the scores
// pool every matchup.
std::array<std::vector<Seen>, kStopCount> PlaySeasons(
    const std::vector<uint64_t>& seeds, const std::vector<scoring::ProjectionSettings>& settings) {
  std::array<std::vector<Seen>, kStopCount> seen;
  for (uint64_t seed : seeds) {
    std::fprintf(stderr, "season of seed %llu...\n", static_cast<unsigned long long>(seed));
    GeneratedSeason(seed).Play(settings, seen);
  }
  return seen;
}

int Fit() {
  // 7 mean values times 5 variance values gives 35 settings, all played on the same matchups in
  // one pass.
  std::vector<scoring::ProjectionSettings> settings;
  for (double mean : {0.5, 1.0, 2.0, 3.0, 5.0, 8.0, 12.0}) {
    for (double variance : {1.0, 2.0, 4.0, 8.0, 16.0}) {
      scoring::ProjectionSettings s;
      s.mean_shrink_weeks = mean;
      s.variance_shrink_weeks = variance;
      settings.push_back(s);
    }
  }
  // Only the fit seeds are played here, so the chosen constants are not scored on the report
  // seasons.
  const auto seen = PlaySeasons({std::begin(kFitSeeds), std::end(kFitSeeds)}, settings);
  std::printf("mean_shrink\tvariance_shrink\thalf_time\tq4\tsum\n");
  // Tab-separated rows; the sum column weighs both stops equally when comparing settings.
  for (size_t k = 0; k < settings.size(); ++k) {
    const double half = Brier(seen[0], [k](const Seen& s) { return s.ours[k]; });
    const double q4 = Brier(seen[1], [k](const Seen& s) { return s.ours[k]; });
    std::printf("%g\t%g\t%.4f\t%.4f\t%.4f\n", settings[k].mean_shrink_weeks,
                settings[k].variance_shrink_weeks, half, q4, half + q4);
  }
  return 0;
}

constexpr int kBands = 10;

// Holds sums, not means; readers divide by count and must skip bands with count 0.
struct Band {
  int count = 0;
  double predicted = 0;
  double won = 0;
};

// Both sides of every matchup: the away side's chance and result, and the
// home side's.
std::array<Band, kBands> Calibration(const std::vector<Seen>& seen) {
  // Only the first setting's chance is used.
  std::array<Band, kBands> bands{};
  auto add = [&](double p, double outcome) {
    // The band is the floor of p * 10, so 0.73 goes to band 7, and the clamp puts p = 1.0 into
    // band 9 rather than past the end.
    const int b = std::clamp(static_cast<int>(p * kBands), 0, kBands - 1);
    Band& band = bands[static_cast<size_t>(b)];
    ++band.count;
    band.predicted += p;
    band.won += outcome;
  };
  // Adding both sides makes the bands mirror each other: a 0.73 away chance that wins also adds a
  // 0.27 home side that loses to band 2.
  for (const Seen& s : seen) {
    add(s.ours[0], s.outcome);
    add(1 - s.ours[0], 1 - s.outcome);
  }
  return bands;
}

void DrawChart(const std::array<std::array<Band, kBands>, kStopCount>& bands,
               const std::string& path) {
  // A 640-pixel square with 70-pixel margins leaves a 500-pixel plot; y_of flips the axis so 0% is
  // at the bottom.
  constexpr int kSize = 640;
  constexpr int kMargin = 70;
  constexpr int kPlot = kSize - 2 * kMargin;
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  auto x_of = [&](double p) { return kMargin + p * kPlot; };
  auto y_of = [&](double p) { return kSize - kMargin - p * kPlot; };
  painter.setPen(QPen(QColor(220, 220, 220), 1));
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
  // Dashed diagonal: points on it mean the predicted chance matched the observed win rate.
  painter.drawLine(QPointF(x_of(0), y_of(0)), QPointF(x_of(1), y_of(1)));
  const QColor colours[kStopCount] = {QColor(30, 90, 200), QColor(210, 60, 40)};
  for (int stop = 0; stop < kStopCount; ++stop) {
    QPolygonF line;
    for (const Band& band : bands[static_cast<size_t>(stop)]) {
      // Empty bands are left out of both the dots and the line, so the line joins only bands that
      // hold sides.
      if (band.count == 0) continue;
      const QPointF at(x_of(band.predicted / band.count), y_of(band.won / band.count));
      line << at;
      // The radius grows with the square root of the count, so dot area tracks the number of
      // sides; a band of 1500 sides gets radius 12, and an almost empty one gets about 3.
      const double radius = 3 + 9 * std::sqrt(band.count / 1500.0);
      painter.setPen(Qt::NoPen);
      painter.setBrush(colours[stop]);
      painter.drawEllipse(at, radius, radius);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours[stop], 2));
    painter.drawPolyline(line);
    painter.drawText(QRectF(x_of(0) + 12, y_of(1) + 10 + 20 * stop, 300, 18), Qt::AlignLeft,
                     QString("%1 (dot area: sides in the band)").arg(kStopNames[stop]));
  }
  painter.setPen(Qt::black);
  font.setPixelSize(15);
  painter.setFont(font);
  painter.drawText(QRectF(0, 15, kSize, 24), Qt::AlignCenter,
                   "Win probability: predicted chance against observed win rate");
  painter.drawText(QRectF(0, kSize - 32, kSize, 24), Qt::AlignCenter, "predicted chance");
  // save and restore keep the rotation to the vertical axis label alone.
  painter.save();
  painter.translate(18, kSize / 2.0);
  painter.rotate(-90);
  painter.drawText(QRectF(-kSize / 2.0, -12, kSize, 24), Qt::AlignCenter, "observed win rate");
  painter.restore();
  painter.end();
  // A failed write is reported on stderr only; Report still returns 0.
  if (!image.save(QString::fromStdString(path), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
  }
}

int Report(const std::string& png, int seasons) {
  std::vector<uint64_t> seeds(std::begin(kReportSeeds), std::end(kReportSeeds));
  // The number of seasons is held between 1 and the five report seeds: --seasons 0 plays one
  // season and 9 plays five, always taking the seeds in listed order.
  seeds.resize(std::min(seeds.size(), static_cast<size_t>(std::max(seasons, 1))));
  // Only the default projection settings are scored, so every record holds a single ours value.
  const auto seen = PlaySeasons(seeds, {scoring::ProjectionSettings()});
  // The matchup count is per stop; both stops hold the same matchups.
  std::printf("%zu matchups from %zu generated seasons, weeks %d-%d, %d leagues a week\n\n",
              seen[0].size(), seeds.size(), kFirstPlayedWeek, kWeeks, kLeaguesPerWeek);
  std::printf("Brier score (lower is better)\n");
  std::printf("%-14s%10s%10s%14s\n", "stop", "ours", "50%", "leader wins");
  std::array<std::array<Band, kBands>, kStopCount> bands{};
  for (int stop = 0; stop < kStopCount; ++stop) {
    const std::vector<Seen>& s = seen[static_cast<size_t>(stop)];
    std::printf("%-14s%10.4f%10.4f%14.4f\n", kStopNames[stop],
                Brier(s, [](const Seen& x) { return x.ours[0]; }),
                Brier(s, [](const Seen&) { return 0.5; }),
                Brier(s, [](const Seen& x) { return x.leader; }));
    bands[static_cast<size_t>(stop)] = Calibration(s);
  }
  for (int stop = 0; stop < kStopCount; ++stop) {
    std::printf("\nCalibration at %s (both sides of every matchup)\n", kStopNames[stop]);
    std::printf("%-12s%8s%12s%12s\n", "band", "sides", "predicted", "observed");
    for (int b = 0; b < kBands; ++b) {
      const Band& band = bands[static_cast<size_t>(stop)][static_cast<size_t>(b)];
      char range[16];
      std::snprintf(range, sizeof range, "%d-%d%%", b * 10, b * 10 + 10);
      // An empty band prints dashes instead of dividing by zero.
      if (band.count == 0) {
        std::printf("%-12s%8d%12s%12s\n", range, 0, "-", "-");
      } else {
        std::printf("%-12s%8d%11.1f%%%11.1f%%\n", range, band.count,
                    100 * band.predicted / band.count, 100 * band.won / band.count);
      }
    }
  }
  DrawChart(bands, png);
  std::printf("\nchart: %s\n", png.c_str());
  return 0;
}

}  // namespace
}  // namespace scrimlet::tools

int main(int argc, char** argv) {
  bool fit = false;
  std::string png = "win_probability_calibration.png";
  int seasons = static_cast<int>(std::size(scrimlet::tools::kReportSeeds));
  // An unknown argument, or --png or --seasons without a value after it, prints the usage line and
  // exits with status 2.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fit") {
      fit = true;
    } else if (arg == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else if (arg == "--seasons" && i + 1 < argc) {
      // A value that is not a number reads as 0, which Report raises to one season.
      seasons = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--png PATH] [--seasons N] | --fit\n", argv[0]);
      return 2;
    }
  }
  // --fit returns before the application object is made and draws no chart; --png and --seasons
  // have no effect on it.
  if (fit) return scrimlet::tools::Fit();
  // Fonts for the chart; no window is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The application object is made before Report runs, so the chart can be painted with fonts.
  QGuiApplication app(argc, argv);
  return scrimlet::tools::Report(png, seasons);
}
