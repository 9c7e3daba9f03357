// Reading the season schedule from its CSV form (data/schedule_2025.csv):
// a header line, then one game per line with the columns
// season,week,game_type,gameday,weekday,gametime,away_team,home_team,
// away_score,home_score. Kickoffs are US Eastern times.

#ifndef SCRIMLET_TOOLS_MAKE_DATABASES_SCHEDULE_CSV_H_
#define SCRIMLET_TOOLS_MAKE_DATABASES_SCHEDULE_CSV_H_

#include <string_view>
#include <vector>

#include "base/status.h"
#include "nfldata/schedule.h"

namespace scrimlet::maker {

// The team number of a schedule code: the team table's abbreviations
// (trimmed), display and alternate abbreviations, and "LV" for Las Vegas.
// 0 when unknown.
int TeamOfCode(std::string_view code);

// Parses the whole CSV into schedule records, one per line in file order:
// season, week, kickoff, teams, final scores (home and away values; 0
// while unknown), game type (text 1), an identifier like
// "2025-01-DAL-PHI", a short title (text 2) and the weekday (text 3);
// game numbers count from 1 and play-off games carry flag 1. Fails with
// the line number on the first malformed line, leaving `games` empty.
base::Status ParseScheduleCsv(std::string_view csv, std::vector<nfldata::ScheduleGame>& games);

}  // namespace scrimlet::maker

#endif  // SCRIMLET_TOOLS_MAKE_DATABASES_SCHEDULE_CSV_H_
