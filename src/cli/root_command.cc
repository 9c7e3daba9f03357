// root [--week N] [--json]: the rooting guide across the league list:
// per NFL game not yet over, whom to cheer and how much each player still
// to play is worth to the owner.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/options.h"
#include "app/rooting_guide.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "base/encoding.h"
#include "cli/command.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "platform/ini_settings_file.h"
#include "views/rooting_guide.h"

namespace scrimlet::cli {

namespace {

// --week takes a week number; --json switches the output from text to JSON.
constexpr Flag kFlags[] = {
    WeekFlag("the week to show (default: this week)"),
    {.name = "--json", .help = "print the guide as JSON"},
};

// The longest bar, drawn for the guide's largest stake.
constexpr int kBarWidth = 20;

// The size of a stake as a row of '+' (cheer) or '-' (against) against
// the largest of the guide.
std::string Bar(double stake, double largest) {
  // A zero stake draws nothing, and a non-positive largest stake is skipped so the division below
  // never divides by zero.
  if (stake == 0 || largest <= 0) return std::string();
  // Scales |stake| against the largest to 0–20 characters. For example, stake 0.03 with largest
  // 0.12 gives 0.25 × 20 = 5, so "+++++". The clamp gives any non-zero stake at least one
  // character and caps a stake above the largest at 20.
  const int size = std::clamp(static_cast<int>(std::lround(std::fabs(stake) / largest * kBarWidth)),
                              1, kBarWidth);
  return std::string(static_cast<size_t>(size), stake > 0 ? '+' : '-');
}

Json TeamJson(const views::RootingTeam& team) {
  return Json{{"team", team.team},
              {"abbreviation", JsonText(team.abbreviation)},
              {"stake", JsonNumber(team.stake)}};
}

// Lists each league with its weight from the options. Parts refer to leagues by index into
// guide.leagues, and that index is turned into the league's id.
Json GuideJson(const views::RootingGuide& guide, const app::Options& options) {
  Json leagues = Json::array();
  for (const views::RootingLeague& league : guide.leagues) {
    leagues.push_back(Json{{"league", JsonText(league.id)},
                           {"name", JsonText(league.name)},
                           {"weight", JsonNumber(options.LeagueWeight(league.id))}});
  }
  Json games = Json::array();
  for (const views::RootingGame& game : guide.games) {
    Json players = Json::array();
    for (const views::RootingPlayer& player : game.players) {
      Json parts = Json::array();
      for (const views::RootingPart& part : player.parts) {
        // at() throws std::out_of_range if a part's league index is outside guide.leagues.
        parts.push_back(Json{{"league", JsonText(guide.leagues.at(part.league).id)},
                             {"side", part.for_owner ? "for" : "against"},
                             {"stake", JsonNumber(part.stake)}});
      }
      players.push_back(Json{{"player", player.player},
                             {"name", JsonText(player.name)},
                             {"position", JsonText(player.position)},
                             {"team", player.team},
                             {"stake", JsonNumber(player.stake)},
                             {"swing", JsonNumber(player.swing)},
                             {"leagues", std::move(parts)}});
    }
    games.push_back(Json{{"away", TeamJson(game.away)},
                         {"home", TeamJson(game.home)},
                         {"status", JsonText(game.status)},
                         {"importance", JsonNumber(game.importance)},
                         {"players", std::move(players)}});
  }
  return Json{{"week", guide.week}, {"leagues", std::move(leagues)}, {"games", std::move(games)}};
}

// With no games it prints a single sentence and nothing else. Otherwise it prints one header line
// per game, followed by its players.
void PrintGuide(std::ostream& out, const views::RootingGuide& guide) {
  if (guide.games.empty()) {
    out << "No player of the owner's matchups is still to play in week " << guide.week << ".\n";
    return;
  }
  out << "Week " << guide.week
      << ": stakes in percentage points of winning per fantasy point from now on\n"
         "(+ starts for you, - against you), games by the wins at play.\n";
  const double largest = guide.largest_stake;
  for (const views::RootingGame& game : guide.games) {
    // The side to cheer is the one with the larger stake; a tie goes to the away team.
    const views::RootingTeam& cheer = game.away.stake >= game.home.stake ? game.away : game.home;
    // Stakes are fractions printed as percentage points with sign and one decimal, for example
    // 0.034 prints as "+3.4".
    out << fmt::format("\n{} @ {}  {}  cheer {} {:+.1f} {}  ({:.2f} wins at play)\n",
                       Utf8(game.away.abbreviation), Utf8(game.home.abbreviation),
                       Utf8(game.status), Utf8(cheer.abbreviation), cheer.stake * 100,
                       Bar(cheer.stake, largest), game.importance);
    for (const views::RootingPlayer& player : game.players) {
      std::string leagues;
      for (const views::RootingPart& part : player.parts) {
        if (!leagues.empty()) leagues += ", ";
        leagues +=
            Utf8(guide.leagues.at(part.league).name) + (part.for_owner ? " (for)" : " (against)");
      }
      // Columns: name padded to 26, position to 3, signed stake 6 wide, and the bar padded to the
      // full bar width so the league list lines up.
      out << fmt::format("  {:<26} {:<3} {:+6.1f} {:<20}  {}\n", Utf8(player.name),
                         Utf8(player.position), player.stake * 100, Bar(player.stake, largest),
                         leagues);
    }
  }
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  app::Program& program = runtime.program();
  platform::Platform& platform = runtime.platform();
  // Run prepares the program for the week before anything else reads program state.
  app::PrepareHeadless(program, platform, args.Int("--week"));
  // The settings are loaded before the guide is refreshed, so LeagueWeight in GuideJson sees the
  // weights from the settings file.
  app::LoadAlertOptions(platform::IniSettingsFile(program.folders.SettingsFile()), program.options);
  // Fails before statistics are loaded or the guide is built when there is no league to root for.
  if (program.league_list.leagues.empty()) {
    return runtime.Fail("no league yet; import one with scrimlet-cli import --league ID");
  }
  app::LoadSeasonStatistics(program, platform, program.season);
  app::RefreshRootingGuide(program, platform);
  // RefreshRootingGuide leaves the guide in the My Leagues screen state, and both output forms
  // read it from there.
  const views::RootingGuide& guide = program.screen.my_leagues.guide;
  if (args.Has("--json")) {
    WriteJson(runtime.out(), GuideJson(guide, program.options));
  } else {
    PrintGuide(runtime.out(), guide);
  }
  return kExitOk;
}

}  // namespace

extern const Command kRootCommand{
    .name = "root",
    .summary = "Show whom to root for this week across every league of the list",
    .details =
        "Per NFL game not yet over, the side worth more to the owner and each player who\n"
        "starts in one of his matchups, with his stake: the percentage points of winning\n"
        "the owner gains per fantasy point the player scores from now on, added over the\n"
        "leagues (negative when he starts against the owner). Games come in the order of\n"
        "the wins at play. League weights come from LeagueWeights in scrimlet.ini.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
