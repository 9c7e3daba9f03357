#include "app/startup.h"

#include "app/subsystems.h"
#include "base/calendar.h"
#include "base/files.h"
#include "base/seasons.h"
#include "nfldata/schedule.h"

namespace scrimlet::app {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr const char* kChatFile = "vrl-chat.xml";

// What a first start says when the update server did not answer: what
// Scrimlet needs and how to get it.
std::string FirstRunProblem(const Program& program, const DatabaseCheck& check) {
  return "Scrimlet could not reach its server at " + program.servers.update_server + " (" +
         check.no_control_file +
         "). It needs a league host and update server: give one with --server URL or in the "
         "[Servers] section of scrimlet.ini, or start scrimlet-demo-server on this computer "
         "and enter one of its demo leagues, 10001, 10002 or 10003, below.";
}

}  // namespace

int ChooseStartWeek(base::DateTime now, int season, const std::vector<base::DateTime>& kickoffs) {
  const base::SeasonCalendar& calendar = base::SeasonCalendar::Get();
  const base::DateTime today = base::DateOf(now);
  int week = calendar.WeekOfDate(today).week;
  if (week < 1 || week > base::WeeksInSeason(season)) week = 1;

  base::DateTime earliest = now + 7;
  for (base::DateTime kickoff : kickoffs) {
    if (calendar.InWeek(season, week, false, kickoff) && kickoff < earliest) earliest = kickoff;
  }
  if (base::DateOf(earliest) > today) {
    week -= 1;
    if (week == 0) week = 1;
  }
  return week;
}

std::string WindowCaption(int season, const std::string& version) {
  return std::to_string(season) + " " + base::kLeagueHostBrand + " Scrimlet - (Version " +
         version.substr(0, 9) + ")";
}

void MakeVoiceFolders(const Folders& folders) {
  for (const std::string& voice : kVoices) base::MakeFolders(folders.VoiceFolder(voice));
}

void StartUp(Program& program, platform::Platform& platform, LiveCycle& live) {
  MakeVoiceFolders(program.folders);

  (void)base::SeasonCalendar::Get();
  LoadNflDatabases(program, platform);
  LoadSchedule(program, platform);
  // The week, the player pool and every league depend on the databases: a
  // home without them fetches them now rather than at the end of start-up.
  bool checked = false;
  if (DatabasesMissing(program.nfl)) {
    // Before the window shows: what failed goes on the Get League page,
    // not into an error box over nothing.
    const DatabaseCheck first = CheckDatabaseUpdates(program, platform, false);
    checked = first.completed;
    if (!first.control_file) program.screen.first_run_problem = FirstRunProblem(program, first);
  }

  program.system.zone_offset_hours = -5;
  program.system.daylight_saving = false;
  program.live.countdown = 3;
  program.selected_week = 1;

  const base::DateTime now = platform.clock.Now();
  program.selected_week =
      ChooseStartWeek(now, program.season, SeasonKickoffs(program.nfl, program.season));

  program.screen.week_selector.items.clear();
  for (int w = 1; w <= base::WeeksInSeason(program.season); ++w) {
    program.screen.week_selector.items.push_back("Week #" + std::to_string(w));
  }
  live.ChangeWeek(program.selected_week - 1);

  BuildPlayerPool(program);
  program.live.progress_maximum = program.live.countdown;
  platform.status.SetProgress(program.live.countdown, program.live.countdown);
  RebuildPositionSelector(program);
  nfldata::BuildWeekGames(program.nfl, program.season, program.selected_week, false);

  LoadLeagueList(program, platform);
  program.screen.page_visible[kChatPage] = program.options.enable_league_chat;
  if (LeagueListEmpty(program)) {
    // Nothing is scored or counted down yet: no "OK" of a scoring that did
    // not happen, and no countdown bar.
    platform.status.SetPanelText(platform::kTimePanel, "");
    platform.status.SetProgress(0, program.live.progress_maximum);
    program.screen.page_visible[kGetLeaguePage] = true;
    program.screen.active_page = kGetLeaguePage;
    program.Notify(ProgramView::kPages | ProgramView::kSelectors);
    live.ChangePage();
  } else {
    program.screen.page_visible[kGetLeaguePage] = false;
    program.screen.active_page = kFantasyGamesPage;
    program.screen.league_selector.index = 1;
    program.Notify(ProgramView::kPages | ProgramView::kSelectors);
    LeagueSelectorChanged(program, platform);
    live.SetRunTimer(true);
  }
  program.screen.my_leagues_rebuild = true;
  ClearAnnouncementLists(program);

  if (DailyDatabaseCheckDue(program, platform)) {
    // Beside the window where there is one; it shows the versions again
    // when it ends.
    StartDatabaseCheck(program, platform,
                       [&checked](const DatabaseCheck& check) { checked = check.completed; });
  }
  // A completed check has shown the versions as it ended.
  if (!checked) ShowDatabaseVersions(program, platform);
  ResetMirrors(program);

  program.screen.caption = WindowCaption(program.season, ProgramVersion());
  program.screen.version_text = "(Current Scrimlet Version = " + ProgramVersion() + ")";
  program.Notify(ProgramView::kCaption | ProgramView::kOptions);
}

bool DailyDatabaseCheckDue(const Program& program, platform::Platform& platform) {
  const int64_t now = base::ToUnixSeconds(platform.clock.Now());
  return program.options.auto_check_updates && !platform.prompts.ShiftKeyDown() &&
         program.last_database_check < now - kSecondsPerDay;
}

void PrepareHeadless(Program& program, platform::Platform& platform, int week,
                     HeadlessDatabases databases) {
  LoadLeagueList(program, platform);
  LoadNflDatabases(program, platform);
  LoadSchedule(program, platform);
  if (databases == HeadlessDatabases::kCheckAtStartUp &&
      (DatabasesMissing(program.nfl) || DailyDatabaseCheckDue(program, platform))) {
    CheckDatabaseUpdates(program, platform);
  }
  program.selected_week = week >= 1 && week <= base::WeeksInSeason(program.season)
                              ? week
                              : ChooseStartWeek(platform.clock.Now(), program.season,
                                                SeasonKickoffs(program.nfl, program.season));
  program.screen.week_selector.index = program.selected_week - 1;
  nfldata::BuildWeekGames(program.nfl, program.season, program.selected_week, false);
  BuildPlayerPool(program);
}

void ShutDown(Program& program, platform::Platform& platform) {
  // The window closes silent, and no clip's end starts another fetch.
  StopAnnouncements(program, platform);
  const int64_t now_unix = base::ToUnixSeconds(platform.clock.Now());
  if (program.last_database_check < now_unix - 6 * kSecondsPerDay) {
    CheckDatabaseUpdates(program, platform);
  }
  base::RemoveFile(program.folders.HomeFile(kChatFile));
  SaveLeagueList(program, platform);
}

}  // namespace scrimlet::app
