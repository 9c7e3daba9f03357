// Every address the program asks of its two servers: the league host
// service and the maker's update server. Host names are settings (section
// "Servers"); the defaults point at the demo server on this machine.

#ifndef SCRIMLET_BASE_SERVER_ADDRESSES_H_
#define SCRIMLET_BASE_SERVER_ADDRESSES_H_

#include <span>
#include <string>
#include <string_view>

namespace scrimlet::base {

inline constexpr const char* kDefaultServer = "http://127.0.0.1:8642";
inline constexpr const char* kServersSection = "Servers";
inline constexpr const char* kLeagueHostBrand = "Vorlane";

struct ServerConfig {
  // League host: a server label without a dot is a host under this domain.
  std::string league_host_domain = "127.0.0.1:8642";
  // The label used until a league lookup names the league's own server; a
  // label with a dot is a whole host name (and port).
  std::string default_server_label = "127.0.0.1:8642";
  // Put in front of the season folder for dynamic content (the chat).
  std::string dynamic_label = "dynamic";
  // Base address of the voice clips ("/sounds/..." follows).
  std::string clip_server = kDefaultServer;
  // Base address of the maker's update server ("/scrimlet/...",
  // "/files/nfl/..." follow).
  std::string update_server = kDefaultServer;
  // The live package when no mirror is known.
  std::string default_package_url = std::string(kDefaultServer) + "/scrimlet/scrimlet.zip";
  // Where the league host keeps its smiley pictures; ends in "/smilies/".
  std::string smiley_address = std::string(kDefaultServer) + "/smilies/";

  // Set by ForServer: every request goes to that one server, whatever a
  // mirror list, a league lookup, a league file, a control file or a
  // redirection names.
  bool single_server = false;

  // Points every address at one server, given as "http://host:port" or
  // "host:port".
  static ServerConfig ForServer(std::string_view server);
};

// Maker's update server.
std::string MirrorListUrl(const ServerConfig& config);
// A mirror list entry as a package address: the entry when it is an http
// or https address and the configuration allows mirrors, else the default
// package address.
std::string MirrorOrDefault(const ServerConfig& config, std::string_view entry);
// Reads a mirror list, one package address a line, into the package
// slots: line i replaces slot i (lines past the last slot are passed
// over, slots past the last line keep what they hold), and then every
// slot goes through MirrorOrDefault.
void ReadMirrorList(const ServerConfig& config, std::string_view text,
                    std::span<std::string> slots);
// The base address of the database archives: the control file's HTTP-URL,
// or with a single server that server's "/files/".
std::string DatabaseFilesBase(const ServerConfig& config, std::string_view http_url);
std::string PastWeekPackageUrl(const ServerConfig& config, int week);
std::string ControlFileUrl(const ServerConfig& config);
std::string ProgramUpdateInfoUrl(const ServerConfig& config);
// The archive of one database file: the control file's "HTTP-URL" value +
// "nfl/" + the file name with the extension ".f-0".
std::string DatabaseArchiveName(std::string_view database_file);
std::string DatabaseArchiveUrl(std::string_view http_url, std::string_view database_file);

// League host service.
std::string ClipUrl(const ServerConfig& config, std::string_view voice, std::string_view file);

// The league host's address for the season: "http://" + label + "/" +
// season when the label holds a dot or a port, else "http://" + label + "." +
// domain + "/" + season. With a single server its label replaces
// `server_label`. `main_site` turns the first "football" into
// "www"; `dynamic` puts the dynamic-content label in front of the first
// occurrence of the season's digits.
std::string BuildLeagueHostUrl(const ServerConfig& config, std::string_view server_label,
                               int season, bool main_site, bool dynamic);

// Query of a league data request; `week` 0 adds no week.
std::string LeagueDownloadQuery(std::string_view league_id, std::string_view type, int week);
// Query of the league lookup.
std::string LeagueLookupQuery(std::string_view league_id, std::string_view password);

// Chat: the document, the login and the post.
std::string ChatDocumentUrl(std::string_view dynamic_base, std::string_view league_id);
std::string ChatLoginUrl(std::string_view plain_base, std::string_view league_id, int franchise,
                         std::string_view password);
std::string ChatPostUrl(std::string_view main_base, std::string_view league_id,
                        std::string_view message);

// Form encoding, byte by byte: a blank becomes "+", digits and ASCII
// letters stay, every other byte becomes "%" and two upper-case hex digits.
std::string FormEncode(std::string_view text);

}  // namespace scrimlet::base

#endif  // SCRIMLET_BASE_SERVER_ADDRESSES_H_
