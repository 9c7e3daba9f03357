/*
 * Turns the schedule CSV text into ScheduleGame records. ParseScheduleCsv checks the header,
 * splits each non-blank line on commas into ten fields, and validates the season, week, kickoff,
 * teams and scores before filling a record. TeamOfCode maps each team field to a team-table
 * number. The first malformed line stops the parse with an error that names its file line. Records
 * are built in a local vector, so the output is filled only on success.
 */
#include "make_databases/schedule_csv.h"

#include <string>

#include "base/date_time.h"
#include "base/text.h"
#include "nfldata/teams.h"

namespace scrimlet::maker {

namespace {

enum Column {
  kSeason,
  kWeek,
  kGameType,
  kGameDay,
  kWeekday,
  kGameTime,
  kAwayTeam,
  kHomeTeam,
  kAwayScore,
  kHomeScore,
  kColumns,
};

std::string TwoDigitWeek(int week) { return base::ZeroPad(week, 2); }

// An empty field is a game not yet played and gives 0. Any other value must fit the uint8_t field,
// so 0-255.
bool ReadScore(const std::string& text, uint8_t& score) {
  if (text.empty()) {
    score = 0;
    return true;
  }
  const auto value = base::ParseInt(text);
  if (!value || *value < 0 || *value > 255) return false;
  score = static_cast<uint8_t>(*value);
  return true;
}

}  // namespace

int TeamOfCode(std::string_view raw) {
  // Trimming and upper-casing let " phi" match. "LV" gives 13 before the table is searched. Table
  // entries are trimmed too, and when two teams share a code the lower team number wins.
  const std::string code = base::UpperCase(base::Trim(raw));
  if (code.empty()) return 0;
  if (code == "LV") return 13;
  for (int team = 1; team <= nfldata::kMaxTeams; ++team) {
    const nfldata::ProTeamEntry& entry = nfldata::ProTeam(team);
    if (base::Trim(entry.abbreviation) == code || base::Trim(entry.display_abbreviation) == code ||
        base::Trim(entry.alternate_abbreviation) == code) {
      return team;
    }
  }
  return 0;
}

base::Status ParseScheduleCsv(std::string_view csv, std::vector<nfldata::ScheduleGame>& games) {
  games.clear();
  const std::vector<std::string> lines = base::SplitLines(csv);
  if (lines.empty() || !base::StartsWith(lines[0], "season,")) {
    return base::Status::Error("schedule: the first line must be the column header");
  }
  std::vector<nfldata::ScheduleGame> parsed;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (base::Trim(lines[i]).empty()) continue;
    // Index 0 is the header, so i + 1 is the 1-based file line. Skipped blank lines still count.
    const std::string where = "schedule line " + std::to_string(i + 1) + ": ";
    // A plain split with no quoting: a comma inside a field changes the count and fails the check
    // below.
    const std::vector<std::string> f = base::Split(lines[i], ',');
    if (f.size() != kColumns) return base::Status::Error(where + "expected 10 columns");
    const auto season = base::ParseInt(f[kSeason]);
    const auto week = base::ParseInt(f[kWeek]);
    if (!season || *season < 1970 || *season > 2100 || !week || *week < 1 || *week > 30) {
      return base::Status::Error(where + "bad season or week");
    }
    base::DateTime kickoff = 0;
    if (!base::ParseIsoDateTime(f[kGameDay] + " " + f[kGameTime], kickoff)) {
      return base::Status::Error(where + "bad date or time");
    }
    const int away = TeamOfCode(f[kAwayTeam]);
    const int home = TeamOfCode(f[kHomeTeam]);
    if (away == 0 || home == 0 || away == home) {
      return base::Status::Error(where + "unknown team code");
    }
    nfldata::ScheduleGame game;
    if (!ReadScore(f[kAwayScore], game.away_value) || !ReadScore(f[kHomeScore], game.home_value)) {
      return base::Status::Error(where + "bad score");
    }
    game.season = static_cast<int16_t>(*season);
    game.week = static_cast<uint8_t>(*week);
    // Counts parsed games, not file lines: the third game gets 3 even after blank lines.
    game.game_number = static_cast<int32_t>(parsed.size() + 1);
    game.text1 = f[kGameType].substr(0, nfldata::kScheduleText1Capacity);
    // Built from the raw trimmed codes, so "LV" stays "LV" whatever the table holds. Season 2025,
    // week 1, DAL at PHI gives "2025-01-DAL-PHI".
    game.identifier = std::to_string(*season) + "-" + TwoDigitWeek(*week) + "-" +
                      base::Trim(f[kAwayTeam]) + "-" + base::Trim(f[kHomeTeam]);
    game.kickoff = kickoff;
    game.second_date_time = base::DateOf(kickoff);
    // Only the exact text "REG" gives 0. Every other game type, in any case, gives 1.
    game.flag = f[kGameType] == "REG" ? 0 : 1;
    game.home_team = static_cast<uint8_t>(home);
    game.away_team = static_cast<uint8_t>(away);
    game.text2 = (nfldata::ProTeam(away).nickname + " at " + nfldata::ProTeam(home).nickname)
                     .substr(0, nfldata::kScheduleText2Capacity);
    game.text3 = f[kWeekday].substr(0, nfldata::kScheduleText3Capacity);
    parsed.push_back(std::move(game));
  }
  games = std::move(parsed);
  return base::Status::Ok();
}

}  // namespace scrimlet::maker
