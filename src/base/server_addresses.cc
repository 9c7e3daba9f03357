/*
 * Builds every server address and query string from a ServerConfig. ForServer points all servers
 * at one host and sets single_server, which then makes mirror lists, database bases and league
 * host labels fall back to the config's defaults. The rest is string assembly: fixed paths
 * appended to update_server or clip_server, league host names built from a label, and query values
 * passed through FormEncode.
 */
#include "base/server_addresses.h"

#include <vector>

#include "base/text.h"

namespace scrimlet::base {

namespace {

std::string StripScheme(std::string_view server) {
  std::string s = Trim(server);
  if (StartsWith(s, "http://")) s.erase(0, 7);
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

ServerConfig ServerConfig::ForServer(std::string_view server) {
  const std::string host = StripScheme(server);
  const std::string base = "http://" + host;
  ServerConfig config;
  config.league_host_domain = host;
  config.default_server_label = host;
  config.clip_server = base;
  config.update_server = base;
  config.default_package_url = base + "/scrimlet/scrimlet.zip";
  config.smiley_address = base + "/smilies/";
  config.single_server = true;
  return config;
}

std::string MirrorOrDefault(const ServerConfig& config, std::string_view entry) {
  const std::string text = Trim(entry);
  const std::string lower = LowerCase(text);
  if (config.single_server || text.empty() ||
      !(StartsWith(lower, "http://") || StartsWith(lower, "https://"))) {
    return config.default_package_url;
  }
  return text;
}

void ReadMirrorList(const ServerConfig& config, std::string_view text,
                    std::span<std::string> slots) {
  // Lines beyond the slot count are ignored; slots without a line keep their earlier text, and
  // every slot then goes through MirrorOrDefault.
  const std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size() && i < slots.size(); ++i) slots[i] = lines[i];
  for (std::string& slot : slots) slot = MirrorOrDefault(config, slot);
}

std::string DatabaseFilesBase(const ServerConfig& config, std::string_view http_url) {
  // A single server serves databases under its own /files/ path, ignoring the caller's http_url.
  if (config.single_server) return config.update_server + "/files/";
  return std::string(http_url);
}

std::string MirrorListUrl(const ServerConfig& config) {
  return config.update_server + "/scrimlet/scrimlet.txt";
}

std::string PastWeekPackageUrl(const ServerConfig& config, int week) {
  return config.update_server + "/scrimlet/scrimlet" + TwoDigits(week) + ".zip";
}

std::string ControlFileUrl(const ServerConfig& config) {
  return config.update_server + "/files/nfl/mast2025.txt";
}

std::string ProgramUpdateInfoUrl(const ServerConfig& config) {
  return config.update_server + "/scrimlet/Scrimlet.INF";
}

// Cuts from the last dot on: "nfl2025.dat" gives "nfl2025.f-0"; a name without a dot just gains
// ".f-0".
std::string DatabaseArchiveName(std::string_view database_file) {
  std::string name(database_file);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".f-0";
}

std::string DatabaseArchiveUrl(std::string_view http_url, std::string_view database_file) {
  return std::string(http_url) + "nfl/" + DatabaseArchiveName(database_file);
}

std::string ClipUrl(const ServerConfig& config, std::string_view voice, std::string_view file) {
  return config.clip_server + "/sounds/" + std::string(voice) + "/" + std::string(file);
}

std::string BuildLeagueHostUrl(const ServerConfig& config, std::string_view server_label,
                               int season, bool main_site, bool dynamic) {
  const std::string year = std::to_string(season);
  std::string address;
  // A port makes a label a host name as surely as a dot does.
  if (config.single_server) server_label = config.default_server_label;
  if (Contains(server_label, ".") || Contains(server_label, ":")) {
    address = "http://" + std::string(server_label) + "/" + year;
  } else {
    address = "http://" + std::string(server_label) + "." + config.league_host_domain + "/" + year;
  }
  if (main_site) {
    if (size_t at = address.find("football"); at != std::string::npos) {
      address.replace(at, 8, "www");
    }
  }
  if (dynamic) {
    // dynamic_label goes right before the first occurrence of the year text, so "/2025" becomes
    // "/" + dynamic_label + "2025".
    if (size_t at = address.find(year); at != std::string::npos) {
      address.insert(at, config.dynamic_label);
    }
  }
  return address;
}

std::string LeagueDownloadQuery(std::string_view league_id, std::string_view type, int week) {
  std::string query =
      "LEAGUE_ID=" + FormEncode(league_id) + "&DOWNLOAD_TYPE=" + std::string(type) + "&VERSION=400";
  // Week 0 adds no WEEK parameter; the league id is form-encoded but the type is appended as
  // given.
  if (week != 0) query += "&WEEK=" + TwoDigits(week);
  return query;
}

std::string LeagueLookupQuery(std::string_view league_id, std::string_view password) {
  return "LEAGUE_ID=" + FormEncode(league_id) + "&LEAGUE_PASSWORD=" + FormEncode(password) +
         "&DOWNLOAD_TYPE=LEAGUE_INFO&VERSION=400";
}

std::string ChatDocumentUrl(std::string_view dynamic_base, std::string_view league_id) {
  return std::string(dynamic_base) + "/" + FormEncode(league_id) + "_chat.xml";
}

std::string ChatLoginUrl(std::string_view plain_base, std::string_view league_id, int franchise,
                         std::string_view password) {
  return std::string(plain_base) + "/login?L=" + FormEncode(league_id) +
         "&FRANCHISE_ID=" + ZeroPad(franchise, 4) + "&PASSWORD=" + FormEncode(password);
}

std::string ChatPostUrl(std::string_view main_base, std::string_view league_id,
                        std::string_view message) {
  return std::string(main_base) + "/chat_save?L=" + FormEncode(league_id) +
         "&MESSAGE=" + FormEncode(message);
}

// Space becomes "+", ASCII letters and digits stay, and every other byte becomes %XX in upper-case
// hex, one byte at a time: "a b&" gives "a+b%26".
std::string FormEncode(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b == ' ') {
      out += '+';
    } else if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

}  // namespace scrimlet::base
