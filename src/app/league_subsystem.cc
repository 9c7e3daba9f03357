#include <algorithm>

#include "app/beside.h"
#include "app/fantasy_games_page.h"
#include "app/subsystems.h"
#include "base/calendar.h"
#include "base/date_time.h"
#include "base/text.h"
#include "league/franchise_rosters.h"
#include "league/league_display.h"
#include "league/league_file.h"
#include "league/league_import.h"
#include "league/league_list.h"
#include "league/pool_rules.h"
#include "nfldata/player_pool.h"
#include "scoring/franchise_scores.h"
#include "scoring/scoring_rules.h"
#include "views/disclaimer.h"

namespace scrimlet::app {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kRulesPauseMs = 1000;

constexpr const char* kChooseYourFranchise =
    "Please choose your franchise in the box at the top of the window: your fantasy score, "
    "\"Only Announce TDs for My Franchise\" and the league chat need it.";

int64_t NowUnix(platform::Platform& platform) { return base::ToUnixSeconds(platform.clock.Now()); }

void SetImportStatus(Program& program, platform::Platform& platform, const std::string& text) {
  program.screen.import.status = text;
  platform.status.SetPanelText(platform::kStatusPanel, text);
  program.Notify(ProgramView::kImport);
}

// The status label alone, for the steps that leave the status bar as it is.
void SetImportLabel(Program& program, const std::string& text) {
  program.screen.import.status = text;
  program.Notify(ProgramView::kImport);
}

void SetImportProgress(Program& program, int position, int maximum) {
  program.screen.import.position = position;
  program.screen.import.maximum = maximum;
  program.Notify(ProgramView::kImport);
}

using Result = league::LeagueHost::Result;

// An import's downloads, made beside the program: what they start from,
// and what they bring back to it.
struct LeagueDownload {
  base::ServerConfig servers;
  league::LookupCache cache;  // the program's, renewed by a lookup
  league::LeagueHost::Options options;
  std::string id;
  int week = 0;

  league::LeagueFileSections sections;
  // What the user is told, in order, once the downloads end.
  std::vector<std::string> errors;
  bool ok = false;
};

// What the downloads show as they go: the Get League page and the status
// bar change only on the program's thread.
class ImportReport {
 public:
  ImportReport(Program& program, platform::Platform& platform, platform::WorkContext& context)
      : program_(program), platform_(platform), context_(context) {}

  void Status(std::string text) {
    context_.report([&program = program_, &platform = platform_, text = std::move(text)] {
      SetImportStatus(program, platform, text);
    });
  }
  void Label(std::string text) {
    context_.report(
        [&program = program_, text = std::move(text)] { SetImportLabel(program, text); });
  }
  // The page's bar and, with `status_bar`, the status bar's.
  void Progress(int position, int maximum, bool status_bar = false) {
    context_.report([&program = program_, &platform = platform_, position, maximum, status_bar] {
      SetImportProgress(program, position, maximum);
      if (status_bar) platform.status.SetProgress(position, maximum);
    });
  }
  bool Pause(int ms) { return context_.pause(ms); }

 private:
  Program& program_;
  platform::Platform& platform_;
  platform::WorkContext& context_;
};

// One request; a failure or a refusal is told as the league host words
// it.
Result Request(LeagueDownload& download, league::LeagueHost& host, const std::string& type,
               int week) {
  const Result result = host.DownloadLeagueData(download.id, type, week);
  if (result != Result::kOk) download.errors.push_back(host.problem());
  return result;
}

// A request whose reply the league file cannot do without: a refusal ends
// the import too, and the user is told which request it was.
Result RequestRequired(LeagueDownload& download, league::LeagueHost& host,
                       const std::string& type) {
  const Result result = host.DownloadLeagueData(download.id, type, 0);
  if (result == Result::kRefused) {
    download.errors.push_back("The league host refused " + type + ": " + host.problem() +
                              ". Nothing was changed.");
  } else if (result != Result::kOk) {
    download.errors.push_back(host.problem());
  }
  return result;
}

// Downloads one optional section into `lines`; false when the request
// failed in a way that ends the import (a refusal leaves `lines` alone).
bool DownloadSection(LeagueDownload& download, league::LeagueHost& host, const std::string& type,
                     std::vector<std::string>& lines) {
  const Result result = Request(download, host, type, 0);
  if (result == Result::kFailed) return false;
  if (result == Result::kOk) lines = host.reply();
  return true;
}

// The rules, which every score is made of: a league without them, or with
// rules that do not read, would score 0 everywhere, so a refusal or a reply
// that is no rules ends the import.
bool DownloadScoringRules(LeagueDownload& download, league::LeagueHost& host) {
  if (RequestRequired(download, host, "RULES") != Result::kOk) return false;
  if (base::Status checked = scoring::CheckRulesText(host.reply()); !checked.ok()) {
    download.errors.push_back(league::UnusableReplyMessage("RULES", checked.message()));
    return false;
  }
  download.sections.rules = host.reply();
  download.sections.has_rules = true;
  return true;
}

// The league's settings (and, late in the season, this week's matchups
// merged into them); `franchises` is the count the settings give.
bool DownloadSettings(LeagueDownload& download, league::LeagueHost& host, ImportReport& report,
                      int& franchises) {
  league::LeagueFileSections& sections = download.sections;
  if (Request(download, host, "LINFO", 0) != Result::kOk) return false;
  report.Progress(1, 5);
  report.Status("Importing League and Schedule...");
  // A reply that is no league (a maintenance page, an empty body) ends
  // the import here, before the franchise requests and with every file
  // as it was.
  if (base::Status checked = league::CheckLeagueSettings(host.reply()); !checked.ok()) {
    download.errors.push_back(checked.message());
    return false;
  }
  sections.server_label = host.server_label();
  for (const std::string& line : host.reply()) {
    if (league::KeepLinfoLine(line)) sections.settings.push_back(line);
  }
  franchises = league::ReplyInteger(host.reply(), "FRANCHISES");

  if (download.week >= 10) {
    const Result matchups = Request(download, host, "MATCHUPS", download.week);
    if (matchups == Result::kFailed) return false;
    if (matchups == Result::kOk) {
      league::MergeMatchups(host.reply(), sections.leading, sections.settings);
    }
  }
  return true;
}

// The rules, the player score adjustments and the league-defined players.
bool DownloadRules(LeagueDownload& download, league::LeagueHost& host, ImportReport& report) {
  report.Progress(3, 5);
  report.Status("Importing Rules...");
  if (!report.Pause(kRulesPauseMs)) return false;
  return DownloadScoringRules(download, host) &&
         DownloadSection(download, host, "PLAYER_ADJUSTMENTS",
                         download.sections.score_adjustments) &&
         DownloadSection(download, host, "PLAYERS", download.sections.players);
}

// Franchises 1..`franchises`, with progress. Every franchise must come: a
// refused one ends the import, since the league file would lose it.
bool DownloadFranchises(LeagueDownload& download, league::LeagueHost& host, ImportReport& report,
                        int franchises) {
  report.Progress(0, franchises, true);
  report.Label("Importing Franchises...");
  for (int n = 1; n <= franchises; ++n) {
    report.Progress(n, franchises, true);
    report.Status("Importing Franchises ... " + std::to_string(n));
    if (RequestRequired(download, host, "FRANCHISE" + base::ZeroPad(n, 4)) != Result::kOk) {
      return false;
    }
    league::FranchiseSection section;
    section.number = n;
    for (const std::string& line : host.reply()) {
      if (league::KeepFranchiseLine(line)) section.lines.push_back(line);
    }
    download.sections.franchises.push_back(std::move(section));
  }
  return true;
}

// The downloads of an import, beside the program: they read and write
// only `download`.
void DownloadLeague(LeagueDownload& download, ImportReport& report, platform::HttpClient& http) {
  // The import is beside the window, which stays usable: no busy cursor.
  base::BusyCounter busy;
  league::LeagueHost host(download.servers, download.cache, http, busy, download.options);
  int franchises = 0;
  download.ok = DownloadSettings(download, host, report, franchises) &&
                DownloadRules(download, host, report) &&
                DownloadFranchises(download, host, report, franchises);
}

// The league file of a finished download; false, with the user told why,
// when it cannot be written.
bool WriteDownloadedLeague(Program& program, platform::Platform& platform,
                           const LeagueDownload& download) {
  // The file must read back as the league it was made from, within the
  // limits every load applies.
  if (base::Status checked =
          league::CheckLeagueFileText(league::FormatLeagueFile(download.sections), download.id);
      !checked.ok()) {
    platform.prompts.ShowError(checked.message());
    return false;
  }
  base::Status written =
      league::WriteLeagueFile(program.folders.home, download.id, download.sections);
  if (!written.ok()) {
    platform.prompts.ShowError("Could not save the league file: " + written.message());
    return false;
  }
  SetImportLabel(program, "Complete.");
  return true;
}

}  // namespace

void LoadLeagueList(Program& program, platform::Platform& platform) {
  program.league_list =
      league::LoadLeagueList(program.folders.home, NowUnix(platform), program.last_database_check);
  // A check earlier in this run is newer than what the file remembers.
  program.last_database_check =
      std::max(program.last_database_check, program.league_list.last_database_check);
  program.screen.league_selector.items = league::LeagueSelectorItems(program.league_list);
  program.screen.league_selector.index = 0;
  program.Notify(ProgramView::kSelectors);
}

void SaveLeagueList(Program& program, platform::Platform& platform) {
  program.league_list.last_database_check = program.last_database_check;
  base::Status saved = league::SaveLeagueList(program.folders.home, program.league_list);
  if (!saved.ok()) platform.prompts.ShowError("Could not save the league list: " + saved.message());
}

bool LeagueListEmpty(const Program& program) { return program.league_list.leagues.empty(); }

namespace {

// "(Last Updated ...)" of the league's entry in the list.
void ShowUpdateStartersHint(Program& program, const std::string& league_id) {
  const int at = league::FindLeague(program.league_list, league_id);
  if (at < 1) return;
  const int64_t stamp = program.league_list.leagues[static_cast<size_t>(at - 1)].league_timestamp;
  program.screen.update_starters_hint =
      "(Last Updated " +
      base::FormatDateTime("mm/dd/yyyy hh:mm ampm", base::FromUnixSeconds(stamp)) + ")";
  program.Notify(ProgramView::kSelectors);
}

}  // namespace

void LeagueSelectorChanged(Program& program, platform::Platform& platform) {
  const int index = program.screen.league_selector.index;
  if (index < 1 || index > static_cast<int>(program.league_list.leagues.size())) return;
  // The entry itself, not the first characters of the selector's text:
  // league IDs need not be five characters long.
  const league::LeagueRecord entry = program.league_list.leagues[static_cast<size_t>(index - 1)];
  if (program.options.auto_check_updates && !platform.prompts.ShiftKeyDown() &&
      entry.league_timestamp < NowUnix(platform) - kSecondsPerDay) {
    program.options.league_id = entry.league_id;
    program.Notify(ProgramView::kOptions);
    // The import renews the entry's stamp, whenever it ends.
    ImportLeague(program, platform, true,
                 [&program, id = entry.league_id](bool) { ShowUpdateStartersHint(program, id); });
  }
  ShowUpdateStartersHint(program, entry.league_id);
  LoadLeague(program, platform, entry.league_id, true, true);
  SelectFranchiseRow(program, platform);
}

void BuildFranchiseRosters(Program& program, int franchise) {
  BuildFranchiseRosters(program, program.session.league, franchise);
}

void BuildFranchiseRosters(Program& program, league::League& league, int franchise) {
  const nfldata::PoolRules rules = league::PoolRulesOf(league);
  nfldata::NflData& nfl = program.nfl;
  league::PlayerTableRosterPlayers players(nfl.players, [&](base::DateTime moment) {
    nfldata::ApplyPlayerStatus(nfl, rules, false, moment, moment);
  });
  league::RosterView view;
  view.season = program.season;
  view.selected_week = program.selected_week;
  view.selected_week_has_games = scoring::WeekHasGames(program.stats, program.selected_week);
  const base::DateTime moment =
      base::SeasonCalendar::Get().WeekEnd(program.season, program.selected_week);
  league::BuildFranchiseRosters(league, players, franchise, moment, view);
}

int ListedFranchise(const Program& program, const std::string& league_id) {
  const int entry = league::FindLeague(program.league_list, league_id);
  return entry > 0 ? program.league_list.leagues[static_cast<size_t>(entry - 1)].franchise : 0;
}

bool ReadLeagueSession(Program& program, const std::string& league_id, int my_franchise,
                       LeagueSession& session) {
  league::LeagueLoadOptions options;
  options.selected_week = program.selected_week;
  options.delay_points_against = program.options.delay_points_against;
  options.season = program.season;
  std::string path;
  if (!league::LeagueFilePath(program.folders.home, league_id, path).ok()) return false;
  // Stamped before the read: a file replaced meanwhile is read again next
  // time rather than missed.
  const base::FileStamp stamp = base::StampOfFile(path);
  if (!league::LoadLeagueFile(program.folders.home, league_id, options, session.league).ok()) {
    return false;
  }
  session.file = stamp;
  session.loaded_week = program.selected_week;
  session.league.settings.my_franchise = my_franchise;
  ParseScoringRules(session);
  UsePlayerPoolOf(program, session.league);
  BuildFranchiseRosters(program, session.league, 0);
  league::CarryOverLineups(session.league, program.selected_week);
  return true;
}

void LoadLeague(Program& program, platform::Platform& platform, const std::string& league_id,
                bool screen, bool score) {
  // The owner's franchise stays with the league on screen when it is read
  // again (a host check, a week change); another league brings the one
  // the list gives it.
  const int franchise = program.session.loaded() && program.session.id() == league_id
                            ? program.session.my_franchise()
                            : ListedFranchise(program, league_id);
  if (!ReadLeagueSession(program, league_id, franchise, program.session)) return;
  if (!program.session.league.server_label.empty()) {
    program.league_host.server_label = program.session.league.server_label;
  }

  if (score) CalculateWeekScores(program, platform, program.session, program.selected_week);

  if (screen) {
    program.screen.grid_decimals = std::clamp(program.session.league.settings.precision, 0, 15);
    RebuildPositionSelector(program);
    program.screen.disclaimer_html = views::DisclaimerHtml(
        program.servers, program.session.league.server_label, program.season, league_id);
    std::vector<int> listed;
    for (const league::LeagueRecord& entry : program.league_list.leagues) {
      if (entry.league_id == league_id) listed.push_back(entry.franchise);
    }
    league::FranchiseSelectorRows rows =
        league::FranchiseSelectorFor(program.session.league, listed);
    program.screen.franchise_selector.items = std::move(rows.items);
    program.screen.franchise_selector.index = rows.index;
    program.Notify(ProgramView::kDisclaimer | ProgramView::kSelectors);
    FranchiseSelectorChanged(program, platform);
  }
}

void FranchiseSelectorChanged(Program& program, platform::Platform& platform) {
  const int index = program.screen.franchise_selector.index;
  if (index > 0) {
    program.session.league.settings.my_franchise = index;
    // The entry of the league on screen: during an import the selector may
    // still point at the league shown before.
    const league::LeagueList& list = program.league_list;
    const std::string& loaded = program.session.league.settings.league_id;
    int entry = program.screen.league_selector.index;
    if (entry < 1 || entry > static_cast<int>(list.leagues.size()) ||
        list.leagues[static_cast<size_t>(entry - 1)].league_id != loaded) {
      entry = league::FindLeague(list, loaded);
    }
    if (entry > 0) program.league_list.leagues[static_cast<size_t>(entry - 1)].franchise = index;
    program.screen.my_leagues_rebuild = true;
    program.chat_cookie.clear();
  }
  BuildPageContent(program, platform, program.screen.active_page);
}

namespace {

// What an import does once its downloads ended: the league file, the
// league loaded and listed, the Fantasy Games page.
bool FinishImport(Program& program, platform::Platform& platform, const LeagueDownload& download,
                  bool ask_for_franchise) {
  program.league_host = download.cache;
  for (const std::string& error : download.errors) platform.prompts.ShowError(error);
  const std::string& id = download.id;
  const bool imported = download.ok && WriteDownloadedLeague(program, platform, download);
  if (!imported) {
    // The page must not stay on "Contacting Server..." with a full bar.
    SetImportProgress(program, 0, 5);
    SetImportStatus(program, platform, "Could not import league " + id + ".");
    return false;
  }
  program.screen.first_run_problem.clear();
  LoadLeague(program, platform, id, true, true);

  league::LeagueList& list = program.league_list;
  int entry = league::FindLeague(list, id);
  const bool added = entry == 0;
  bool listed = true;
  if (entry == 0) {
    if (list.leagues.size() >= league::kMaxLeagues) {
      platform.prompts.ShowError(
          "Your league list is full (99 leagues): remove a league to add another.");
      listed = false;
    } else {
      league::LeagueRecord record;
      record.league_id = id;
      record.franchise = 0;
      list.leagues.push_back(std::move(record));
      entry = static_cast<int>(list.leagues.size());
    }
  }
  if (listed) {
    league::LeagueRecord& record = list.leagues[static_cast<size_t>(entry - 1)];
    record.league_name = program.session.league.settings.league_name;
    const base::DateTime now = platform.clock.Now();
    record.last_update = base::FormatDateTime("mm/dd/yyyy hh:mmam/pm", now);
    record.league_timestamp = base::ToUnixSeconds(now);
    SaveLeagueList(program, platform);
    if (entry == static_cast<int>(list.leagues.size())) LoadLeagueList(program, platform);
    program.screen.league_selector.index = entry;
  }
  program.options.run_timer = true;
  program.screen.run_timer_red = false;
  program.screen.active_page = kFantasyGamesPage;
  program.Notify(ProgramView::kRunTimer | ProgramView::kPages | ProgramView::kSelectors);
  BuildPageContent(program, platform, program.screen.active_page);
  // Without the owner's franchise his score is not announced, the
  // announcements cannot keep to his players and the chat cannot post.
  if (ask_for_franchise && added && listed && program.session.my_franchise() < 1) {
    platform.prompts.ShowInfo(kChooseYourFranchise);
  }
  return true;
}

}  // namespace

bool ImportLeague(Program& program, platform::Platform& platform, bool ask_for_franchise,
                  std::function<void(bool imported)> then) {
  const std::string id = base::Trim(program.options.league_id);
  if (!base::IsValidLeagueId(id)) {
    platform.prompts.ShowError("Please enter a League ID of 1 to 10 letters or digits.");
    return false;
  }
  // One import at a time: a second press waits for nothing and changes
  // nothing.
  if (program.import_running) return false;
  program.import_running = true;
  program.options.run_timer = false;
  program.Notify(ProgramView::kRunTimer);
  program.screen.my_leagues_rebuild = true;

  SetImportProgress(program, 0, 5);
  program.screen.import.labels_visible = true;
  program.screen.import.please_wait_visible = true;
  SetImportStatus(program, platform, "Contacting Server...");

  auto download = std::make_shared<LeagueDownload>();
  download->servers = program.servers;
  download->cache = program.league_host;
  download->options.alternate_protocol = program.options.use_alternate_protocol;
  download->options.resource_folder = program.folders.resource;
  download->options.season = program.season;
  download->id = id;
  download->week = program.selected_week;

  // Set by the end of the import, which may come after this returns.
  auto imported = std::make_shared<bool>(false);
  RunBeside(
      platform, "league",
      [download, &program, &platform](platform::WorkContext& context) {
        ImportReport report(program, platform, context);
        DownloadLeague(*download, report, context.http);
      },
      [download, &program, &platform, ask_for_franchise, imported, then = std::move(then)] {
        program.import_running = false;
        const bool done = FinishImport(program, platform, *download, ask_for_franchise);
        program.screen.import.please_wait_visible = false;
        program.Notify(ProgramView::kImport);
        *imported = done;
        if (then) then(done);
      });
  return *imported;
}

void UpdateStarters(Program& program, platform::Platform& platform) {
  if (platform.prompts.AskOkCancel(
          "Use this option once a week after kickoff to update your league's rosters and "
          "lineups.") != platform::Answer::kOk) {
    return;
  }
  program.options.league_id = program.session.league.settings.league_id;
  program.Notify(ProgramView::kOptions);
  ImportLeague(program, platform);
}

}  // namespace scrimlet::app
