// Keeping the NFL databases current from the update server: the control
// file that lists the published version of each of the eight database
// files, the choice of files to fetch, and fetching them so that nothing
// held is lost: every archive is downloaded and unpacked aside, the file it
// brings must load, and only when every file of a check has arrived whole
// are the data folder's files replaced, all of them as one set.

#ifndef SCRIMLET_NFLDATA_DATABASE_UPDATE_H_
#define SCRIMLET_NFLDATA_DATABASE_UPDATE_H_

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "nfldata/nfl_data.h"
#include "platform/http_client.h"
#include "platform/zip_reader.h"

namespace scrimlet::nfldata {

inline constexpr std::string_view kControlFile = "mast2025.txt";

// The eight files, in the order a check fetches them.
enum class DatabaseFile : int {
  kPlayers = 0,
  kTransactions,
  kInjuries,
  kPlayerUpdates,
  kTransactionUpdates,
  kInjuryUpdates,
  kSchedule,
  kScheduleUpdates,
};
inline constexpr int kDatabaseFileCount = 8;

// The file's name in the data folder ("play2005.nfl").
std::string_view DatabaseFileName(DatabaseFile file);

// Whether the file is the update file of a database.
bool IsUpdateFile(DatabaseFile file);

// What the update server publishes, as its control files said. A check
// reads a new control file over what earlier checks of the run read.
struct PublishedVersions {
  std::string base_url;  // "HTTP-URL": archives are base_url + "nfl/" + archive name
  std::array<int, kDatabaseFileCount> versions{};  // by DatabaseFile; 0: not published
};

// Reads control file text: "KEY,value" lines; empty lines and lines that
// begin with ";" are skipped; keys compare without case. "HTTP-URL" sets
// the base address, a database file name its version; "HOST", "DIR",
// "PATH" and unknown keys are ignored, and a file missing from the text
// keeps its version. Fails, changing nothing, when a version is not a
// whole number from 0 to 32767 or the base address is not an http or https
// address.
base::Status ReadControlText(std::string_view text, PublishedVersions& published);

// Whether text that came as the control file is one: not empty, and every
// line empty, a comment (";") or KEY,value with a key of letters, digits,
// '.', '-' and '_'. An error page or an empty reply is no control file,
// whatever its status said. The message says which line is wrong.
base::Status CheckControlText(std::string_view text);

// What one check does: how many files the control file shows as newer than
// the loaded ones, and the files to fetch, in order. A database newer than
// the loaded one brings its update file along whenever any version of that
// is published; an update file older (by date) than its database is
// fetched again even at the same version.
struct FetchPlan {
  int newer = 0;
  std::vector<DatabaseFile> files;
};
FetchPlan PlanDatabaseFetch(const NflData& loaded, const PublishedVersions& published);

// Whether `bytes` load as a file of the kind of `file` (an update file has
// its database's layout), with a version above 0; the message names the
// file.
base::Status CheckDatabaseBytes(DatabaseFile file, std::string_view bytes);

// A fetched database file that loads, not yet in the data folder.
struct StagedFile {
  DatabaseFile file = DatabaseFile::kPlayers;
  std::string bytes;
};

// Fetches the archive of `file` from the published base address into
// `work_folder`, unpacks the database file it must hold (found by its
// plain name, in any case; members with a folder part are never written)
// and checks that it loads as a file of its kind, of the version published.
// Leaves nothing in `work_folder` either way. On failure the message says
// why, for the status memo.
base::Status FetchDatabaseFile(platform::HttpClient& http, platform::ZipReader& zip,
                               const PublishedVersions& published, DatabaseFile file,
                               const std::string& work_folder, StagedFile& staged);

// Whether a fetched player or schedule database may replace the one held
// in `data_folder`: it must hold records, and at least half as many as the
// held one (a held file that is missing or does not load counts as none).
// Injury and transaction files, and every update file, may shrink. The
// message says why not, for the status memo.
base::Status CheckRecordCount(DatabaseFile file, std::string_view bytes,
                              const std::string& data_folder);

// The file in the data folder that names the files of an install under
// way, one per line.
inline constexpr std::string_view kInstallJournal = "install.set";

// Called before each step of an install that writes, renames or removes
// a file, with what it is about to do ("write play2005.nfl.new", "write
// install.set", "rename play2005.nfl.new", "remove install.set"). An error
// is taken as that step's failure. For tests that break an install at
// every step.
using InstallStepHook = std::function<base::Status(const std::string& step)>;

// Installs the staged files in `data_folder` as one set: after a crash at
// any step, the next FinishDatabaseInstall (which every load runs first)
// leaves either all the old files or all the new ones. Each new file is
// written whole beside its old one as "<name>.new", then the journal
// kInstallJournal names them, then each is renamed into place and its
// ".f~0" copy removed, then the journal goes. A failure before the journal
// is written removes the new files and leaves the old set; a failure after
// it leaves the journal, and the next FinishDatabaseInstall completes the
// install.
base::Status InstallDatabaseFiles(const std::vector<StagedFile>& files,
                                  const std::string& data_folder,
                                  const InstallStepHook& hook = nullptr);

// Completes an install that a crash interrupted after its journal was
// written, or removes the new files of one interrupted before. Does
// nothing when no install was under way. False when a file of a decided
// install could not be renamed into place: the journal stays for the
// next try.
bool FinishDatabaseInstall(const std::string& data_folder);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_DATABASE_UPDATE_H_
