/*
 * Reads and writes the program's persisted options through a settings store, all under
 * kMainSection. Plain bool, int and text options are driven by member-pointer tables, so
 * LoadOptions and SaveOptions walk the same keys. The alert options, league weights, quiet leagues
 * and desktop alerts are handled by hand because their values need parsing and range checks.
 * Loading changes a field only when its key is present and its value parses. Saving writes every
 * key.
 */
#include "app/options.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "base/text.h"

namespace scrimlet::app {

namespace {

// One persisted option: its key and a pointer to its field.
struct BoolKey {
  const char* key;
  bool Options::*field;
};

struct IntKey {
  const char* key;
  int Options::*field;
};

struct TextKey {
  const char* key;
  std::string Options::*field;
};

// Each row is read by LoadOptions and written by SaveOptions, so adding a row persists a field
// both ways. The key string is what the store holds, so renaming a key leaves the earlier saved
// value unread.
constexpr BoolKey kBoolKeys[] = {
    {"StatsDetail", &Options::stats_detail},
    {"OnlyStarters", &Options::starters_only},
    {"SeparateStarters", &Options::separate_starters},
    {"TwoFranchises", &Options::two_franchises},
    {"StatsDetailNFL", &Options::stats_detail_nfl},
    {"OnlyPlayersWithStats", &Options::only_players_with_stats},
    {"UseAltProtocol", &Options::use_alternate_protocol},
    {"FranchiseNFL", &Options::franchise_nfl},
    {"OffenseDefensePts", &Options::offense_defense},
    {"PotentialBenchPts", &Options::potential_bench},
    {"DelayPtsAg", &Options::delay_points_against},
    {"AnnounceRedZone", &Options::announce_red_zone},
    {"AnnounceTDs", &Options::announce_tds},
    {"AnnounceTurnovers", &Options::announce_turnovers},
    {"AutoCheckUpdates", &Options::auto_check_updates},
    {"HideMinutesPieChart", &Options::hide_minutes_pie_chart},
    {"TimeLine", &Options::time_line},
    {"TimeLineCumulative", &Options::time_line_cumulative},
    {"StatsDetailOnlyActive", &Options::stats_detail_only_active},
    {"AnnounceFirstDowns", &Options::announce_first_downs},
    {"AnnounceFourthDowns", &Options::announce_fourth_downs},
    {"AnnounceMyFantasyScore", &Options::announce_my_fantasy_score},
    {"AnnounceNFLscores", &Options::announce_nfl_scores},
    {"SoundAlarm", &Options::sound_alarm},
    {PersistedKeys::kEnableLeagueChat, &Options::enable_league_chat},
    {PersistedKeys::kShowJerseyNumbers, &Options::show_jersey_numbers},
};

constexpr IntKey kIntKeys[] = {
    {"Voice", &Options::voice},
    {"TimeZone", &Options::time_zone},
};

constexpr TextKey kTextKeys[] = {
    {"LeagueID", &Options::league_id},
    {PersistedKeys::kAlarmFile, &Options::alarm_file},
};

// These keys are read by LoadAlertOptions and written at the end of SaveOptions, outside the
// tables.
constexpr const char* kAlertPointsKey = "AlertPoints";
constexpr const char* kLeagueWeightsKey = "LeagueWeights";
constexpr const char* kQuietLeaguesKey = "QuietLeagues";
constexpr const char* kDesktopAlertsKey = "DesktopAlerts";
// A chance moves by at most 100 points; 0 would alert on every update.
constexpr int kLeastAlertPoints = 1;
constexpr int kMostAlertPoints = 100;
// A loaded league weight must lie in 0..1000; anything outside that range is dropped.
constexpr double kMostWeight = 1000;

// Splits on whitespace, so runs of spaces yield no empty words, and blank text gives an empty
// vector.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

// A league with no stored weight weighs 1.
double Options::LeagueWeight(const std::string& id) const {
  auto found = league_weights.find(id);
  return found == league_weights.end() ? 1 : found->second;
}

void LoadAlertOptions(const platform::SettingsStore& store, Options& options) {
  if (auto value = store.Value(kMainSection, kAlertPointsKey)) {
    // A value of "0", "101" or "abc" leaves alert_points as it was.
    auto n = base::ParseInt(base::Trim(*value));
    if (n && *n >= kLeastAlertPoints && *n <= kMostAlertPoints) options.alert_points = *n;
  }
  if (auto value = store.Value(kMainSection, kLeagueWeightsKey)) {
    // A present key replaces all weights, even when every entry is rejected; an absent key keeps
    // the weights already held.
    options.league_weights.clear();
    for (const std::string& word : Words(*value)) {
      const size_t equals = word.find('=');
      // An entry such as "=2" (empty id) or "abc" (no '=') is skipped.
      if (equals == 0 || equals == std::string::npos) continue;
      const std::string number = word.substr(equals + 1);
      char* end = nullptr;
      const double weight = std::strtod(number.c_str(), &end);
      // The empty check is needed because strtod on "" leaves end at the terminator. "A=2.5" is
      // kept, while "A=2x", "A=", "A=inf", "A=-1" and "A=1001" are all dropped. For a repeated id,
      // the later entry wins.
      if (number.empty() || *end != '\0' || !std::isfinite(weight) || weight < 0 ||
          weight > kMostWeight) {
        continue;
      }
      options.league_weights[word.substr(0, equals)] = weight;
    }
  }
  if (auto value = store.Value(kMainSection, kQuietLeaguesKey)) {
    const std::vector<std::string> words = Words(*value);
    // Replaces the set, and repeated ids collapse into one.
    options.quiet_leagues = std::set<std::string>(words.begin(), words.end());
  }
  if (auto value = store.Value(kMainSection, kDesktopAlertsKey)) {
    const std::string v = base::LowerCase(base::Trim(*value));
    // The match ignores case and surrounding spaces; any other value, such as "yes", leaves the
    // setting unchanged.
    if (v == "true" || v == "1") options.desktop_alerts = true;
    if (v == "false" || v == "0") options.desktop_alerts = false;
  }
}

std::string Options::VoiceName() const {
  // An out-of-range voice index, such as -1, falls back to the first voice.
  if (voice < 0 || voice >= static_cast<int>(kVoices.size())) return kVoices[0];
  return kVoices[static_cast<size_t>(voice)];
}

void LoadOptions(const platform::SettingsStore& store, Options& options) {
  for (const BoolKey& k : kBoolKeys) {
    if (auto value = store.Value(kMainSection, k.key)) {
      const std::string v = base::LowerCase(base::Trim(*value));
      // The value " TRUE " sets the field and "0" clears it; "yes" leaves it unchanged.
      if (v == "true" || v == "1") options.*k.field = true;
      if (v == "false" || v == "0") options.*k.field = false;
    }
  }
  for (const IntKey& k : kIntKeys) {
    if (auto value = store.Value(kMainSection, k.key)) {
      // Any parsed integer is stored without a range check; a value that does not parse keeps the
      // current one.
      if (auto n = base::ParseInt(base::Trim(*value))) options.*k.field = *n;
    }
  }
  for (const TextKey& k : kTextKeys) {
    // Text is stored exactly as read, untrimmed.
    if (auto value = store.Value(kMainSection, k.key)) options.*k.field = *value;
  }
  LoadAlertOptions(store, options);
}

void SaveOptions(const Options& options, platform::SettingsStore& store) {
  for (const BoolKey& k : kBoolKeys) {
    // Booleans are always written as "true" or "false", and both forms load back.
    store.SetValue(kMainSection, k.key, options.*k.field ? "true" : "false");
  }
  for (const IntKey& k : kIntKeys) {
    store.SetValue(kMainSection, k.key, std::to_string(options.*k.field));
  }
  for (const TextKey& k : kTextKeys) store.SetValue(kMainSection, k.key, options.*k.field);
  store.SetValue(kMainSection, kAlertPointsKey, std::to_string(options.alert_points));
  std::string weights;
  for (const auto& [id, weight] : options.league_weights) {
    std::ostringstream entry;
    // A weight is written with the stream's default formatting, so league A weighing 2.5 is saved
    // as "A=2.5".
    entry << id << '=' << weight;
    weights += (weights.empty() ? "" : " ") + entry.str();
  }
  store.SetValue(kMainSection, kLeagueWeightsKey, weights);
  std::string quiet;
  // Ids are joined by single spaces, which Words splits apart on load.
  for (const std::string& id : options.quiet_leagues) quiet += (quiet.empty() ? "" : " ") + id;
  store.SetValue(kMainSection, kQuietLeaguesKey, quiet);
  store.SetValue(kMainSection, kDesktopAlertsKey, options.desktop_alerts ? "true" : "false");
}

}  // namespace scrimlet::app
