#include "views/disclaimer.h"

#include "base/html_text.h"

namespace scrimlet::views {

std::string DisclaimerHtml(const base::ServerConfig& servers, std::string_view server_label,
                           int season, std::string_view league_id) {
  // The server label comes from the league file: it must not be able to
  // end the attribute or the element it is written into.
  const std::string home_page =
      base::BuildLeagueHostUrl(servers, server_label, season, false, false) + "/home/" +
      std::string(league_id);
  return "Live Scoring is UNOFFICIAL.  Final official scores will be on your <a href=\"" +
         base::EscapeHtml(home_page) +
         "\">league web site</a> soon after the NFL games are complete...";
}

}  // namespace scrimlet::views
