// The program-update check: reads the version file from the update server
// and says whether a newer version exists. Nothing is downloaded or run.

#ifndef SCRIMLET_APP_PROGRAM_UPDATE_H_
#define SCRIMLET_APP_PROGRAM_UPDATE_H_

#include <string>

#include "base/server_addresses.h"
#include "platform/http_client.h"

namespace scrimlet::app {

struct ProgramUpdateCheck {
  bool reached = false;  // the version file was read
  bool newer = false;    // it names a newer version than ours
  std::string latest;    // the version it names
  std::string message;   // what to tell the user
};

// The "version=" value of a version file ("key=value" lines, "[section]"
// and ";" comment lines ignored); empty when there is none.
std::string VersionOfUpdateInfo(const std::string& text);

// Compares dotted versions number by number; -1, 0 or 1. Missing parts
// count as 0; non-numeric parts compare as 0.
int CompareVersions(const std::string& a, const std::string& b);

// What a fetch of the version file (`fetched`, `response`) says; appends
// one line to the log file ("WUPDATE.LOG" in the home folder).
ProgramUpdateCheck ReadProgramUpdate(const base::Status& fetched,
                                     const platform::HttpResponse& response,
                                     const std::string& current_version,
                                     const std::string& log_path, const std::string& stamp);

// Fetches the version file, then ReadProgramUpdate.
ProgramUpdateCheck CheckProgramUpdate(platform::HttpClient& http, const base::ServerConfig& servers,
                                      const std::string& current_version,
                                      const std::string& log_path, const std::string& stamp);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_PROGRAM_UPDATE_H_
