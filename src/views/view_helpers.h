// Small texts and tests about an NFL team's live game and a player's
// owners that every page shares.

#ifndef SCRIMLET_VIEWS_VIEW_HELPERS_H_
#define SCRIMLET_VIEWS_VIEW_HELPERS_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "league/league.h"
#include "nfldata/nfl_data.h"
#include "nfldata/season_stats.h"
#include "scoring/score_book.h"

namespace scrimlet::views {

// What the helpers read; built by the application for each page build.
struct ViewData {
  const nfldata::NflData& nfl;
  const nfldata::SeasonStats& stats;
  const league::League& league;
  const scoring::ScoreBook& book;
  int season = 2025;
  int week = 1;          // the selected week
  int zone_index = 0;    // "Time Zone:" 0 ET .. 3 PT; outside 0-5 counts as 0
  int my_franchise = 0;  // the franchise chosen in the franchise selector
};

// The live state of the team's game of the selected week; null for an
// invalid team and when the state held is of another week (the states
// describe the games being played now, which need not be the week shown).
const nfldata::TeamGameState* GameStateOf(const ViewData& data, int team);

// Whether the team has the ball as seen from the player's side: a
// defender (team defense and the defensive positions) sees the opposite.
// Player 0 stands for the team itself, as an offence.
bool TeamHasBallFor(const ViewData& data, int team, int player);

// Whether the team is in the red zone as seen from the player's side: the
// ball inside the opponent's 20 for an offence, inside its own 20 for a
// defender. A state without a ball spot (yard line 0: after a score, at
// a kickoff, at half time) is in no red zone.
bool TeamInRedZoneFor(const ViewData& data, int team, int player);

// The status of the team's game of the selected week: "<i>BYE</i>", the
// kickoff ("Sun 1:00p" in the chosen time zone), the quarter and clock,
// the down and distance with `with_situation`, "<b>Half Time</b>",
// "Final (Unofficial)" or "<b>Final</b>"; red when the player's side is in
// the red zone with the ball.
std::string GameStatusText(const ViewData& data, int team, int player, bool with_situation);

// The same status in parts: a lead (bold or italic as marked), the down
// and distance where the text gives them, and the red of the red zone.
struct GameStatus {
  std::string lead;
  std::optional<std::string> situation;  // "(...)" after the lead
  bool bold = false;
  bool italic = false;
  bool red = false;

  std::string Markup() const;
  std::string Plain() const;
};
GameStatus GameStatusOf(const ViewData& data, int team, int player, bool with_situation);

// The indices of the player's lineup entries of the week, in stored order.
std::vector<int> EntriesOfPlayer(const ViewData& data, int player);
// The franchise the owner mark names: the one it shows, unless that holds
// the player only as a tiebreaker; 0 for a free agent.
int MarkedOwner(const ViewData& data, int player);
// The franchise holding the player this week, as marked-up text:
// "<b>Free Agent</b>" when none does.
std::string OwnerMarkText(const ViewData& data, int player);

// The names of every franchise holding the player this week, one a line
// (carriage returns); empty when none.
std::string OwnerNamesText(const ViewData& data, int player);

// The lineup entries of the selected week by player, for a page that asks
// for the owners of many players: built once, each question is then a
// lookup instead of a pass over every entry of the league.
class WeekOwners {
 public:
  explicit WeekOwners(const ViewData& data);
  // Indices into the league's lineup entries of the player's entries of
  // the week, in stored order.
  std::span<const int> EntriesOf(int player) const;

 private:
  std::vector<std::pair<int, int>> by_player_;  // (player, entry index), sorted
  std::vector<int> indices_;                    // the entry indices in that order
};

// OwnerMarkText and OwnerNamesText of the entries WeekOwners gives for a
// player.
std::string OwnerMarkText(const ViewData& data, std::span<const int> entries);
std::string OwnerNamesText(const ViewData& data, std::span<const int> entries);
// The owner mark of those entries as plain text: "Free Agent", or the
// franchise's name and " (S)", " (B)" or " [T]".
std::string OwnerMarkPlain(const ViewData& data, std::span<const int> entries);

// The player's scoring lines of the computed week, each " <text> ", one
// a line (carriage returns); empty when he has none.
// REQUIRES: the selected week's scoring lines are computed
// (scoring::CalculateScores).
std::string StatLinesText(const ViewData& data, int player);

// StatLinesText for the many players of one build: each rule's text is
// worked out once, as a long list asks for the same few rules thousands of
// times.
class StatLineTexts {
 public:
  explicit StatLineTexts(const ViewData& data) : data_(data) {}
  // Replaces `text` with the player's lines, in its memory.
  void Write(int player, std::string& text);

 private:
  struct RuleText {
    int decimals = 0;
    std::string text;  // " " and the code's labels
  };
  struct CodeHash {
    using is_transparent = void;
    // Codes are a few characters: FNV-1a is quicker on them than the
    // library's hash.
    size_t operator()(std::string_view code) const {
      uint64_t hash = 14695981039346656037ULL;
      for (char c : code) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
      return static_cast<size_t>(hash);
    }
  };
  const RuleText& RuleOf(const std::string& code);

  const ViewData& data_;
  std::unordered_map<std::string, RuleText, CodeHash, std::equal_to<>> rules_;
};

// The player's points of the selected week; 0 for a week not computed.
double WeekPointsOf(const ViewData& data, int player);

// The NFL team a player plays for this week: his team from the player
// table, or the team of a team-level entry by its id.
int TeamOfPlayer(const ViewData& data, int player);

// Whether a franchise passes the league's player-limit filter as seen from
// the owner's franchise.
bool PassesPlayerLimit(const ViewData& data, int franchise);

// The team's line of the selected week; null when the week has none.
const nfldata::StatLine* TeamLineOf(const ViewData& data, int team);

// The player's line of the selected week; null when he has none.
const nfldata::StatLine* PlayerLineOf(const ViewData& data, int player);

// The red injury mark after a player's name (" (Q)" and so on); empty for
// a healthy player.
std::string InjuryMarkText(int injury_status);

// Whether a franchise holds the player in a lineup entry of the selected
// week (any lineup status).
bool FranchiseHoldsPlayer(const ViewData& data, int franchise, int player);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_VIEW_HELPERS_H_
