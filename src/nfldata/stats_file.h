// The season statistics file ("stats2025.nfl") and the single-week file
// ("indstats.nfl"): reading them into SeasonStats and writing them from
// it. The format is described in stats_file.md.

#ifndef SCRIMLET_NFLDATA_STATS_FILE_H_
#define SCRIMLET_NFLDATA_STATS_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "base/busy.h"
#include "base/seasons.h"
#include "base/status.h"
#include "nfldata/season_stats.h"

namespace scrimlet::nfldata {

// Where the statistics files live and which season and week the program
// is showing.
struct PackageContext {
  std::string resource_folder;
  int season = base::kCurrentSeason;  // the program's season: file headers
  int week = 1;                       // the selected week: the single-week file must match it
  int32_t today = 0;                  // day number from 1600-01-01, for file headers
};

inline constexpr std::string_view kSingleWeekFileName = "indstats.nfl";

// "stats" + season + ".nfl".
std::string SeasonFileName(int season);

// Files larger than this are refused: a real season file is a few
// megabytes.
inline constexpr int64_t kMaxStatsFileBytes = int64_t{64} << 20;
// Scoring plays beyond this count are not read; a season has a few
// thousand.
inline constexpr size_t kMaxScoringPlays = 100000;

// Tags of the statistics files.
inline constexpr int32_t kTagWeek = 1;
inline constexpr int32_t kTagLine = 2;  // opens a line: team number or player id
inline constexpr int32_t kTagLineTeam = 3;
inline constexpr int32_t kTagLineOpponent = 4;
inline constexpr int32_t kTagTeamLineId = 5;
inline constexpr int32_t kTagLineGameStatus = 6;
inline constexpr int32_t kTagLineReserved = 7;
inline constexpr int32_t kTagState = 10;  // opens a team state
inline constexpr int32_t kTagStateWeek = 11;
inline constexpr int32_t kTagStatePeriod = 12;
inline constexpr int32_t kTagStatePossession = 13;  // a byte field
inline constexpr int32_t kTagStateDown = 14;
inline constexpr int32_t kTagStateToGo = 15;
inline constexpr int32_t kTagStateYardLine = 16;
inline constexpr int32_t kTagStateFieldSide = 17;
inline constexpr int32_t kTagStateClock = 18;  // a string field
inline constexpr int32_t kTagStateReserved = 19;
inline constexpr int32_t kTagStatePeriodSeconds = 20;
inline constexpr int32_t kTagPlay = 21;  // opens a scoring play: the scoring team
inline constexpr int32_t kTagPlayWeek = 22;
inline constexpr int32_t kTagPlayType = 23;
inline constexpr int32_t kTagPlayLength = 24;
inline constexpr int32_t kTagPlayGameTime = 25;
inline constexpr int32_t kTagPlayScorer = 26;
inline constexpr int32_t kTagPlayScorerYards = 27;
inline constexpr int32_t kTagPlayReceiver = 28;
inline constexpr int32_t kTagPlayReceiverYards = 29;
inline constexpr int32_t kTagPlayConversion = 30;
inline constexpr int32_t kTagPlayConversionPlayer = 31;
inline constexpr int32_t kTagPlayConversionReceiver = 32;
inline constexpr int32_t kTagPlayScorer2 = 33;
inline constexpr int32_t kTagPlayReceiver2 = 34;
inline constexpr int32_t kTagPlayConversionPlayer2 = 35;
inline constexpr int32_t kTagPlayConversionReceiver2 = 36;
inline constexpr int32_t kTagSummary = 51;  // opens a game summary; tags 52-78 fill it
inline constexpr int32_t kTagWeekStatus = 90;
inline constexpr int32_t kTagFirstSlot = 101;       // slots 1-84: tag = 100 + slot
inline constexpr int32_t kTagFirstExtraSlot = 500;  // slots 200-234: tag = 300 + slot

// Reads a statistics file into `stats` and recomputes the derived slots.
//
// Season mode (`single_week` false) reads "stats<season>.nfl" unless that
// season is already loaded; it first clears every week and the scoring
// plays. When that file is missing but an older "stat<season>.nfl" is
// there, nothing is loaded and nothing is cleared. A file that cannot be
// read at all fails and changes nothing, so it is never overwritten by a
// near-empty season. A file cut short keeps what was read before the cut
// (the season counts as loaded), keeps a copy of the damaged file beside
// it as "<name>.damaged", and fails.
//
// Single-week mode reads "indstats.nfl" into the current week, replacing
// that week's lines, scoring plays and team states. A file for another
// week than `context.week` is ignored, but the team states are cleared.
// A damaged file (cut short, shorter than its header, unreadable, too
// large) fails and changes nothing at all.
//
// Both clear the team state table when they load.
base::Status LoadStatsFile(SeasonStats& stats, const PackageContext& context, int season,
                           bool single_week, base::BusyCounter& busy);

// Whether single-week file `data` may replace the selected week
// (`context.week`) of `stats`: intact, of that week, and holding no less of
// the week than `stats` do (lines, game states, and scoring plays unless
// the week's points went down with them, as after an overturned score).
// The message says why not. Changes nothing.
base::Status CheckSingleWeek(const SeasonStats& stats, const PackageContext& context,
                             std::string_view data);

// Replaces the selected week's lines, scoring plays and game states with
// those of single-week file `data` and recomputes its derived slots.
// REQUIRES: CheckSingleWeek(stats, context, data) is ok.
void MergeSingleWeek(SeasonStats& stats, const PackageContext& context, int season,
                     std::string_view data);

// Writes the season file (week 0) or the single-week file of `week`,
// replacing the previous file atomically: on failure the old file is
// whole. The season file is written only when `force` is set, `season` is
// not 0 and some week has lines; otherwise nothing is written and the
// result is success.
base::Status SaveStatsFile(const SeasonStats& stats, const PackageContext& context, int season,
                           bool force, int week, base::BusyCounter& busy);

// The bytes SaveStatsFile writes, with `context.season` and
// `context.today` in the header and `week` as above.
std::string EncodeStatsFile(const SeasonStats& stats, const PackageContext& context, int season,
                            int week);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_STATS_FILE_H_
