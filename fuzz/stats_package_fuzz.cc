// OpenStatsPackage on any archive bytes, or on a well-formed archive
// whose week file and extra member name come from the input. Nothing may
// be written outside the resource folder or under any name but the
// package's own.
//
// Byte 0: bit 0 picks the well-formed archive, bits 1 and 2 both set
// deflate its members, bits 3 and 4 both set give a season of 32 teams
// (otherwise the fixture's four: a package that is taken writes the
// season, and writing and recomputing 32 teams' lines of every week was
// most of such a run).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "base/busy.h"
#include "base/files.h"
#include "nfldata/stats_package.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/libzip/zip_writer.h"
#include "quick_zip.h"
#include "stats_fuzz_support.h"
#include "support/fakes.h"

using namespace scrimlet;
using namespace scrimlet::nfldata;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const StatsFuzzFolder setup;
  if (size == 0) return 0;
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  PackageContext context = setup.context;
  std::string archive;
  if ((data[0] & 1) == 0) {
    archive = input;
  } else {
    // "name\nweek file": an extra member under a name from the input.
    const size_t newline = input.find('\n');
    const std::string name = newline == std::string::npos ? "" : input.substr(0, newline);
    const std::string week = newline == std::string::npos ? input : input.substr(newline + 1);
    context.week = StatsFuzzFolder::HeaderWeek(week, context.week);
    std::vector<platform::ZipMember> members = {{"indstats.nfl", week},
                                                {"padding.bin", std::string(400, '\x5a')}};
    if (!name.empty()) members.push_back({name, "extra"});
    for (platform::ZipMember& member : members) member.stored = (data[0] & 6) != 6;
    if (!fuzz::QuickZip(members, archive)) return 0;
  }

  // Each run starts from an empty folder; the season is the fixture's,
  // already loaded, so the package's load of it is skipped.
  const std::string archive_path = base::JoinPath(setup.folder, "scrimlet.zip");
  fuzz::WriteScratchFile(archive_path, archive);

  SeasonStats stats = setup.LoadedSeason((data[0] & 0x18) == 0x18);
  platform::LibzipReader zip;
  base::BusyCounter busy;
  OpenStatsPackage(stats, context, zip, busy, archive_path);
  if (busy.count() != 0) abort();

  static const std::set<std::string, std::less<>> allowed = [] {
    std::set<std::string, std::less<>> names(kPackageMembers.begin(), kPackageMembers.end());
    names.insert({"scrimlet.zip", "stats2025.nfl"});
    return names;
  }();
  for (const auto& entry : std::filesystem::directory_iterator(setup.folder)) {
    if (!allowed.contains(entry.path().filename().string())) abort();
    std::filesystem::remove(entry.path());
  }
  return 0;
}
