// The line below the pages: live scores are unofficial, and where the
// official ones will be.

#ifndef SCRIMLET_VIEWS_DISCLAIMER_H_
#define SCRIMLET_VIEWS_DISCLAIMER_H_

#include <string>
#include <string_view>

#include "base/server_addresses.h"

namespace scrimlet::views {

// The line, with a link to the league's home page on the league's server
// ("<server address>/<season>/home/<league ID>").
std::string DisclaimerHtml(const base::ServerConfig& servers, std::string_view server_label,
                           int season, std::string_view league_id);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_DISCLAIMER_H_
