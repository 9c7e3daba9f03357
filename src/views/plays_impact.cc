/*
 * Works out what each scoring play of a week did to the owner's fantasy matchups and lays it out
 * as the Plays grid. StartersOf turns each league into a LeagueStarters: its parsed rules and the
 * two lineups. PlayArrivals keeps when each play was first seen. ComputePlayImpacts orders the
 * week's plays by arrival, then by estimated wall-clock moment. It then walks them newest first,
 * scoring each starter a play touches with scoring::PlayPoints. A scoring::LaterPlays is committed
 * after every play, so the walk must stay newest first. BuildPlaysGrid writes one row per
 * resulting PlayImpact, wording its leagues with EffectText.
 */
#include "views/plays_impact.h"

#include <algorithm>
#include <cstdio>

#include "base/html_text.h"
#include "base/text.h"
#include "league/league.h"
#include "league/number_format.h"
#include "nfldata/player_name.h"
#include "nfldata/positions.h"
#include "nfldata/stat_values.h"
#include "nfldata/teams.h"
#include "scoring/player_points.h"
#include "scoring/score_book.h"
#include "views/my_leagues.h"
#include "views/touchdowns.h"

namespace scrimlet::views {

namespace {

using nfldata::ScoringPlay;

// Indexed by PlaysColumn, so the order here must follow the enum.
const char* const kHeaders[kPlColumns] = {"Time", "Team", "Play", "Net", "Effect"};

// The NFL team of a player, or of a team-level entry by its id.
int TeamOfId(const nfldata::PlayerTable& players, int id) {
  // The fallbacks are tried in turn: the player's own in-range NFL team, then an id that is itself
  // a team, then a team-level entry whose team is the id modulo kTeamBaseStep. Anything else gives
  // 0.
  if (!nfldata::PlayerTable::ValidId(id)) return 0;
  const int team = players[id].nfl_team;
  if (team >= 1 && team <= nfldata::kMaxTeams) return team;
  if (id >= 1 && id <= nfldata::kMaxTeams) return id;
  const int team_of_entry = id % nfldata::kTeamBaseStep;
  if (id >= nfldata::kFirstTeamEntryId && id < nfldata::kFirstLeaguePlayerId &&
      team_of_entry >= 1 && team_of_entry <= nfldata::kMaxTeams) {
    return team_of_entry;
  }
  return 0;
}

// Whether the id fills any of the play's eight player slots. The id != 0 test keeps an id of 0
// from matching a slot left at 0.
bool Names(const ScoringPlay& play, int id) {
  return id != 0 &&
         (play.scorer == id || play.scorer2 == id || play.receiver == id || play.receiver2 == id ||
          play.conversion_player == id || play.conversion_player2 == id ||
          play.conversion_receiver == id || play.conversion_receiver2 == id);
}

// Whether the play can move the starter's points at all: it names him, or
// he is a team unit of either side of the game.
bool Touches(const nfldata::PlayerTable& players, const ScoringPlay& play, int opponent, int id,
             int team) {
  if (Names(play, id)) return true;
  // A team unit not named in the play is touched only by a play of either team in that game. An
  // unknown team (0) matches neither.
  if (!nfldata::IsTeamPosition(players[id].scoring_position)) return false;
  return team != 0 && (team == play.team || team == opponent);
}

// "+7.6", "-6.0"; what rounds to nothing has no sign: "0.0".
std::string SignedPoints(double points, int precision) {
  const std::string text = league::FormatPoints(points, precision);
  // A text with no nonzero digit, such as "-0.0" for a tiny negative, is formatted again from
  // zero, so it carries no sign.
  if (text.find_first_of("123456789") == std::string::npos) {
    return league::FormatPoints(0, precision);
  }
  return text.starts_with("-") ? text : "+" + text;
}

// The starters' positions, "QB" or "QB/WR" when several.
std::string PositionsOf(const nfldata::PlayerTable& players, const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) {
    const std::string code =
        base::Trim(nfldata::PositionOf(players[id].scoring_position).abbreviation);
    // Codes are deduplicated by a substring search of the joined text, so two QBs give "QB", not
    // "QB/QB".
    if (text.find(code) != std::string::npos) continue;
    if (!text.empty()) text += "/";
    text += code;
  }
  return text;
}

std::vector<int> StartersOfFranchise(const league::League& league, int franchise, int week) {
  std::vector<int> starters;
  // A franchise outside 1..franchise_count, including 0 for no opponent, has no starters.
  if (franchise < 1 || franchise > league.settings.franchise_count) return starters;
  // Walks back from `week` and stops at the first week that has any lineup entries for the
  // franchise.
  for (int w = week; w >= 1 && starters.empty(); --w) {
    const std::vector<int>& entries = league.starters.OfFranchiseWeek(w, franchise);
    if (entries.empty()) continue;
    for (int index : entries) {
      const league::PlayerStarter& entry = league.starters[index];
      // Only entries marked kStarter count; other lineup statuses are skipped.
      if (entry.lineup_status == league::kStarter) starters.push_back(entry.player_id);
    }
    // A week with lineup entries but no starter is still that week's lineup.
    if (starters.empty()) break;
  }
  return starters;
}

}  // namespace

LeagueStarters StartersOf(const league::League& league, int franchise, int week) {
  LeagueStarters starters;
  starters.league_id = league.settings.league_id;
  starters.league_name = league.settings.league_name;
  starters.precision = league.settings.precision;
  // Each LeagueStarters carries its own parsed copy of the league's rules text.
  scoring::ParseScoringRules(league.rules_text, starters.rules);
  starters.mine = StartersOfFranchise(league, franchise, week);
  // Without a valid franchise, `theirs` stays empty rather than looking up an opponent.
  if (franchise >= 1 && franchise <= league.settings.franchise_count) {
    starters.theirs = StartersOfFranchise(league, OpponentOf(league, franchise, week), week);
  }
  return starters;
}

base::DateTime PlayMoment(base::DateTime kickoff, int game_time) {
  // An NFL game runs about three hours for its sixty minutes of clock:
  // each second of play takes nearly three, and half time about thirteen
  // minutes more.
  constexpr double kWallSecondsPerGameSecond = 2.9;
  constexpr int kHalfTimeSeconds = 13 * 60;
  constexpr double kSecondsPerDay = 86400;
  // Half time is added only once the play's game time is past two quarters.
  const int half_time = game_time > 2 * nfldata::kSecondsPerQuarter ? kHalfTimeSeconds : 0;
  // DateTime counts in days, so the wall seconds are divided by a day's seconds. For a game time
  // not past two quarters, 600 seconds become 1740 wall seconds, which is 1740/86400 of a day
  // after kickoff.
  return kickoff + (game_time * kWallSecondsPerGameSecond + half_time) / kSecondsPerDay;
}

void PlayArrivals::Note(const nfldata::SeasonStats& stats, int week, base::DateTime now) {
  // A change of week drops every arrival noted for the previous week.
  if (week != week_) {
    seen_.clear();
    week_ = week;
  }
  for (const ScoringPlay& play : stats.plays) {
    // An arrival of 0 means unseen, so a play already noted keeps its first time. Plays are
    // matched by ScoringPlay equality.
    if (play.week == week && ArrivalOf(play) == 0) seen_.emplace_back(play, now);
  }
}

base::DateTime PlayArrivals::ArrivalOf(const ScoringPlay& play) const {
  for (const auto& [known, arrived] : seen_) {
    if (known == play) return arrived;
  }
  return 0;
}

std::vector<PlayImpact> ComputePlayImpacts(const nfldata::NflData& nfl,
                                           const nfldata::SeasonStats& stats, int season, int week,
                                           const std::vector<LeagueStarters>& leagues,
                                           const PlayArrivals* arrivals) {
  // One empty ScoreBook, shared by every call, is what each RuleContext is given as its score
  // book.
  static const scoring::ScoreBook kNoPoints;
  const nfldata::PlayerTable& players = nfl.players;
  const nfldata::StatContext stat_context = scoring::ScoringStatContext(players, season, week);

  // The week's counted plays in the order they happened.
  struct Timed {
    const ScoringPlay* play;
    base::DateTime arrival;
    base::DateTime moment;
  };
  std::vector<Timed> timed;
  for (const ScoringPlay& play : stats.plays) {
    // Plays of other weeks and plays with a negative length are left out.
    if (play.week != week || play.length < 0) continue;
    // Clamping keeps the index into week_games within 0..kMaxTeams even for a bad team number.
    const int team = std::clamp<int>(play.team, 0, nfldata::kMaxTeams);
    // Without `arrivals`, every arrival is 0, so the sort falls through to PlayMoment alone.
    timed.push_back(
        Timed{&play, arrivals != nullptr ? arrivals->ArrivalOf(play) : 0,
              PlayMoment(nfl.week_games[static_cast<size_t>(team)].kickoff, play.game_time)});
  }
  // Ascending, so the oldest come first; the reverse walk below then goes newest first. Plays that
  // tie on both keys keep their order in stats.plays.
  std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) {
    if (a.arrival != b.arrival) return a.arrival < b.arrival;
    return a.moment < b.moment;
  });

  // Newest first, each play valued at the totals right after it, so what
  // a play did stays what it did when later plays come in.
  scoring::LaterPlays later;
  std::vector<PlayImpact> impacts;
  for (auto it = timed.rbegin(); it != timed.rend(); ++it) {
    const ScoringPlay& play = *it->play;
    const int opponent = nfldata::OpponentOf(stats, play.team, week);
    PlayImpact impact;
    impact.play = play;
    for (size_t l = 0; l < leagues.size(); ++l) {
      const LeagueStarters& league = leagues[l];
      // The context is rebuilt per league because each league scores at its own precision.
      const scoring::RuleContext context{
          stats,   stat_context,     kNoPoints,
          players, league.precision, league::kLoadedPerUnitRoundingMode};
      LeagueEffect effect;
      effect.league = static_cast<int>(l);
      bool touched = false;
      auto add = [&](const std::vector<int>& starters, double& points, std::vector<int>& who) {
        for (int id : starters) {
          // A starter's team comes from TeamOfId, so team units without a player row still get
          // their team.
          const int team = TeamOfId(players, id);
          if (!Touches(players, play, opponent, id, team)) continue;
          const double share = scoring::PlayPoints(league.rules, context, play, id, team, later);
          // A starter the league's rules give nothing for the play is not
          // one it touched there.
          if (share == 0) continue;
          touched = true;
          points += share;
          who.push_back(id);
        }
      };
      add(league.mine, effect.mine, effect.my_players);
      add(league.theirs, effect.theirs, effect.their_players);
      // A league whose starters all scored 0 on this play adds no effect and nothing to the net.
      if (!touched) continue;
      impact.net += effect.net();
      impact.effects.push_back(std::move(effect));
    }
    // Commit runs for every play, touched or not, keeping the order of commits in step with the
    // newest-first walk.
    later.Commit();
    // Plays that touched no league are dropped, so the result stays newest first but holds only
    // plays with effects.
    if (!impact.effects.empty()) impacts.push_back(std::move(impact));
  }
  return impacts;
}

std::string PlayWords(const nfldata::PlayerTable& players, const ScoringPlay& play) {
  std::string text = std::to_string(play.length) + " yd " + nfldata::PlayTypeName(play.play_type) +
                     ": " + PlayersText(players, play);
  // The conversion part is added only when the play had one.
  if (play.conversion != nfldata::kNoConversion) {
    text += ", " + nfldata::ConversionName(play.conversion) + " " +
            ConversionPlayersText(players, play);
  }
  return text;
}

std::string EffectText(const nfldata::PlayerTable& players, const LeagueStarters& league,
                       const LeagueEffect& effect) {
  std::string whose;
  if (!effect.my_players.empty()) whose = "yours";
  // The opponent's side is listed by the positions of the starters it touched. With both sides
  // touched, this gives "yours and opponent's TE".
  if (!effect.their_players.empty()) {
    whose += (whose.empty() ? "" : " and ") + std::string("opponent's ") +
             PositionsOf(players, effect.their_players);
  }
  return SignedPoints(effect.net(), league.precision) + " in " + league.league_name + " (" + whose +
         ")";
}

void BuildPlaysGrid(const nfldata::PlayerTable& players, const std::vector<LeagueStarters>& leagues,
                    const std::vector<PlayImpact>& impacts, GridModel& grid) {
  // There is always at least one body row under the header: no impacts give a 2-row grid with an
  // empty row.
  const int rows = std::max(static_cast<int>(impacts.size()), 1) + 1;
  grid = GridModel(kPlColumns, rows);
  grid.fixed_rows = 1;
  for (int c = 0; c < kPlColumns; ++c) grid.SetText(c, 0, kHeaders[c]);
  for (size_t i = 0; i < impacts.size(); ++i) {
    const PlayImpact& impact = impacts[i];
    const int row = static_cast<int>(i) + 1;
    // The net in the decimals of the leagues it adds up.
    int precision = 0;
    for (const LeagueEffect& effect : impact.effects) {
      precision = std::max(precision, leagues[static_cast<size_t>(effect.league)].precision);
    }
    grid.SetText(kPlTimeColumn, row, PlayTimeText(impact.play.game_time));
    grid.SetText(kPlTeamColumn, row, base::Trim(nfldata::ProTeam(impact.play.team).abbreviation));
    // Player names go into markup, so the words are escaped.
    grid.SetText(kPlPlayColumn, row, base::EscapeHtml(PlayWords(players, impact.play)));
    grid.SetText(kPlNetColumn, row, SignedPoints(impact.net, precision));
    Cell& net = grid.At(kPlNetColumn, row);
    net.align = Align::kRight;
    net.bold = true;
    // A net that is exactly 0 keeps the default colour.
    if (impact.net > 0) net.font_colour = colours::kGreen;
    if (impact.net < 0) net.font_colour = colours::kRed;
    std::string effects;
    for (const LeagueEffect& effect : impact.effects) {
      if (!effects.empty()) effects += ", ";
      effects += EffectText(players, leagues[static_cast<size_t>(effect.league)], effect);
    }
    grid.SetText(kPlEffectColumn, row, base::EscapeHtml(effects));
  }
  grid.AutoSizeColumns();
}

}  // namespace scrimlet::views
