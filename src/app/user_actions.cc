/*
 * Turns user choices into program changes: selecting pages, leagues and franchises, and setting
 * options through member pointers. A bool option is looked up in kBoolEffects to find what must
 * follow its change, and Apply carries that out, from rebuilding the active page to scoring the
 * week again. A bool field with no row has no follow-up. Int and string options are only stored.
 */
#include "app/user_actions.h"

#include "app/fantasy_games_page.h"
#include "app/subsystems.h"
#include "app/top_performers_page.h"
#include "league/league_list.h"

namespace scrimlet::app {

namespace {

// What an option changes besides itself.
enum class OptionEffect {
  kNone,          // read when next needed
  kRebuildPage,   // the page that shows it is built again
  kRefillDetail,  // the Fantasy Games detail grid of the selected matchup
  kRescore,       // the league's points change: the week is scored again
  kChatTab,       // the Chat page's tab shows or hides
  kColumnGroups,  // the Top Performers columns shown
  kShown,         // the window acts on it itself (the live board's server)
};

// One row of the effect table: a pointer to a bool member of Options and what changing it sets
// off.
struct BoolEffect {
  bool Options::*field;
  OptionEffect effect;
};

// EffectOf takes the first matching row, so a second row for the same field would never be read. A
// bool option added without a row gets kNone.
constexpr BoolEffect kBoolEffects[] = {
    {&Options::potential_bench, OptionEffect::kRebuildPage},
    {&Options::offense_defense, OptionEffect::kRebuildPage},
    {&Options::two_franchises, OptionEffect::kRefillDetail},
    {&Options::stats_detail, OptionEffect::kRefillDetail},
    {&Options::starters_only, OptionEffect::kRefillDetail},
    {&Options::separate_starters, OptionEffect::kRefillDetail},
    {&Options::indicate_shoulda, OptionEffect::kRefillDetail},
    {&Options::show_quarters, OptionEffect::kRebuildPage},
    {&Options::stats_detail_nfl, OptionEffect::kRebuildPage},
    {&Options::franchise_nfl, OptionEffect::kRebuildPage},
    {&Options::only_players_with_stats, OptionEffect::kRebuildPage},
    {&Options::delay_points_against, OptionEffect::kRescore},
    {&Options::enable_league_chat, OptionEffect::kChatTab},
    {&Options::top_status, OptionEffect::kColumnGroups},
    {&Options::top_franchise, OptionEffect::kColumnGroups},
    {&Options::top_offense, OptionEffect::kColumnGroups},
    {&Options::top_tds, OptionEffect::kColumnGroups},
    {&Options::top_returns, OptionEffect::kColumnGroups},
    {&Options::top_defense, OptionEffect::kColumnGroups},
    {&Options::share_board, OptionEffect::kShown},
};

// A linear search by member-pointer equality: for example, &Options::top_tds gives kColumnGroups,
// and a field with no row gives kNone.
OptionEffect EffectOf(bool Options::*field) {
  for (const BoolEffect& entry : kBoolEffects) {
    if (entry.field == field) return entry.effect;
  }
  return OptionEffect::kNone;
}

void Apply(Program& program, platform::Platform& platform, OptionEffect effect) {
  switch (effect) {
    case OptionEffect::kNone:
      break;
    case OptionEffect::kRebuildPage:
      // Rebuilds whichever page is active, which need not be the page that shows the option.
      BuildPageContent(program, platform, program.screen.active_page);
      break;
    case OptionEffect::kRefillDetail:
      // Refills the detail grid by replaying a click on column 0 of the matchup row already
      // selected.
      FantasyGamesClick(program, platform,
                        CellRef{program.screen.fantasy_games.selected_game_row, 0});
      break;
    case OptionEffect::kRescore:
      DelayOptionChanged(program, platform);
      break;
    case OptionEffect::kChatTab:
      ChatOptionChanged(program, platform);
      break;
    case OptionEffect::kColumnGroups:
      ShowTopColumnGroups(program);
      break;
    case OptionEffect::kShown:
      // Only the window's options view is told; nothing is rebuilt.
      program.Notify(ProgramView::kOptions);
      break;
  }
}

}  // namespace

void SelectPage(Program& program, platform::Platform& platform, int page) {
  // A page outside the range returns before anything changes, including its visibility.
  if (page < 0 || page >= kPageCount) return;
  Screen& screen = program.screen;
  const bool was_hidden = !screen.page_visible[static_cast<size_t>(page)];
  screen.page_visible[static_cast<size_t>(page)] = true;
  // The pages view is notified only when the page was hidden or another page was active. The
  // content is built on every call, so selecting the active page again rebuilds it.
  const bool changed = was_hidden || screen.active_page != page;
  screen.active_page = page;
  if (changed) program.Notify(ProgramView::kPages);
  BuildPageContent(program, platform, page);
}

void ShowGetLeaguePage(Program& program, platform::Platform& platform) {
  SelectPage(program, platform, kGetLeaguePage);
}

void SelectLeague(Program& program, platform::Platform& platform, int index) {
  program.screen.league_selector.index = index;
  // Row 0 and negative indexes only store the index; no league is loaded.
  if (index > 0) LeagueSelectorChanged(program, platform);
}

bool OpenLeague(Program& program, platform::Platform& platform, const std::string& league_id) {
  const int row = league::FindLeague(program.league_list, league_id);
  // A row of 0 or less leaves the selector index as it was; the league is loaded either way.
  if (row > 0) program.screen.league_selector.index = row;
  LoadLeague(program, platform, league_id, true, true);
  // Success is judged from the session after the load. A league must be loaded and its ID must be
  // the one asked for, so a failed load or another open league gives false.
  return program.session.league.settings.league_loaded &&
         program.session.league.settings.league_id == league_id;
}

void SelectFranchise(Program& program, platform::Platform& platform, int index) {
  program.screen.franchise_selector.index = index;
  // Unlike SelectLeague, the changed handler runs for every index, 0 included.
  FranchiseSelectorChanged(program, platform);
}

void ChangeOption(Program& program, platform::Platform& platform, bool Options::*field,
                  bool value) {
  // Setting a bool option to the value it already has returns here, so no follow-up runs.
  if (program.options.*field == value) return;
  program.options.*field = value;
  Apply(program, platform, EffectOf(field));
}

void ChangeOption(Program& program, platform::Platform&, int Options::*field, int value) {
  // Int and string options are stored without comparing to the old value, and with no follow-up or
  // notification.
  program.options.*field = value;
}

void ChangeOption(Program& program, platform::Platform&, std::string Options::*field,
                  std::string value) {
  program.options.*field = std::move(value);
}

}  // namespace scrimlet::app
