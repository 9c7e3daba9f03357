/*
 * Decides whether the update server names a newer program version. The fetch result goes through
 * ReadProgramUpdate, which extracts the version value, compares it part by part with the running
 * version and builds the user message. Every check, failed or not, appends one stamped line to the
 * log.
 */
#include "app/program_update.h"

#include <fstream>

#include "base/text.h"

namespace scrimlet::app {

std::string VersionOfUpdateInfo(const std::string& text) {
  std::string version;
  for (const std::string& raw : base::SplitLines(text)) {
    std::string line = base::Trim(raw);
    // Blank lines, ';' comments and '[section]' headers are skipped, so a version key counts in
    // whichever section it sits.
    if (line.empty() || line[0] == ';' || line[0] == '[') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (base::LowerCase(base::Trim(line.substr(0, eq))) == "version") {
      // A later version line overwrites an earlier one, so the last wins; the key matches
      // case-insensitively, so "Version = 2.1" gives "2.1".
      version = base::Trim(line.substr(eq + 1));
    }
  }
  return version;
}

int CompareVersions(const std::string& a, const std::string& b) {
  std::vector<std::string> pa = base::Split(a, '.');
  std::vector<std::string> pb = base::Split(b, '.');
  const size_t n = std::max(pa.size(), pb.size());
  for (size_t i = 0; i < n; ++i) {
    // Parts compare as numbers, not text: "2025.12.10" against "2025.12.9" gives 1, and "2025.12"
    // equals "2025.12.0".
    const int x = i < pa.size() ? base::ParseInt(pa[i]).value_or(0) : 0;
    const int y = i < pb.size() ? base::ParseInt(pb[i]).value_or(0) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

ProgramUpdateCheck CheckProgramUpdate(platform::HttpClient& http, const base::ServerConfig& servers,
                                      const std::string& current_version,
                                      const std::string& log_path, const std::string& stamp) {
  platform::HttpResponse response;
  const base::Status fetched = http.Get(base::ProgramUpdateInfoUrl(servers), response);
  return ReadProgramUpdate(fetched, response, current_version, log_path, stamp);
}

ProgramUpdateCheck ReadProgramUpdate(const base::Status& fetched,
                                     const platform::HttpResponse& response,
                                     const std::string& current_version,
                                     const std::string& log_path, const std::string& stamp) {
  ProgramUpdateCheck check;
  if (!fetched.ok()) {
    check.message = "Could not reach the update server: " + fetched.message();
  } else {
    check.latest = VersionOfUpdateInfo(response.body);
    if (check.latest.empty()) {
      check.message = "The update server sent no version information.";
    } else {
      // reached is set only once a version is found; a reply without one counts as not reached.
      check.reached = true;
      // Only a strictly greater version counts as newer; an equal or older one gets the "latest
      // version" message.
      check.newer = CompareVersions(check.latest, current_version) > 0;
      check.message = check.newer
                          ? "A newer version of Scrimlet is available: " + check.latest +
                                " (you have " + current_version + ")."
                          : "You have the latest version of Scrimlet (" + current_version + ").";
    }
  }
  std::ofstream log(log_path, std::ios::app);
  // A log that cannot be opened is skipped without changing the returned check.
  if (log) log << stamp << " " << check.message << "\n";
  return check;
}

}  // namespace scrimlet::app
