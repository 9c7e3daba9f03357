#include "app/pages.h"
#include "app/subsystems.h"
#include "base/files.h"
#include "league/league_file.h"

namespace scrimlet::app {

views::ViewData ViewDataOf(const Program& program) {
  return views::ViewData{program.nfl,
                         program.stats,
                         program.session.league,
                         program.session.score_book,
                         program.season,
                         program.selected_week,
                         program.options.ZoneIndex(),
                         program.session.league.settings.my_franchise};
}

namespace {

// The league on screen is read again when its file changed on disk since
// it was read (imported from the command line while the window is open);
// the owner's franchise stays with it and its points are computed afresh.
void ReloadLeagueChangedOnDisk(Program& program, platform::Platform& platform) {
  if (!program.session.loaded()) return;
  std::string path;
  if (!league::LeagueFilePath(program.folders.home, program.session.id(), path).ok()) return;
  const base::FileStamp stamp = base::StampOfFile(path);
  if (stamp.size < 0 || stamp == program.session.file) return;
  const std::string id = program.session.id();
  LoadLeague(program, platform, id, false, true);
}

}  // namespace

void BuildPageContent(Program& program, platform::Platform& platform, int page) {
  if (page < 0 || page >= kPageCount) return;
  ReloadLeagueChangedOnDisk(program, platform);
  if (const PageBuild build = PageInfoOf(page).build; build != nullptr) build(program, platform);
}

}  // namespace scrimlet::app
