#include "nfldata/stats_package.h"

#include <vector>

#include "base/files.h"

namespace scrimlet::nfldata {

base::Status LoadPackageStats(SeasonStats& stats, const PackageContext& context,
                              base::BusyCounter& busy) {
  base::BusySection section(busy);
  base::Status status = LoadStatsFile(stats, context, context.season, false, busy);
  if (!status.ok()) return status;
  status = LoadStatsFile(stats, context, context.season, true, busy);
  if (!status.ok()) return status;
  status = SaveStatsFile(stats, context, context.season, true, 0, busy);
  if (!status.ok()) return status;
  base::RemoveFile(base::JoinPath(context.resource_folder, kSingleWeekFileName));
  return base::Status::Ok();
}

base::Status OpenStatsPackage(SeasonStats& stats, const PackageContext& context,
                              platform::ZipReader& zip, platform::SoundPlayer& sound,
                              base::BusyCounter& busy, const std::string& archive_path) {
  if (base::FileSize(archive_path) < kMinPackageBytes) return base::Status::Ok();
  base::BusySection section(busy);

  std::vector<std::string> names;
  platform::ZipResult listed = zip.List(archive_path, names);
  if (listed.error == platform::ZipError::kNotZipOrIncomplete) {
    base::RemoveFile(archive_path);
    return base::Status::Ok();
  }
  if (!listed.ok()) return base::Status::Error(listed.message);

  const std::vector<std::string> members(kPackageMembers.begin(), kPackageMembers.end());
  platform::ZipResult extracted = zip.Extract(archive_path, context.resource_folder, members);
  if (extracted.error == platform::ZipError::kNotZipOrIncomplete) {
    // What could be unpacked is used; the beep tells the user the
    // package was damaged.
    sound.Beep();
  } else if (!extracted.ok()) {
    return base::Status::Error(extracted.message);
  }

  base::Status loaded = LoadPackageStats(stats, context, busy);
  if (!loaded.ok()) return loaded;
  base::RemoveFile(archive_path);
  return base::Status::Ok();
}

}  // namespace scrimlet::nfldata
