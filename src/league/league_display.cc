/*
 * Turns a League into display text: a printf format for grid numbers, the rows of a franchise
 * selector, and a plain-text summary of the settings, lineup rules and one week's matchups. Each
 * franchise lookup is bounded by both the franchise count and the teams array size before
 * indexing.
 */
#include "league/league_display.h"

#include <algorithm>

#include "base/text.h"
#include "nfldata/positions.h"

namespace scrimlet::league {

namespace {

// Longer text is kept whole, so a long name pushes later columns right rather than being cut.
std::string Pad(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string PadLeft(std::string text, size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Franchises 0..N that are in the array show as "name (n)"; any other number shows only "(n)".
std::string FranchiseLabel(const League& league, int franchise) {
  std::string number = "(" + std::to_string(franchise) + ")";
  if (franchise < 0 || franchise > league.settings.franchise_count ||
      static_cast<size_t>(franchise) >= league.teams.size()) {
    return number;
  }
  return league.teams[static_cast<size_t>(franchise)].name + " " + number;
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

}  // namespace

// E.g. precision 2 gives "%.2f", -1 gives "%.0f" and 20 gives "%.15f".
std::string GridFloatFormat(int precision) {
  return "%." + std::to_string(std::clamp(precision, 0, 15)) + "f";
}

FranchiseSelectorRows FranchiseSelectorFor(const League& league,
                                           const std::vector<int>& listed_franchises) {
  FranchiseSelectorRows rows;
  // The placeholder takes row 0, so row f is franchise f.
  rows.items.push_back("(Select Franchise)");
  int count = std::min(league.settings.franchise_count, static_cast<int>(league.teams.size()) - 1);
  for (int f = 1; f <= count; ++f) rows.items.push_back(league.teams[static_cast<size_t>(f)].name);
  // When several listed franchises fit in 0..count, the last one sets the selection; none leaves
  // the index as constructed.
  for (int f : listed_franchises) {
    if (f >= 0 && f <= count) rows.index = f;
  }
  return rows;
}

std::string LeagueSummary(const League& league, int week) {
  const NewFantasyLeague& s = league.settings;
  std::string out;
  out += "League " + s.league_id + ": " + s.league_name + "\n";
  out += "Head-to-head: " + YesNo(!s.no_head_to_head) + "\n";
  out += "Franchises: " + std::to_string(s.franchise_count) + "\n";
  for (int f = 1; f <= s.franchise_count && static_cast<size_t>(f) < league.teams.size(); ++f) {
    const FantasyTeam& team = league.teams[static_cast<size_t>(f)];
    out += PadLeft(std::to_string(f), 6) + "  " + Pad(team.name, 32) + " division " +
           std::to_string(team.division) + "\n";
  }

  out += "Lineup rules (starters " + std::to_string(s.starters_minimum) + "-" +
         std::to_string(s.starters_maximum) + ", roster size " + std::to_string(s.roster_size) +
         "):\n";
  out += "  Pos    Limited  Starters  Roster  Group  Team\n";
  for (int position : nfldata::PositionsInDisplayOrder()) {
    if (position == nfldata::kUnassigned) continue;
    const PositionLineupRule& rule = s.lineup_rules[static_cast<size_t>(position)];
    std::string starters =
        std::to_string(rule.minimum_starters) + "-" + std::to_string(rule.maximum_starters);
    // A roster limit of 0 means none and shows as "-".
    std::string roster = rule.roster_limit != 0 ? std::to_string(rule.roster_limit) : "-";
    std::string group =
        rule.lineup_group != 0 ? nfldata::PositionOf(rule.lineup_group).display_abbreviation : "-";
    out += "  " + Pad(nfldata::PositionOf(position).display_abbreviation, 7) +
           Pad(YesNo(rule.limited), 9) + Pad(starters, 10) + Pad(roster, 8) + Pad(group, 7) +
           YesNo(rule.team_position) + "\n";
  }

  out += "Week " + std::to_string(week) + " matchups:\n";
  bool any = false;
  for (const FantasyGame& game : league.games) {
    if (game.week != week) continue;
    any = true;
    out += "  Game " + std::to_string(game.game_number) + ": ";
    // A pair with one side 0 shows the other franchise as having a bye; both sides 0 print a bare
    // "bye".
    if (game.home_franchise == 0 || game.away_franchise == 0) {
      int plays = game.home_franchise == 0 ? game.away_franchise : game.home_franchise;
      out += plays == 0 ? "bye\n" : FranchiseLabel(league, plays) + " has a bye\n";
    } else {
      out += FranchiseLabel(league, game.away_franchise) + " at " +
             FranchiseLabel(league, game.home_franchise) + "\n";
    }
  }
  if (!any) out += "  (none)\n";
  return out;
}

}  // namespace scrimlet::league
