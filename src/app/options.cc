#include "app/options.h"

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

}  // namespace

std::string Options::VoiceName() const {
  if (voice < 0 || voice >= static_cast<int>(kVoices.size())) return kVoices[0];
  return kVoices[static_cast<size_t>(voice)];
}

void LoadOptions(const platform::SettingsStore& store, Options& options) {
  for (const BoolKey& k : kBoolKeys) {
    if (auto value = store.Value(kMainSection, k.key)) {
      const std::string v = base::LowerCase(base::Trim(*value));
      if (v == "true" || v == "1") options.*k.field = true;
      if (v == "false" || v == "0") options.*k.field = false;
    }
  }
  for (const IntKey& k : kIntKeys) {
    if (auto value = store.Value(kMainSection, k.key)) {
      if (auto n = base::ParseInt(base::Trim(*value))) options.*k.field = *n;
    }
  }
  for (const TextKey& k : kTextKeys) {
    if (auto value = store.Value(kMainSection, k.key)) options.*k.field = *value;
  }
}

void SaveOptions(const Options& options, platform::SettingsStore& store) {
  for (const BoolKey& k : kBoolKeys) {
    store.SetValue(kMainSection, k.key, options.*k.field ? "true" : "false");
  }
  for (const IntKey& k : kIntKeys) {
    store.SetValue(kMainSection, k.key, std::to_string(options.*k.field));
  }
  for (const TextKey& k : kTextKeys) store.SetValue(kMainSection, k.key, options.*k.field);
}

}  // namespace scrimlet::app
