/*
 * Turns the selected week's live game states, stat lines and lineup entries into the small texts
 * and tests the pages share. A game's status comes from GameStatusOf, which picks a lead from the
 * bye week, the kickoff or the live period and clock, then lets half time and a team line marked
 * final replace it; Markup and Plain render those parts. Owner marks go over a player's lineup
 * entries of the week, found either by a full pass (EntriesOfPlayer) or in the sorted WeekOwners
 * index, and show the last entry that passes the player-limit filter. StatLineTexts keeps each
 * rule code's decimals and label for a whole build.
 */
#include "views/view_helpers.h"

#include <algorithm>

#include "base/date_time.h"
#include "base/html_text.h"
#include "base/text.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"
#include "scoring/player_points.h"

namespace scrimlet::views {

namespace {

// The owner mark and OwnerMarkPlain cut franchise names to this many characters; OwnerNamesOf uses
// the full name.
constexpr size_t kFranchiseNameLength = 40;

// Player 0 is never a defender, since it stands for the team as an offence; any other id is judged
// by its position in the player table.
bool IsDefender(const ViewData& data, int player) {
  if (player == 0) return false;
  return nfldata::IsDefensivePosition(data.nfl.players[player].position);
}

// A null state, meaning an invalid team or another week's state, is not under way, and neither is
// a game not yet started; any other period counts, including the final one.
bool UnderWay(const nfldata::TeamGameState* state) {
  return state != nullptr && state->period != nfldata::kPeriodNotStarted;
}

// Only periods 1 to 5 have a name; any other value gives an empty string, which callers take as no
// quarter to show.
std::string QuarterName(int period) {
  switch (period) {
    case 1:
      return "1st Qtr";
    case 2:
      return "2nd Qtr";
    case 3:
      return "3rd Qtr";
    case 4:
      return "4th Qtr";
    case 5:
      return "Overtime";
    default:
      return std::string();
  }
}

// Anything outside 1 to 4 gives an empty string, which Situation reads as a moment with no down.
std::string DownName(int down) {
  switch (down) {
    case 1:
      return "1st";
    case 2:
      return "2nd";
    case 3:
      return "3rd";
    case 4:
      return "4th";
    default:
      return std::string();
  }
}

// The down and distance; none while the ball has no spot (yard line 0),
// as between a score and the next kickoff.
std::optional<std::string> Situation(const nfldata::TeamGameState& state) {
  if (state.yard_line < 1) return std::nullopt;
  std::string place;
  // Midfield belongs to neither side, so no team is named.
  if (state.yard_line == 50) {
    place = " the 50";
  } else {
    // The side's abbreviation is trimmed before the yard line is joined, giving for example "DAL
    // 35".
    place = base::Trim(nfldata::ProTeam(state.field_side).abbreviation) + " " +
            std::to_string(state.yard_line);
  }
  const std::string down = DownName(state.down);
  // Between plays that have no down (a kickoff, a try) only the ball's
  // place means anything.
  if (down.empty()) return "ball at " + place;
  // kGoalToGo is not a distance, so it is shown as "Goal" and not as its number.
  const std::string to_go =
      state.to_go == nfldata::kGoalToGo ? std::string("Goal") : std::to_string(state.to_go);
  // For example down 3, 7 to go, ball on the Dallas 35 gives "3rd & 7 at DAL 35".
  return down + " & " + to_go + " at " + place;
}

// Index 0 and ids past the league's team list give an empty name. The name is cut to 40 characters
// before HTML escaping, so the escaped text can run longer than 40.
std::string FranchiseName(const ViewData& data, int franchise) {
  if (franchise < 1 || franchise >= static_cast<int>(data.league.teams.size())) return "";
  return base::EscapeHtml(
      data.league.teams[static_cast<size_t>(franchise)].name.substr(0, kFranchiseNameLength));
}

// An id outside the league's team list gives division 0.
int DivisionOf(const ViewData& data, int franchise) {
  if (franchise < 1 || franchise >= static_cast<int>(data.league.teams.size())) return 0;
  return data.league.teams[static_cast<size_t>(franchise)].division;
}

}  // namespace

// The state array is indexed straight by team id, so ids outside 1 to kMaxTeams are turned away
// first.
const nfldata::TeamGameState* GameStateOf(const ViewData& data, int team) {
  if (team < 1 || team > nfldata::kMaxTeams) return nullptr;
  const nfldata::TeamGameState& state = data.stats.game_states[static_cast<size_t>(team)];
  return state.week == data.week ? &state : nullptr;
}

bool TeamHasBallFor(const ViewData& data, int team, int player) {
  const nfldata::TeamGameState* state = GameStateOf(data, team);
  if (!UnderWay(state)) return false;
  const bool defender = IsDefender(data, player);
  // Nonzero possession means the team has the ball. A defender sees the opposite, so for a
  // defender this is true exactly when the team does not have it.
  return state->possession != 0 ? !defender : defender;
}

bool TeamInRedZoneFor(const ViewData& data, int team, int player) {
  const nfldata::TeamGameState* state = GameStateOf(data, team);
  if (!UnderWay(state) || state->yard_line < 1 || state->yard_line > 20) return false;
  const bool defender = IsDefender(data, player);
  const bool own_side = state->field_side == team;
  // The ball on the team's own side is the red zone of its defender; on the other side it is the
  // red zone of its offence. With Dallas holding the ball on the Dallas 12, this is true for a
  // Dallas defender and false for a Dallas passer.
  return own_side ? defender : !defender;
}

// Bold goes on first and italic outside it, the situation is added outside both tags, and red
// colours everything, situation included. Lead "05:12 2nd Qtr", bold, red, situation "1st & 10 at
// BUF 25" gives <font color="clRed"><b>05:12 2nd Qtr</b> (1st & 10 at BUF 25)</font>.
std::string GameStatus::Markup() const {
  std::string text = lead;
  if (bold) text = "<b>" + text + "</b>";
  if (italic) text = "<i>" + text + "</i>";
  if (situation) text += " (" + *situation + ")";
  return red ? "<font color=\"clRed\">" + text + "</font>" : text;
}

std::string GameStatus::Plain() const { return situation ? lead + " (" + *situation + ")" : lead; }

// Each later step can replace what an earlier one set, so the order of the steps below decides the
// result.
GameStatus GameStatusOf(const ViewData& data, int team, int player, bool with_situation) {
  GameStatus status;
  // A bye returns here, so "BYE" is never red and never replaced by "Final".
  if (team < 1 || team > nfldata::kMaxTeams ||
      nfldata::ByeWeek(data.nfl, team, data.season) == data.week) {
    status.lead = "BYE";
    status.italic = true;
    return status;
  }
  // The kickoff counts in days, so zone/24.0 moves it back by zone hours: zone 3 shows a kickoff
  // three hours earlier.
  const int zone = (data.zone_index < 0 || data.zone_index > 5) ? 0 : data.zone_index;
  const nfldata::TeamWeekGame& game = data.nfl.week_games[static_cast<size_t>(team)];
  status.lead = base::FormatDateTime("ddd h:mma/p", game.kickoff - zone / 24.0);

  // A week whose games the states do not describe shows its schedule.
  static const nfldata::TeamGameState kNotStarted;
  const nfldata::TeamGameState* held = GameStateOf(data, team);
  // A null state is read through a default-built static state, so the steps below need no null
  // checks.
  const nfldata::TeamGameState& state = held != nullptr ? *held : kNotStarted;
  if (state.period != nfldata::kPeriodNotStarted) {
    if (state.period == nfldata::kPeriodFinal) {
      status.lead = "Final (Unofficial)";
    } else if (with_situation) {
      const std::string period =
          state.period == nfldata::kPeriodOvertime ? std::string("OT") : QuarterName(state.period);
      status.lead = state.clock + " " + period;
      status.bold = true;
      status.situation = Situation(state);
    } else {
      // Without it the text is "2nd Qtr - 05:12 Rem". A period with no quarter name keeps the
      // kickoff text as its lead and has " - clock Rem" added after it.
      const std::string quarter = QuarterName(state.period);
      if (!quarter.empty()) status.lead = quarter;
      status.lead += " - " + state.clock + " Rem";
    }
  }
  // Red needs both tests to hold for the player's side. For a defender that means the opponent has
  // the ball inside the defender's own 20.
  status.red = TeamHasBallFor(data, team, player) && TeamInRedZoneFor(data, team, player);
  // Half time is period 2 with the clock at "00:00" or empty, and it drops the situation and the
  // red.
  if (state.period == 2 && (state.clock == "00:00" || state.clock.empty())) {
    status = GameStatus();
    status.lead = "Half Time";
    status.bold = true;
  }
  const nfldata::StatLine* line = TeamLineOf(data, team);
  // A team line marked final is checked last, so "Final" wins over "Final (Unofficial)" and over
  // half time.
  if (line != nullptr && line->game_status == nfldata::kGameFinal) {
    status = GameStatus();
    status.lead = "Final";
    status.bold = true;
  }
  return status;
}

std::string GameStatusText(const ViewData& data, int team, int player, bool with_situation) {
  return GameStatusOf(data, team, player, with_situation).Markup();
}

// A new StatLineTexts is built for this one player, so its rule cache helps only within this call;
// pages with many players keep one object for the whole build.
std::string StatLinesText(const ViewData& data, int player) {
  std::string text;
  StatLineTexts(data).Write(player, text);
  return text;
}

// The transparent hash and std::equal_to<> let the lookup take a string_view without building a
// string. On a miss the decimals and label are worked out once and stored. The returned reference
// stays valid, since rehashing an unordered_map does not move its elements.
const StatLineTexts::RuleText& StatLineTexts::RuleOf(const std::string& code) {
  auto found = rules_.find(std::string_view(code));
  if (found != rules_.end()) return found->second;
  RuleText rule{scoring::StatPointDecimals(code), " " + scoring::RuleCodeText(code)};
  return rules_.emplace(code, std::move(rule)).first->second;
}

// Each line becomes " <text> ", and lines are joined by carriage returns. An adjustment line takes
// its text from the league's adjustments; any other line is its value with the rule's decimals
// followed by the rule's label, so 87 with 1 decimal gives " 87.0 " plus the label.
void StatLineTexts::Write(int player, std::string& text) {
  text.clear();
  for (const scoring::StatPoint& line : data_.book.stat_points.LinesOf(player)) {
    if (!text.empty()) text += '\r';
    text += ' ';
    if (line.kind == scoring::kAdjustmentLine) {
      text += scoring::StatPointText(line, data_.league.adjustments);
    } else {
      const RuleText& rule = RuleOf(line.code);
      text += base::FormatFixed(line.value, rule.decimals);
      text += rule.text;
    }
    text += ' ';
  }
}

double WeekPointsOf(const ViewData& data, int player) {
  return scoring::PlayerWeekPoints(data.book, data.nfl.players, player, data.season, data.week);
}

// Three tries in order. First comes the team in the player table. Ids 1 to kMaxTeams are team
// entries themselves. Team-level ids from kFirstTeamEntryId up to kFirstLeaguePlayerId carry their
// team as the id modulo kTeamBaseStep. Anything else gives 0.
int TeamOfPlayer(const ViewData& data, int player) {
  if (!nfldata::PlayerTable::ValidId(player)) return 0;
  const int team = data.nfl.players[player].nfl_team;
  if (team >= 1 && team <= nfldata::kMaxTeams) return team;
  if (player >= 1 && player <= nfldata::kMaxTeams) return player;
  const int team_of_entry = player % nfldata::kTeamBaseStep;
  if (player >= nfldata::kFirstTeamEntryId && player < nfldata::kFirstLeaguePlayerId &&
      team_of_entry >= 1 && team_of_entry <= nfldata::kMaxTeams) {
    return team_of_entry;
  }
  return 0;
}

bool PassesPlayerLimit(const ViewData& data, int franchise) {
  // With no franchise chosen every franchise passes; a limit unit other than conference or
  // division also lets every franchise pass.
  if (data.my_franchise < 1) return true;
  switch (data.league.settings.player_limit_unit) {
    case league::kLimitPerConference:
      return league::ConferenceOfDivision(data.league, DivisionOf(data, franchise)) ==
             league::ConferenceOfDivision(data.league, DivisionOf(data, data.my_franchise));
    case league::kLimitPerDivision:
      return DivisionOf(data, franchise) == DivisionOf(data, data.my_franchise);
    default:
      return true;
  }
}

namespace {

// The entry the owner mark of the entries `indices` (of the player, in
// stored order) shows: the last one that passes the player-limit filter;
// null for a free agent.
template <typename Indices>
const league::PlayerStarter* MarkedEntry(const ViewData& data, const Indices& indices) {
  const league::PlayerStarter* marked = nullptr;
  for (int index : indices) {
    const league::PlayerStarter& entry = data.league.starters[index];
    if (PassesPlayerLimit(data, entry.franchise)) marked = &entry;
  }
  return marked;
}

// How an entry holds its player, as the mark ends.
const char* HoldingSuffix(const league::PlayerStarter& entry) {
  // The tiebreaker flag wins over the lineup status, so a tiebreaker starter shows " [T]".
  if (entry.tiebreaker) return " [T]";
  return entry.lineup_status == league::kStarter ? " (S)" : " (B)";
}

template <typename Indices>
std::string OwnerMarkOf(const ViewData& data, const Indices& indices) {
  const league::PlayerStarter* entry = MarkedEntry(data, indices);
  if (entry == nullptr) return "<b>Free Agent</b>";
  // The colour follows the same order as the suffix: grey for a tiebreaker, green for a starter,
  // blue for anything else.
  const char* colour = entry->tiebreaker                          ? "clGray"
                       : entry->lineup_status == league::kStarter ? "clGreen"
                                                                  : "clBlue";
  return std::string("<font color=\"") + colour + "\">" + FranchiseName(data, entry->franchise) +
         HoldingSuffix(*entry) + "</font>";
}

template <typename Indices>
std::string OwnerNamesOf(const ViewData& data, const Indices& indices) {
  std::string text;
  for (int index : indices) {
    const league::PlayerStarter& entry = data.league.starters[index];
    if (!PassesPlayerLimit(data, entry.franchise)) continue;
    if (entry.franchise < 1 || entry.franchise >= static_cast<int>(data.league.teams.size())) {
      continue;
    }
    if (!text.empty()) text += '\r';
    text += base::EscapeHtml(data.league.teams[static_cast<size_t>(entry.franchise)].name);
  }
  return text;
}

// The indices of the player's entries of the week, in stored order.
}  // namespace

// Each call makes a full pass over the league's lineup entries; WeekOwners answers the same
// question with a lookup.
std::vector<int> EntriesOfPlayer(const ViewData& data, int player) {
  std::vector<int> indices;
  for (int i = 0; i < data.league.starters.size(); ++i) {
    const league::PlayerStarter& entry = data.league.starters[i];
    if (entry.week == data.week && entry.player_id == player) indices.push_back(i);
  }
  return indices;
}

std::string OwnerMarkText(const ViewData& data, int player) {
  return OwnerMarkOf(data, EntriesOfPlayer(data, player));
}

// The franchise of the same entry the mark shows. A tiebreaker holding gives 0, as a free agent
// does.
int MarkedOwner(const ViewData& data, int player) {
  const league::PlayerStarter* entry = MarkedEntry(data, EntriesOfPlayer(data, player));
  return entry == nullptr || entry->tiebreaker ? 0 : entry->franchise;
}

std::string OwnerNamesText(const ViewData& data, int player) {
  return OwnerNamesOf(data, EntriesOfPlayer(data, player));
}

// Sorting the (player, index) pairs groups each player's entries and keeps their indices
// ascending, which is their stored order. Copying the second halves into indices_ makes each
// player's entries one contiguous run.
WeekOwners::WeekOwners(const ViewData& data) {
  for (int i = 0; i < data.league.starters.size(); ++i) {
    const league::PlayerStarter& entry = data.league.starters[i];
    if (entry.week == data.week) by_player_.emplace_back(entry.player_id, i);
  }
  std::sort(by_player_.begin(), by_player_.end());
  indices_.reserve(by_player_.size());
  for (const auto& [player, index] : by_player_) indices_.push_back(index);
}

std::span<const int> WeekOwners::EntriesOf(int player) const {
  // Real indices are never negative, so (player, -1) sorts before all of the player's pairs. With
  // pairs (5,2), (7,0), (7,4), (9,1), player 7 gives the span {0, 4}. An unknown player gives an
  // empty span, and the span points into indices_, so it lives only as long as this object.
  auto first =
      std::lower_bound(by_player_.begin(), by_player_.end(), std::pair<int, int>(player, -1));
  auto last = first;
  while (last != by_player_.end() && last->first == player) ++last;
  return std::span<const int>(indices_.data() + (first - by_player_.begin()),
                              static_cast<size_t>(last - first));
}

std::string OwnerMarkText(const ViewData& data, std::span<const int> entries) {
  return OwnerMarkOf(data, entries);
}

// Uses the same entry and suffix as the mark, with the name cut to 40 characters and not escaped.
// A franchise outside the team list leaves only the suffix.
std::string OwnerMarkPlain(const ViewData& data, std::span<const int> entries) {
  const league::PlayerStarter* entry = MarkedEntry(data, entries);
  if (entry == nullptr) return "Free Agent";
  std::string name;
  if (entry->franchise >= 1 && entry->franchise < static_cast<int>(data.league.teams.size())) {
    name = data.league.teams[static_cast<size_t>(entry->franchise)].name.substr(
        0, kFranchiseNameLength);
  }
  return name + HoldingSuffix(*entry);
}

std::string OwnerNamesText(const ViewData& data, std::span<const int> entries) {
  return OwnerNamesOf(data, entries);
}

const nfldata::StatLine* TeamLineOf(const ViewData& data, int team) {
  // A week's team lines are indexed by team id, so a team past the week's line count or the stats'
  // team count has no line.
  if (!data.stats.ValidWeek(data.week) || team < 1) return nullptr;
  const nfldata::StatArray& lines = data.stats.weeks[static_cast<size_t>(data.week)];
  if (team > lines.line_count() || team > data.stats.teams) return nullptr;
  return &lines[team];
}

const nfldata::StatLine* PlayerLineOf(const ViewData& data, int player) {
  if (!data.stats.ValidWeek(data.week)) return nullptr;
  const int line = nfldata::FindStatLine(data.stats, player, data.week);
  // FindStatLine's result of 0 or less means the player has no line this week.
  if (line <= 0) return nullptr;
  return &data.stats.weeks[static_cast<size_t>(data.week)][line];
}

std::string InjuryMarkText(int injury_status) {
  // Only these five statuses get a mark; any other value, healthy included, gives an empty string.
  switch (injury_status) {
    case nfldata::kProbable:
      return " <font color=\"clRed\">(P)</font>";
    case nfldata::kQuestionable:
      return " <font color=\"clRed\">(Q)</font>";
    case nfldata::kDoubtful:
      return " <font color=\"clRed\">(D)</font>";
    case nfldata::kOut:
      return " <font color=\"clRed\">(Out)</font>";
    case nfldata::kInjuredReserve:
      return " <font color=\"clRed\">(IR)</font>";
    default:
      return std::string();
  }
}

bool FranchiseHoldsPlayer(const ViewData& data, int franchise, int player) {
  // Find returns a negative index when no entry of the week matches; ids below 1 are turned away
  // before the search.
  if (franchise < 1) return false;
  return data.league.starters.Find(data.week, franchise, player) >= 0;
}

}  // namespace scrimlet::views
