// The live statistics package: a zip archive downloaded every half
// minute during games. Opening it unpacks its files into the resource
// folder, merges the current week's statistics into the season, saves the
// season file and removes the archive.

#ifndef SCRIMLET_NFLDATA_STATS_PACKAGE_H_
#define SCRIMLET_NFLDATA_STATS_PACKAGE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/busy.h"
#include "base/status.h"
#include "nfldata/season_stats.h"
#include "nfldata/stats_file.h"
#include "platform/zip_reader.h"

namespace scrimlet::nfldata {

// The only members ever unpacked; every other member is ignored.
inline constexpr std::array<std::string_view, 11> kPackageMembers = {
    "orbinfo.rtf", "indstats.nfl", "play2005.nfl", "pla-2005.nfl", "tran2005.nfl", "tra-2005.nfl",
    "inj2005.nfl", "inj-2005.nfl", "sch2005.nfl",  "sch-2005.nfl", "whatsnew.rtf"};

// A shorter archive is left alone: the next download overwrites it.
inline constexpr int64_t kMinPackageBytes = 300;
// A real package is well under a megabyte; the files taken from one may
// come to this much in all, and the archive may hold this many members.
inline constexpr uint64_t kMaxPackageBytes = uint64_t{16} << 20;
inline constexpr size_t kMaxPackageEntries = 64;

// Opens the package at `archive_path`, all or nothing. Only the eleven
// members above are taken, and they are read into memory, not unpacked.
// The package is used only when its "indstats.nfl" may replace the
// selected week (CheckSingleWeek: intact, of that week, not holding less
// than the program has) and every database file it carries loads; then
// the documents and databases are written (each replacing its file in one
// step), the week merged, the season file saved and the archive deleted.
// Otherwise nothing in memory or on disk changes and the reason is
// returned:
// - missing or shorter than 300 bytes: the archive is left alone;
// - not a zip, cut short, damaged (`damaged`), more than kMaxPackageEntries
//   members or more than kMaxPackageBytes in the members taken, no or an
//   unusable statistics file, a database file that does not load: the
//   archive is deleted;
// - any other failure (a disk error): the archive stays.
// `damaged` (when given) tells whether the refusal was a damaged archive,
// which the user is to hear of.
base::Status OpenStatsPackage(SeasonStats& stats, const PackageContext& context,
                              platform::ZipReader& zip, base::BusyCounter& busy,
                              const std::string& archive_path, bool* damaged = nullptr);

// Loads the season file unless loaded, merges "indstats.nfl", saves the
// season file and deletes "indstats.nfl". Stops at the first failure; a
// damaged single-week file therefore changes neither the statistics in
// memory nor the season file.
base::Status LoadPackageStats(SeasonStats& stats, const PackageContext& context,
                              base::BusyCounter& busy);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_STATS_PACKAGE_H_
