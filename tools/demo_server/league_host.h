// The league host's download service: one request (league, download type,
// week) answered with the lines of the demo league, or with a refusal
// whose first line begins "Invalid" or "Missing".

#ifndef SCRIMLET_TOOLS_DEMO_SERVER_LEAGUE_HOST_H_
#define SCRIMLET_TOOLS_DEMO_SERVER_LEAGUE_HOST_H_

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "demo_leagues.h"

namespace scrimlet::demo {

// The request's keys (LEAGUE_ID, DOWNLOAD_TYPE, WEEK, ...) and values,
// decoded. A key given twice counts with its first value.
using FormFields = std::multimap<std::string, std::string>;

// Decodes an application/x-www-form-urlencoded text ("a=1&b=x+y%21").
FormFields DecodeForm(const std::string& text);

// The week results the host has published for a franchise (number 1..N)
// of a league, appended to its FRANCHISEnnnn reply.
using PublishedResults =
    std::function<std::vector<std::string>(const DemoLeague& league, int franchise)>;

// The reply lines of a download request. `server` is the demo server as
// host:port, named by the lookup's SUBDOMAIN line.
std::vector<std::string> DownloadReply(const std::vector<DemoLeague>& leagues,
                                       const FormFields& fields, const std::string& server,
                                       const PublishedResults& published = nullptr);

// Lines joined with CR LF, each line ended.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace scrimlet::demo

#endif  // SCRIMLET_TOOLS_DEMO_SERVER_LEAGUE_HOST_H_
