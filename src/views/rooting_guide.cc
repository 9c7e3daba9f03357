/*
 * Builds and paints the rooting guide: which sides of the week's unfinished NFL games the owner
 * should cheer, and by how much. BuildRootingGuide makes a game for each game not yet final from
 * NflGameRows, then hangs each player stake on its team's game. Stakes are merged per league and
 * side, summed into the two team totals, and summed into the game's importance. It drops games
 * without players, tracks the largest stake for scaling, and sorts games by importance.
 * PaintRootingGuide writes a shaded row for each game followed by its players' rows, drawing
 * StakeBar bars against that largest stake.
 */
#include "views/rooting_guide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "base/html_text.h"
#include "nfldata/player_name.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"

namespace scrimlet::views {

namespace {

// Bar length in blocks at the largest stake; PaintRootingGuide also sizes the bar column from
// this.
constexpr int kBarWidth = 12;
constexpr int kBlockPixels = 9;
constexpr Colour kCheerColour = Colour::Rgb(0x1E7B34);
constexpr Colour kAgainstColour = Colour::Rgb(0xC0282D);
constexpr Colour kGameRowColour = Colour::Rgb(0xE8EEF6);

// Falls back to the plain abbreviation when the team has no display one; the side's stake starts
// at 0.
RootingTeam TeamOf(int team) {
  std::string abbreviation = nfldata::ProTeam(team).display_abbreviation;
  if (abbreviation.empty()) abbreviation = nfldata::ProTeam(team).abbreviation;
  return {team, abbreviation, 0};
}

// Stakes are small numbers (a level matchup with a spread of 10 points
// to come gives 0.04 wins a point); they read best as wins per 100
// points, which is also the change in percentage points of winning per
// point.
std::string StakeText(double stake) {
  // A stake of 0.04 prints as "+4.0", and -0.0123 as "-1.2".
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f", stake * 100);
  return text;
}

}  // namespace

RootingGuide BuildRootingGuide(const ViewData& data, std::span<const scoring::PlayerStake> stakes,
                               std::vector<RootingLeague> leagues) {
  RootingGuide guide;
  guide.week = data.week;
  guide.leagues = std::move(leagues);
  const NflGamesRows rows = NflGameRows(data);
  std::map<int, size_t> game_of_team;
  for (const NflGameRow& row : rows.games) {
    // Final games get no entry, so stakes on their teams are skipped below.
    if (row.state == NflGameState::kFinal) continue;
    RootingGame game;
    game.away = TeamOf(row.away.team);
    game.home = TeamOf(row.home.team);
    game.state = row.state;
    game.status = PlainText(row.status.Markup());
    // Both teams map to the index the game is about to take in guide.games.
    game_of_team[row.away.team] = guide.games.size();
    game_of_team[row.home.team] = guide.games.size();
    guide.games.push_back(std::move(game));
  }
  for (const scoring::PlayerStake& stake : stakes) {
    auto found = game_of_team.find(stake.team);
    // A stake whose team has no unfinished game this week is left out.
    if (found == game_of_team.end()) continue;
    RootingGame& game = guide.games[found->second];
    RootingPlayer player;
    player.player = stake.player;
    player.team = stake.team;
    player.name = nfldata::PlayerName(data.nfl.players, stake.player, nfldata::kNameFirstLast, 0,
                                      false, true, false);
    // Players without a valid id keep an empty position.
    if (nfldata::PlayerTable::ValidId(stake.player)) {
      player.position = nfldata::PositionOf(data.nfl.players[stake.player].position).abbreviation;
    }
    player.stake = stake.stake;
    player.swing = stake.swing;
    // A league where the owner has two matchups (one against the league
    // average, say) shows once per side.
    for (const scoring::LeagueStake& part : stake.leagues) {
      // Parts of the same league on the same side are summed into one.
      auto same = std::find_if(player.parts.begin(), player.parts.end(), [&](const RootingPart& p) {
        return p.league == part.league && p.for_owner == part.for_owner;
      });
      if (same != player.parts.end()) {
        same->stake += part.stake;
      } else {
        player.parts.push_back({part.league, part.for_owner, part.stake});
      }
    }
    (stake.team == game.away.team ? game.away : game.home).stake += stake.stake;
    game.importance += std::fabs(stake.swing);
    // Tracks the largest single player stake; the side totals are folded in below once every stake
    // is added.
    guide.largest_stake = std::max(guide.largest_stake, std::fabs(stake.stake));
    game.players.push_back(std::move(player));
  }
  // Games whose teams drew no stakes are removed; game_of_team is not used after this, so its
  // stale indices do no harm.
  std::erase_if(guide.games, [](const RootingGame& game) { return game.players.empty(); });
  for (const RootingGame& game : guide.games) {
    guide.largest_stake =
        std::max({guide.largest_stake, std::fabs(game.away.stake), std::fabs(game.home.stake)});
  }
  // The stakes come sorted by swing, so each game's players stay so.
  std::stable_sort(
      guide.games.begin(), guide.games.end(),
      [](const RootingGame& a, const RootingGame& b) { return a.importance > b.importance; });
  return guide;
}

std::string StakeBar(double value, double largest, int width) {
  // Zero, NaN or infinite values, a nonpositive largest or a nonpositive width draw no bar.
  if (value == 0 || !std::isfinite(value) || largest <= 0 || width <= 0) return std::string();
  // Blocks scale with |value| / largest, rounded, and are kept within 1..width. With 0.02 against
  // a largest of 0.08 at width 12, that is 3 blocks; a tiny nonzero value still gets 1.
  const int blocks =
      std::clamp(static_cast<int>(std::lround(std::fabs(value) / largest * width)), 1, width);
  const Colour colour = value > 0 ? kCheerColour : kAgainstColour;
  char hex[16];
  // The colour goes into the font tag as six hex digits.
  std::snprintf(hex, sizeof hex, "%06X", colour.rgb());
  std::string bar = "<font color=\"#" + std::string(hex) + "\">";
  for (int i = 0; i < blocks; ++i) bar += "&#9608;";
  return bar + "</font>";
}

void PaintRootingGuide(const RootingGuide& guide, GridModel& grid) {
  // One header row, plus one row per game, plus one row per player.
  int count = 1;
  for (const RootingGame& game : guide.games) count += 1 + static_cast<int>(game.players.size());
  grid = GridModel(kRgColumns, count);
  grid.fixed_rows = 1;
  const char* const headers[kRgColumns] = {"Game / Player", "Pos",    "Stake", "",
                                           "Status",        "Leagues"};
  for (int c = 0; c < kRgColumns; ++c) grid.SetText(c, 0, headers[c]);
  grid.At(2, 0).comment =
      "Percentage points of winning gained per fantasy point the player (or team) scores "
      "from now on, added over your leagues: positive when he starts for you, negative "
      "when he starts against you.";
  const double largest = guide.largest_stake;
  auto stake_cells = [&](int row, double stake) {
    grid.SetText(2, row, StakeText(stake));
    grid.At(2, row).align = Align::kRight;
    if (stake != 0) grid.At(2, row).font_colour = stake > 0 ? kCheerColour : kAgainstColour;
    grid.SetText(3, row, StakeBar(stake, largest, kBarWidth));
  };
  int row = 1;
  for (const RootingGame& game : guide.games) {
    // The side to cheer is the one the owner has more on.
    const RootingTeam& cheer = game.away.stake >= game.home.stake ? game.away : game.home;
    grid.SetText(0, row,
                 base::EscapeHtml(game.away.abbreviation) + " @ " +
                     base::EscapeHtml(game.home.abbreviation));
    grid.At(0, row).bold = true;
    // On a game row, the Pos column holds the cheered team instead of a position.
    grid.SetText(1, row, base::EscapeHtml(cheer.abbreviation));
    grid.At(1, row).comment = "The side worth more to you";
    stake_cells(row, cheer.stake);
    grid.SetText(4, row, base::EscapeHtml(game.status));
    char importance[48];
    std::snprintf(importance, sizeof importance, "%.2f wins at play", game.importance);
    grid.SetText(5, row, importance);
    grid.At(5, row).comment =
        "Your players' stakes times the spread of their points still to come, added up";
    grid.SetRowBackground(row, kGameRowColour);
    ++row;
    for (const RootingPlayer& player : game.players) {
      const RootingTeam& team = player.team == game.away.team ? game.away : game.home;
      grid.SetText(0, row,
                   "&nbsp;&nbsp;" + base::EscapeHtml(player.name) + " (" +
                       base::EscapeHtml(team.abbreviation) + ")");
      grid.SetText(1, row, base::EscapeHtml(player.position));
      stake_cells(row, player.stake);
      std::string leagues;
      for (const RootingPart& part : player.parts) {
        if (!leagues.empty()) leagues += ", ";
        // A part whose league index is past the list of leagues shows "?".
        const std::string& name =
            part.league < guide.leagues.size() ? guide.leagues[part.league].name : std::string("?");
        leagues += base::EscapeHtml(name) + (part.for_owner ? " (for)" : " (against)");
      }
      grid.SetText(5, row, leagues);
      ++row;
    }
  }
  grid.AutoSizeColumns();
  // Sizing reads the markup's length; the bar is as wide as its blocks.
  grid.SetColumnWidth(3, kBarWidth * kBlockPixels + 8);
}

}  // namespace scrimlet::views
