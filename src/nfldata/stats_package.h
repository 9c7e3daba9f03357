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
#include "platform/sound_player.h"
#include "platform/zip_reader.h"

namespace scrimlet::nfldata {

// The only members ever unpacked; every other member is ignored.
inline constexpr std::array<std::string_view, 11> kPackageMembers = {
    "orbinfo.rtf", "indstats.nfl", "play2005.nfl", "pla-2005.nfl", "tran2005.nfl", "tra-2005.nfl",
    "inj2005.nfl", "inj-2005.nfl", "sch2005.nfl",  "sch-2005.nfl", "whatsnew.rtf"};

// A shorter archive is left alone: the next download overwrites it.
inline constexpr int64_t kMinPackageBytes = 300;

// Opens the package at `archive_path`:
// - missing or shorter than 300 bytes: nothing happens;
// - not a zip, or cut short: the archive is deleted and nothing else
//   happens;
// - otherwise the eleven members are extracted into the resource folder
//   (a damaged member sounds a beep and the rest goes on), the statistics
//   are merged and saved (LoadPackageStats) and the archive is deleted.
// Any other failure is returned and leaves the archive in place; the
// season file on disk is then unchanged.
base::Status OpenStatsPackage(SeasonStats& stats, const PackageContext& context,
                              platform::ZipReader& zip, platform::SoundPlayer& sound,
                              base::BusyCounter& busy, const std::string& archive_path);

// Loads the season file unless loaded, merges "indstats.nfl", saves the
// season file and deletes "indstats.nfl". Stops at the first failure; a
// damaged single-week file therefore changes neither the statistics in
// memory nor the season file.
base::Status LoadPackageStats(SeasonStats& stats, const PackageContext& context,
                              base::BusyCounter& busy);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_STATS_PACKAGE_H_
