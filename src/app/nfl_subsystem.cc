#include "app/beside.h"
#include "app/subsystems.h"
#include "base/calendar.h"
#include "base/date_time.h"
#include "base/files.h"
#include "base/server_addresses.h"
#include "base/text.h"
#include "league/pool_rules.h"
#include "nfldata/database_update.h"
#include "nfldata/player_pool.h"
#include "nfldata/positions.h"
#include "nfldata/stats_package.h"
#include "nfldata/teams.h"
#include "views/selectors.h"

namespace scrimlet::app {

namespace {

std::string VersionLine(const char* prefix, const nfldata::DatabaseVersion& version) {
  return std::string(prefix) + std::to_string(version.version) + " (" +
         base::FormatDateTime("mm/dd/yyyy", version.Date()) + ")";
}

}  // namespace

void LoadNflDatabases(Program& program, platform::Platform& platform) {
  for (const std::string& message :
       nfldata::LoadNflDatabases(program.folders.resource, program.nfl)) {
    platform.prompts.ShowError(message);
  }
}

void LoadSchedule(Program& program, platform::Platform& platform) {
  const nfldata::LoadReport report = nfldata::LoadSchedule(program.folders.resource, program.nfl);
  for (const std::string& message : report.messages) platform.prompts.ShowError(message);
}

std::vector<base::DateTime> SeasonKickoffs(const nfldata::NflData& nfl, int season) {
  std::vector<base::DateTime> kickoffs;
  for (const nfldata::ScheduleGame& game : nfl.schedule) {
    if (game.season == season) kickoffs.push_back(game.kickoff);
  }
  return kickoffs;
}

void UsePlayerPoolOf(Program& program, league::League& league) {
  nfldata::BuildPlayerPool(program.nfl, league::PoolRulesOf(league), false);
  league.settings.no_lineup_limits = program.nfl.no_lineup_limits;
}

void BuildPlayerPool(Program& program) { UsePlayerPoolOf(program, program.session.league); }

void RebuildGameSelectors(Program& program) {
  program.screen.game_selector.items =
      views::GameSelectorItems(program.nfl, program.options.ZoneIndex());
  program.screen.game_selector.index = 0;
  program.screen.top_performers.game_rows = {0};
  program.screen.touchdowns.selected = {0};
}

void RebuildPositionSelector(Program& program) {
  program.screen.position_selector.items = views::PositionSelectorItems(program.nfl);
  program.screen.position_selector.index = 0;
  program.screen.top_performers.position_rows = {0};
}

bool WeekHasGameStates(const nfldata::SeasonStats& stats, int week) {
  for (int team = 1; team <= nfldata::kMaxTeams; ++team) {
    if (stats.game_states[static_cast<size_t>(team)].week == week) return true;
  }
  return false;
}

int WeekStatus(const Program& program, int week) {
  return nfldata::WeekStatus(program.stats, week);
}

base::Status OpenStatsPackage(Program& program, platform::Platform& platform,
                              const std::string& path) {
  nfldata::PackageContext context;
  context.resource_folder = program.folders.resource;
  context.season = program.season;
  context.week = program.selected_week;
  context.today = base::DayNumberFrom1600(platform.clock.Now());
  bool damaged = false;
  base::Status opened = nfldata::OpenStatsPackage(program.stats, context, platform.zip,
                                                  platform.busy, path, &damaged);
  // The beep tells the user the package was damaged.
  if (damaged) platform.sound.Beep();
  // The Plays panel orders plays by when they came in, whichever page is
  // shown meanwhile.
  if (opened.ok()) {
    program.play_arrivals.Note(program.stats, program.selected_week, platform.clock.Now());
  }
  return opened;
}

namespace {

constexpr const char* kSeparatorLine = " - - - - - - - - - - - - - - - - - - - - - - - - - -";

// Sets "Run Timer!", telling the window when it changed.
void SetRunTimer(Program& program, bool on) {
  if (program.options.run_timer == on) return;
  program.options.run_timer = on;
  program.Notify(ProgramView::kRunTimer);
}

// Reads the control file's reply into the published versions; the file is
// saved and read back, then deleted. A reply that is no control file (an
// error status, an empty body, an error page) counts as a control file
// that never arrived: "Could not find Control File.", `why` says what
// failed, and the versions of earlier checks stay. A control file that
// arrived damaged is an error.
base::Status ReadControlFile(Program& program, platform::Platform& platform, base::Status got,
                             const platform::HttpResponse& response, bool& arrived,
                             std::string& why, bool box_when_unreachable) {
  platform::StatusSink& memo = platform.status;
  const std::string path = program.folders.HomeFile(nfldata::kControlFile);
  base::RemoveFile(path);
  if (got.ok() && response.status_code != 200) {
    got = base::Status::Error("the update server answered " + std::to_string(response.status_code) +
                              " with no control file");
  } else if (got.ok()) {
    if (base::Status checked = nfldata::CheckControlText(response.body); !checked.ok()) {
      got = base::Status::Error("the update server's reply is not a control file (" +
                                checked.message() + ")");
    }
  }
  if (!got.ok()) {
    why = "could not retrieve the control file: " + got.message();
  } else if (base::Status saved = base::WriteFileAtomically(path, response.body); !saved.ok()) {
    // The home folder is full or read-only: the reply was good.
    why = "could not save the control file: " + saved.message();
    got = saved;
  }
  memo.AppendMemoLine(got.ok() ? "  >> Retrieved Control File."
                               : "  >> Could not retrieve the Control File: " + got.message());
  std::string text;
  arrived = got.ok() && base::ReadFile(path, text).ok();
  if (!arrived) {
    if (why.empty()) why = "could not read the control file back from " + path;
    if (box_when_unreachable) platform.prompts.ShowError("Could not find Control File.");
    return base::Status::Ok();
  }
  base::RemoveFile(path);
  return nfldata::ReadControlText(text, program.published_databases);
}

// The downloads of the files a check plans, made beside the program: what
// they start from and what they bring back.
struct DatabaseDownload {
  nfldata::FetchPlan plan;
  nfldata::PublishedVersions published;
  std::string resource_folder;

  std::vector<nfldata::StagedFile> staged;  // all of the plan, or empty
  base::Status status;
};

// Fetches every file of the plan; all or none: on failure nothing is kept.
// Progress goes to the status memo from the program's thread.
void FetchPlannedFiles(DatabaseDownload& download, platform::WorkContext& context,
                       platform::Platform& platform) {
  auto memo = [&context, &platform](std::string line) {
    context.report([&platform, line = std::move(line)] { platform.status.AppendMemoLine(line); });
  };
  for (nfldata::DatabaseFile file : download.plan.files) {
    const std::string name(nfldata::DatabaseFileName(file));
    memo("Retrieving File: " + name + " (version " +
         std::to_string(download.published.versions[static_cast<size_t>(file)]) + ") ...");
    nfldata::StagedFile fetched;
    base::Status status = nfldata::FetchDatabaseFile(context.http, platform.zip, download.published,
                                                     file, download.resource_folder, fetched);
    // A database that loads but lost most of its records would empty the
    // leagues' rosters.
    if (status.ok()) {
      status = nfldata::CheckRecordCount(file, fetched.bytes, download.resource_folder);
    }
    if (!status.ok()) {
      download.staged.clear();
      download.status = status;
      return;
    }
    memo("  >> Retrieved File: " + name);
    download.staged.push_back(std::move(fetched));
  }
}

// The databases, the schedule and what is built from them, after new files.
void ReloadDatabases(Program& program, platform::Platform& platform) {
  LoadNflDatabases(program, platform);
  LoadSchedule(program, platform);
  nfldata::BuildWeekGames(program.nfl, program.season, program.selected_week, false);
  BuildPlayerPool(program);
  nfldata::ApplyPlayerStatus(program.nfl, league::PoolRulesOf(program.session.league), true, 0,
                             platform.clock.Now());
}

}  // namespace

namespace {

// Where a check's downloads run: beside the program, or here and now.
using Runner = std::function<void(std::string label, platform::Transfers::Work work,
                                  std::function<void()> done)>;

// The end of a check: the files installed (all or none) and reloaded, the
// memo's last lines, "Run Timer!" as it was before the check.
DatabaseCheck FinishDatabaseCheck(Program& program, platform::Platform& platform,
                                  DatabaseCheck check, base::Status status,
                                  const std::vector<nfldata::StagedFile>& staged,
                                  bool timer_was_running) {
  platform::StatusSink& memo = platform.status;
  if (status.ok() && !staged.empty()) {
    status = nfldata::InstallDatabaseFiles(staged, program.folders.resource);
  }
  if (!status.ok()) {
    // The install is all or nothing: the reload finds one whole set.
    memo.AppendMemoLine("  >> " + status.message());
    memo.AppendMemoLine("*** UPDATE STOPPED ***");
    check.error = status.message();
    if (!staged.empty()) ReloadDatabases(program, platform);
  } else {
    memo.AppendMemoLine("*** UPDATES DONE ***");
    check.fetched = static_cast<int>(staged.size());
    if (!staged.empty()) ReloadDatabases(program, platform);
    program.last_database_check = base::ToUnixSeconds(platform.clock.Now());
    ShowDatabaseVersions(program, platform);
    check.completed = true;
  }
  // An import that ended meanwhile may have started the timer: it stays on.
  SetRunTimer(program, timer_was_running || program.options.run_timer);
  return check;
}

// The check's steps, each download through `run`: the control file, then
// the planned files. `done` gets the check once it ended.
void RunDatabaseCheck(Program& program, platform::Platform& platform, bool box_when_unreachable,
                      const Runner& run, std::function<void(const DatabaseCheck&)> done) {
  platform.status.ClearMemo();
  const bool timer_was_running = program.options.run_timer;
  SetRunTimer(program, false);
  platform.status.AppendMemoLine("Retrieving Control File...");

  struct ControlReply {
    base::Status status;
    platform::HttpResponse response;
  };
  auto control = std::make_shared<ControlReply>();
  const std::string url = base::ControlFileUrl(program.servers);
  run(
      "control file",
      [control, url](platform::WorkContext& context) {
        control->status = context.http.Get(url, control->response);
      },
      [&program, &platform, box_when_unreachable, run, control, timer_was_running,
       done = std::move(done)] {
        DatabaseCheck check;
        base::Status status =
            ReadControlFile(program, platform, control->status, control->response,
                            check.control_file, check.no_control_file, box_when_unreachable);
        // Without a control file nothing is fetched, whatever earlier
        // checks of the run published.
        if (!status.ok() || !check.control_file) {
          done(FinishDatabaseCheck(program, platform, check, status, {}, timer_was_running));
          return;
        }
        auto download = std::make_shared<DatabaseDownload>();
        download->plan = nfldata::PlanDatabaseFetch(program.nfl, program.published_databases);
        download->published = program.published_databases;
        download->published.base_url =
            base::DatabaseFilesBase(program.servers, download->published.base_url);
        download->resource_folder = program.folders.resource;
        if (download->plan.newer > 0) {
          platform.status.AppendMemoLine(kSeparatorLine);
          platform.status.AppendMemoLine("Logging on Again...");
        }
        run(
            "databases",
            [download, &platform](platform::WorkContext& context) {
              FetchPlannedFiles(*download, context, platform);
            },
            [&program, &platform, check, download, timer_was_running, done] {
              done(FinishDatabaseCheck(program, platform, check, download->status, download->staged,
                                       timer_was_running));
            });
      });
}

}  // namespace

DatabaseCheck CheckDatabaseUpdates(Program& program, platform::Platform& platform,
                                   bool box_when_unreachable) {
  DatabaseCheck result;
  const Runner here = [&platform](std::string, platform::Transfers::Work work,
                                  std::function<void()> then) {
    {
      base::BusySection busy(platform.busy);
      RunHere(platform, work);
    }
    then();
  };
  RunDatabaseCheck(program, platform, box_when_unreachable, here,
                   [&result](const DatabaseCheck& check) { result = check; });
  return result;
}

void StartDatabaseCheck(Program& program, platform::Platform& platform,
                        std::function<void(const DatabaseCheck&)> done) {
  // One check at a time: a second press changes nothing.
  if (program.database_check_running) return;
  program.database_check_running = true;
  const Runner beside = [&platform](std::string label, platform::Transfers::Work work,
                                    std::function<void()> then) {
    RunBeside(platform, std::move(label), std::move(work), std::move(then));
  };
  RunDatabaseCheck(program, platform, true, beside,
                   [&program, done = std::move(done)](const DatabaseCheck& check) {
                     program.database_check_running = false;
                     if (done) done(check);
                   });
}

bool DatabasesMissing(const nfldata::NflData& nfl) {
  for (const nfldata::DatabaseVersions* versions : {&nfl.player_versions, &nfl.transaction_versions,
                                                    &nfl.injury_versions, &nfl.schedule_versions}) {
    if (versions->database.version <= 0) return true;
  }
  return false;
}

void ShowDatabaseVersions(Program& program, platform::Platform& platform) {
  program.screen.database_check_hint =
      "(Last Update = " +
      base::FormatDateTime("mm/dd/yyyy", base::FromUnixSeconds(program.last_database_check)) + ")";
  const nfldata::NflData& nfl = program.nfl;
  struct Row {
    const char* database;
    const char* updates;
    const nfldata::DatabaseVersions& versions;
  };
  const Row rows[] = {
      {"Player Database Version = ", "Player Updates  Version = ", nfl.player_versions},
      {"Transaction Database Version = ", "Transaction Updates  Version = ",
       nfl.transaction_versions},
      {"Injury Database Version = ", "Injury Updates  Version = ", nfl.injury_versions},
      {"Schedule Database Version = ", "Schedule Updates  Version = ", nfl.schedule_versions},
  };
  platform.status.AppendMemoLine("");
  for (const Row& row : rows) {
    platform.status.AppendMemoLine(VersionLine(row.database, row.versions.database));
    platform.status.AppendMemoLine(VersionLine(row.updates, row.versions.update));
    platform.status.AppendMemoLine("");
  }
  program.Notify(ProgramView::kOptions);
}

}  // namespace scrimlet::app
