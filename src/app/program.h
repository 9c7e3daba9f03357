// The program's state: the domain, the options and the screen, each with
// its owner. Nothing else holds program-wide data.

#ifndef SCRIMLET_APP_PROGRAM_H_
#define SCRIMLET_APP_PROGRAM_H_

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "announce/announcer.h"
#include "announce/speech_queue.h"
#include "app/alert_rules.h"
#include "app/folders.h"
#include "app/league_session.h"
#include "app/options.h"
#include "app/pages.h"
#include "base/seasons.h"
#include "base/server_addresses.h"
#include "base/zone_time.h"
#include "chat/chat_document.h"
#include "league/league.h"
#include "league/league_import.h"
#include "league/league_list.h"
#include "nfldata/database_update.h"
#include "nfldata/nfl_data.h"
#include "nfldata/season_stats.h"
#include "platform/http_client.h"
#include "views/fantasy_games.h"
#include "views/grid_model.h"
#include "views/my_leagues.h"
#include "views/nfl_games.h"
#include "views/plays_impact.h"
#include "views/top_performers.h"
#include "views/touchdowns.h"

namespace scrimlet::app {

// What the window shows of the program; it is told which parts changed
// and reads them back from the program.
class ProgramView {
 public:
  enum Change : unsigned {
    kRunTimer = 1u << 0,    // "Run Timer!" checked state and colour
    kPages = 1u << 1,       // visible tabs and the active page
    kSelectors = 1u << 2,   // league, franchise and week selectors
    kDisclaimer = 1u << 3,  // the line below the pages
    kCaption = 1u << 4,     // window caption and version texts
    kGrids = 1u << 5,       // a page's grids were rebuilt
    kOptions = 1u << 6,     // option values changed by the program
    kImport = 1u << 7,      // Get League progress and labels
  };

  virtual ~ProgramView() = default;
  virtual void Changed(unsigned what) = 0;
  // Moves the keyboard focus to the league ID field.
  virtual void FocusLeagueIdField() {}
};

// State of the live update cycle.
struct LiveState {
  static constexpr int kBaseInterval = 30;
  static constexpr int kRandomExtra = 7;
  static constexpr int kMirrorSlots = 10;

  int countdown = 3;
  std::array<std::string, kMirrorSlots> mirrors;
  bool mirror_list_pending = true;
  int auto_stop_counter = 0;
  bool new_statistics = false;  // read and cleared by the alarm
  bool announcing = false;      // an announcement pass is running
  bool update_due = false;      // an update fell due while announcements played
  bool updating = false;        // a download and reload is running
  int progress_maximum = 3;
  // How the last update ended: empty when it brought new statistics, else
  // why not ("Failed: Connection refused", "the statistics package was
  // refused: ..."). Cleared by the next update that succeeds.
  std::string update_problem;
  base::DateTime statistics_time = 0;  // when the statistics shown arrived; 0: not this run
  // What names the last package merged, and its week: sent with the next
  // request of that week, a server that knows it answers that nothing
  // changed, and the update skips the unzip and the rebuild.
  platform::Validators package_validators;
  int package_week = 0;
};

// The alerts of the live cycle.
struct AlertState {
  // The live cycle runs the rules after each update: the window with its
  // desktop alerts on, `live --notify`.
  bool enabled = false;
  AlertRules rules;
  // The alerts of the last update, for every output that passes them on.
  std::vector<Alert> last;
  // The league each shown notification opens, by the service's number.
  std::map<uint32_t, std::string> shown;
  // Why the last notification could not be shown; said once a run.
  bool problem_said = false;
  std::string problem;  // new and not yet printed by the command line
};

// The league chat as last read.
struct ChatState {
  std::string league_id;                    // whose chat the messages are
  std::vector<chat::ChatMessage> messages;  // as the document sent them, newest first
  bool busy = false;                        // a chat request is under way
};

// The Get League page while an import runs.
struct ImportProgress {
  int maximum = 5;
  int position = 0;
  std::string status = "Status...";
  bool labels_visible = false;       // "Progress:" and the status label
  bool please_wait_visible = false;  // "Please Wait... Update in Progress..."
};

// One row of a selector: its text.
struct Selector {
  std::vector<std::string> items;
  int index = -1;  // selected item, -1 = none
};

// What the window shows beside the pages' grids: which pages, the
// selectors, captions and hints. The application keeps it in step with the
// domain; the window only reads it. A headless run keeps it too, since the
// selectors are how a league, a franchise and a week are chosen.
struct Screen {
  int active_page = kFantasyGamesPage;
  std::array<bool, kPageCount> page_visible = PagesShownAtStart();

  Selector league_selector;     // "(select league)", then "ID- name"
  Selector franchise_selector;  // "(Select Franchise)", then the franchise names
  Selector week_selector;       // "Week #1" .. "Week #22"
  Selector position_selector;   // Top Performers: "ALL", then starter positions
  Selector game_selector;       // Top Performers and Touchdowns: "All Games", times, games
  int grid_decimals = 0;        // decimals of points in the data grids (the league's precision)
  std::string disclaimer_html;
  std::string caption;
  std::string version_text;          // "(Current Scrimlet Version = ...)"
  std::string database_check_hint;   // "(Last Update = ...)"
  std::string update_starters_hint;  // "(Last Updated ...)"
  bool run_timer_red = false;        // "Run Timer!" painted red: the cycle stopped itself
  ImportProgress import;
  // What a first start could not reach, for the Get League page; empty
  // when nothing failed.
  std::string first_run_problem;

  views::FantasyGamesPage fantasy_games;
  views::NflGamesPage nfl_games;
  views::TopPerformersPage top_performers;
  views::TouchdownsPage touchdowns;
  bool my_leagues_rebuild = false;
  views::GridModel chat_grid;  // sfChatGrid
  views::MyLeaguesPage my_leagues;
  int my_leagues_week = 0;  // the week the My Leagues grid shows; 0 before the first build
};

// The program's whole state: what it knows (the domain: NFL data,
// statistics, the league and its scores, the league list, the live
// cycle's counters), the options the user set, and apart from them the
// screen state. One object, owned by the entry point; the window and the
// command line change it only through the functions of app/, which tell
// the window through `Notify` what changed.
struct Program {
  Program(Folders folders_in, base::ServerConfig servers_in)
      : folders(std::move(folders_in)), servers(std::move(servers_in)) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Folders folders;
  base::ServerConfig servers;
  Options options;
  base::SystemSettings system;
  ProgramView* view = nullptr;  // not owned; null when headless

  int season = base::kCurrentSeason;
  int selected_week = 1;  // 1..22; 0 while no week is selected

  nfldata::NflData nfl;
  nfldata::SeasonStats stats;
  views::PlayArrivals play_arrivals;  // when each scoring play of the week first came in
  LeagueSession session;              // the league on screen, its rules and computed points
  // My Leagues: a session of every league of the list, by league ID.
  std::map<std::string, LeagueSession, std::less<>> listed_sessions;
  league::LeagueList league_list;
  league::LookupCache league_host;
  bool import_running = false;          // a league import's downloads are under way
  bool database_check_running = false;  // a database check's downloads are under way
  std::string chat_cookie;              // "name=value;" of the chat login; never shown or stored
  ChatState chat;
  LiveState live;
  AlertState alerts;
  announce::AnnouncerState announcer;              // what has been announced
  announce::SpeechQueue speech;                    // what is being announced
  int64_t last_database_check = 0;                 // Unix seconds
  nfldata::PublishedVersions published_databases;  // as the last control file said

  Screen screen;

  // The window that shows the program; null detaches it.
  void SetView(ProgramView* new_view) { view = new_view; }

  // Tells the window, when there is one.
  void Notify(unsigned what) const {
    if (view != nullptr) view->Changed(what);
  }
};

// The program's version text ("2025.12.1.0").
std::string ProgramVersion();

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_PROGRAM_H_
