/*
 * Gathers the listed leagues' sessions projected for the selected week and season, turns them into
 * player stakes and paints the guide on My Leagues. RefreshRootingGuide rescores the list first,
 * so the guide reads projections of the current week rather than dropping stale sessions.
 */
#include "app/rooting_guide.h"

#include <string>
#include <utility>

#include "app/my_leagues.h"
#include "app/subsystems.h"
#include "league/league_list.h"
#include "views/rooting_guide.h"

namespace scrimlet::app {

std::vector<scoring::StakeLeague> StakeLeaguesOf(const Program& program,
                                                 std::vector<const LeagueSession*>* sessions) {
  std::vector<scoring::StakeLeague> out;
  // Walks the league list, not the session map, so the output keeps the list's order and skips
  // listed leagues that have no session.
  for (const league::LeagueRecord& entry : program.league_list.leagues) {
    auto found = program.listed_sessions.find(entry.league_id);
    if (found == program.listed_sessions.end()) continue;
    const LeagueSession& session = found->second;
    const scoring::WeekProjections& projections = session.score_book.projections;
    if (!session.loaded() || projections.week != program.selected_week ||
        projections.season != program.season) {
      continue;
    }
    out.push_back({&session.league, &projections, session.my_franchise(),
                   program.options.LeagueWeight(entry.league_id)});
    // sessions gets one entry per league pushed to out, so both vectors share indices; the
    // pointers point into listed_sessions and hold only while that map is unchanged.
    if (sessions != nullptr) sessions->push_back(&session);
  }
  return out;
}

void BuildRootingGuide(Program& program) {
  std::vector<const LeagueSession*> sessions;
  const std::vector<scoring::StakeLeague> leagues = StakeLeaguesOf(program, &sessions);
  std::vector<views::RootingLeague> names;
  for (const LeagueSession* session : sessions) {
    // names follow the same order as the stake leagues they describe.
    names.push_back({session->id(), session->league.settings.league_name});
  }
  const std::vector<scoring::PlayerStake> stakes = scoring::PlayerStakes(leagues);
  views::MyLeaguesPage& page = program.screen.my_leagues;
  page.guide = views::BuildRootingGuide(ViewDataOf(program), stakes, std::move(names));
  views::PaintRootingGuide(page.guide, page.guide_grid);
}

void RefreshRootingGuide(Program& program, platform::Platform& platform) {
  RefreshMyLeaguesRows(program, platform);
  BuildRootingGuide(program);
}

}  // namespace scrimlet::app
