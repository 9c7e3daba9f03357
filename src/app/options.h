// Every check box, selector and edit field the program reads, as plain
// values. The window binds its controls to these; the persisted ones are
// stored in the settings file, section "Main".

#ifndef SCRIMLET_APP_OPTIONS_H_
#define SCRIMLET_APP_OPTIONS_H_

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/settings_store.h"

namespace scrimlet::app {

inline const std::vector<std::string> kVoices = {"tenor", "alto", "shouty"};
inline const std::vector<std::string> kTimeZones = {"ET", "CT", "MT", "PT"};

struct Options {
  // Get League page.
  std::string league_id;  // "2025 League ID:"
  bool use_alternate_protocol = false;

  // Fantasy Games page.
  bool stats_detail = false;          // "Stats Detail"
  bool starters_only = false;         // "Starters Only"
  bool separate_starters = true;      // "Separate Starters"
  bool two_franchises = true;         // "Two"
  bool potential_bench = false;       // "Potential/Bench"
  bool offense_defense = false;       // "Offense/Defense"
  bool indicate_shoulda = true;       // "Indicate Shoulda Started" (not persisted)
  bool sort_by_total_points = false;  // "Sort Franchises by Total Points" (not persisted)

  // NFL Games page.
  bool stats_detail_nfl = true;          // "Show Stats Detail"
  bool franchise_nfl = true;             // "Franchise"
  bool show_quarters = false;            // "Show Quarters" (not persisted)
  bool only_players_with_stats = false;  // "Only Players with Stats"

  // Top Performers page: the column groups (not persisted).
  bool top_status = true;     // "Status"
  bool top_franchise = true;  // "Franchise"
  bool top_offense = true;    // "Offense"
  bool top_tds = true;        // "TDs/FGs"
  bool top_returns = true;    // "Returns"
  bool top_defense = true;    // "Defense"

  // Chat page.
  bool enable_league_chat = false;  // "Enable League Chat"

  // Options page.
  bool run_timer = false;  // "Run Timer!" (above the pages; not persisted)
  bool delay_points_against = false;
  bool announce_red_zone = false;
  bool announce_tds = true;
  bool announce_turnovers = false;
  bool auto_check_updates = false;
  bool hide_minutes_pie_chart = false;
  bool time_line = false;
  bool time_line_cumulative = false;
  bool stats_detail_only_active = false;
  int voice = 0;      // index into kVoices
  int time_zone = 0;  // index into kTimeZones
  bool announce_first_downs = false;
  bool announce_fourth_downs = false;
  bool announce_my_fantasy_score = false;
  bool announce_nfl_scores = false;
  bool sound_alarm = false;
  std::string alarm_file;  // "Select Alarm:"
  bool show_jersey_numbers = false;
  bool enable_sounds = true;  // not persisted
  bool only_my_team = false;  // "Only Announce TDs for My Franchise" (not persisted)
  // "Share live board on this network" (not persisted: the window never
  // opens a port to the network unless asked in this run).
  bool share_board = false;

  // The rooting guide and the alerts (section "Main" of the settings
  // file; the window has no controls for them yet).
  // "AlertPoints": a chance that moves by this many percentage points in
  // one update raises an alert.
  int alert_points = 10;
  // "LeagueWeights", "10001=2 10003=0.5": how much each league counts in
  // the rooting guide; leagues not named count 1.
  std::map<std::string, double> league_weights;
  // "QuietLeagues", "10002 10003": leagues that raise no alerts.
  std::set<std::string> quiet_leagues;
  // "DesktopAlerts": the window raises desktop notifications.
  bool desktop_alerts = true;

  double LeagueWeight(const std::string& id) const;
  bool LeagueAlerts(const std::string& id) const { return quiet_leagues.count(id) == 0; }

  // The voice's folder name; "tenor" for an index out of range.
  std::string VoiceName() const;

  // The time-zone index as the views use it: 0 for values outside 0-5.
  int ZoneIndex() const { return (time_zone < 0 || time_zone > 5) ? 0 : time_zone; }
};

inline constexpr const char* kMainSection = "Main";

// Key names of the persisted settings. The three the original left
// unnamed are "EnableLeagueChat", "AlarmFile" and "ShowJerseyNumbers".
struct PersistedKeys {
  static constexpr const char* kEnableLeagueChat = "EnableLeagueChat";
  static constexpr const char* kAlarmFile = "AlarmFile";
  static constexpr const char* kShowJerseyNumbers = "ShowJerseyNumbers";
};

// Restores the persisted options from section "Main"; options without a
// stored value keep their defaults, and malformed values are ignored.
void LoadOptions(const platform::SettingsStore& store, Options& options);

// Restores only the rooting guide's and the alerts' options, for the
// command line, which keeps the window's other settings out of its
// results. Malformed entries are skipped, the others kept.
void LoadAlertOptions(const platform::SettingsStore& store, Options& options);

// Stores the persisted options into section "Main".
void SaveOptions(const Options& options, platform::SettingsStore& store);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_OPTIONS_H_
