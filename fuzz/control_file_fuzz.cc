// The control file of the database update: read over what earlier checks
// read, then the fetch plan and the archive addresses it gives. A control
// file that fails changes nothing; one that reads leaves an http or https
// base address (or none), versions in range, and with a single server
// every archive on that server.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "base/server_addresses.h"
#include "base/text.h"
#include "nfldata/database_update.h"
#include "nfldata/nfl_data.h"

namespace {

using namespace scrimlet;
using nfldata::DatabaseFile;

// Loaded versions: some files current, one missing, one never loaded.
const nfldata::NflData& Loaded() {
  static const auto nfl = [] {
    auto data = std::make_unique<nfldata::NflData>();
    data->player_versions = {{3, 154000}, {2, 153990}};
    data->transaction_versions = {{1, 154000}, {0, 0}};
    data->injury_versions = {{-1, 0}, {-1, 0}};
    data->schedule_versions = {{5, 154000}, {6, 154100}};
    return data;
  }();
  return *nfl;
}

bool IsWebAddress(const std::string& address) {
  const std::string lower = base::LowerCase(address);
  return base::StartsWith(lower, "http://") || base::StartsWith(lower, "https://");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nfldata::PublishedVersions published;
  published.base_url = "http://127.0.0.1:8642/files/";
  published.versions = {1, 2, 3, 4, 5, 6, 7, 8};
  const nfldata::PublishedVersions before = published;
  // What passes for a control file holds a line of its kind.
  if (nfldata::CheckControlText(text).ok() && base::Trim(text).empty()) abort();
  if (!nfldata::ReadControlText(text, published).ok()) {
    if (published.base_url != before.base_url || published.versions != before.versions) abort();
    return 0;
  }
  if (!IsWebAddress(published.base_url)) abort();
  for (int version : published.versions) {
    if (version < 0 || version > 32767) abort();
  }

  const nfldata::FetchPlan plan = nfldata::PlanDatabaseFetch(Loaded(), published);
  if (plan.files.size() > nfldata::kDatabaseFileCount) abort();
  const base::ServerConfig single = base::ServerConfig::ForServer("127.0.0.1:8642");
  const base::ServerConfig mirrors;
  for (DatabaseFile file : plan.files) {
    const std::string_view name = nfldata::DatabaseFileName(file);
    const std::string on_server =
        base::DatabaseArchiveUrl(base::DatabaseFilesBase(single, published.base_url), name);
    if (!base::StartsWith(on_server, "http://127.0.0.1:8642/files/nfl/")) abort();
    const std::string anywhere =
        base::DatabaseArchiveUrl(base::DatabaseFilesBase(mirrors, published.base_url), name);
    if (!IsWebAddress(anywhere)) abort();
  }
  return 0;
}
