/*
 * Checks how ServerConfig and the URL builders form each server address: league host URLs, paths
 * on the maker server and form-encoded query strings. It also checks single-server mode and
 * mirror-list handling. Mirror entries are accepted only as http or https addresses, and any other
 * entry gives way to the config's default package URL.
 */
#include "base/server_addresses.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace scrimlet::base {
namespace {

TEST(ServerAddressesTest, LeagueHostVariants) {
  ServerConfig config;
  config.league_host_domain = "host.example";
  config.dynamic_label = "dyn";
  EXPECT_EQ(BuildLeagueHostUrl(config, "football27", 2025, false, false),
            "http://football27.host.example/2025");
  EXPECT_EQ(BuildLeagueHostUrl(config, "football27", 2025, true, false),
            "http://www27.host.example/2025");
  EXPECT_EQ(BuildLeagueHostUrl(config, "football27", 2025, true, true),
            "http://www27.host.example/dyn2025");
  // A label with a dot is a whole host name.
  EXPECT_EQ(BuildLeagueHostUrl(config, "127.0.0.1:8642", 2025, false, false),
            "http://127.0.0.1:8642/2025");
  EXPECT_EQ(BuildLeagueHostUrl(config, "localhost:8642", 2025, false, false),
            "http://localhost:8642/2025");
}

TEST(ServerAddressesTest, MakerServerPaths) {
  // The trailing slash on the server address is not doubled in the paths built from it.
  ServerConfig config = ServerConfig::ForServer("http://127.0.0.1:9000/");
  EXPECT_EQ(MirrorListUrl(config), "http://127.0.0.1:9000/scrimlet/scrimlet.txt");
  // The week number is padded to two digits.
  EXPECT_EQ(PastWeekPackageUrl(config, 3), "http://127.0.0.1:9000/scrimlet/scrimlet03.zip");
  EXPECT_EQ(ControlFileUrl(config), "http://127.0.0.1:9000/files/nfl/mast2025.txt");
  // The extension of the database name is swapped for .f-0, and the file goes under an nfl folder.
  EXPECT_EQ(DatabaseArchiveUrl("http://h/files/", "play2005.nfl"),
            "http://h/files/nfl/play2005.f-0");
  EXPECT_EQ(config.default_package_url, "http://127.0.0.1:9000/scrimlet/scrimlet.zip");
  EXPECT_EQ(ClipUrl(config, "alto", "45-yards.wav"),
            "http://127.0.0.1:9000/sounds/alto/45-yards.wav");
}

TEST(ServerAddressesTest, QueriesCannotGainKeys) {
  // Week 0 leaves out the WEEK key.
  EXPECT_EQ(LeagueDownloadQuery("10001", "FRANCHISE0007", 0),
            "LEAGUE_ID=10001&DOWNLOAD_TYPE=FRANCHISE0007&VERSION=400");
  EXPECT_EQ(LeagueDownloadQuery("10001", "MATCHUPS", 12),
            "LEAGUE_ID=10001&DOWNLOAD_TYPE=MATCHUPS&VERSION=400&WEEK=12");
  // Values are form-encoded, so & and = in a league id stay part of the value and cannot start a
  // new key. An empty password still sends its key.
  EXPECT_EQ(LeagueLookupQuery("1&X=2", ""),
            "LEAGUE_ID=1%26X%3D2&LEAGUE_PASSWORD=&DOWNLOAD_TYPE=LEAGUE_INFO&VERSION=400");
  // The franchise number is padded to four digits, and the space in the password becomes +.
  EXPECT_EQ(ChatLoginUrl("http://h/2025", "10001", 3, "p&w d"),
            "http://h/2025/login?L=10001&FRANCHISE_ID=0003&PASSWORD=p%26w+d");
}

TEST(ServerAddressesTest, OneServerKeepsEveryAddressOnIt) {
  // ForServer marks the config single_server, and each address below then points at that server
  // whatever host its input names.
  const ServerConfig one = ServerConfig::ForServer("http://127.0.0.1:8650");
  EXPECT_TRUE(one.single_server);
  // Mirror list entries, lookup labels and control files name other hosts.
  EXPECT_EQ(MirrorOrDefault(one, "http://mirror.example/scrimlet.zip"),
            "http://127.0.0.1:8650/scrimlet/scrimlet.zip");
  EXPECT_EQ(BuildLeagueHostUrl(one, "football99", 2025, false, false),
            "http://127.0.0.1:8650/2025");
  EXPECT_EQ(BuildLeagueHostUrl(one, "evil.example:9", 2025, false, false),
            "http://127.0.0.1:8650/2025");
  EXPECT_EQ(DatabaseFilesBase(one, "http://files.example/db/"), "http://127.0.0.1:8650/files/");
}

TEST(ServerAddressesTest, MirrorsMustBeWebAddresses) {
  const ServerConfig config;
  const std::string fallback = config.default_package_url;
  const struct {
    const char* entry;
    std::string package;
  } kCases[] = {
      {"http://mirror.example/scrimlet.zip", "http://mirror.example/scrimlet.zip"},
      {"  HTTPS://mirror.example/s.zip \r", "HTTPS://mirror.example/s.zip"},
      {"file:///etc/passwd", fallback},
      {"ftp://mirror.example/s.zip", fallback},
      {"mirror.example/s.zip", fallback},
      {"", fallback},
  };
  // Surrounding spaces and a carriage return are trimmed, and the scheme matches in any case.
  // File, ftp, schemeless and empty entries all fall back.
  for (const auto& c : kCases) EXPECT_EQ(MirrorOrDefault(config, c.entry), c.package) << c.entry;
  // Outside single-server mode, the given database base passes through unchanged.
  EXPECT_EQ(DatabaseFilesBase(config, "http://files.example/db/"), "http://files.example/db/");
}

TEST(ServerAddressesTest, MirrorListFillsTheSlotsInOrder) {
  const ServerConfig config;
  const std::string fallback = config.default_package_url;
  const struct {
    const char* text;
    std::array<std::string, 3> slots;
  } kCases[] = {
      // A slot past the last line keeps what it held.
      {"http://a/1.zip\r\n", {"http://a/1.zip", "http://old/2.zip", fallback}},
      {"http://a/1.zip\nftp://b\nhttps://c/3.zip\nhttp://d/4.zip",
       {"http://a/1.zip", fallback, "https://c/3.zip"}},
      {"", {"http://old/1.zip", "http://old/2.zip", fallback}},
  };
  for (const auto& c : kCases) {
    std::array<std::string, 3> slots = {"http://old/1.zip", "http://old/2.zip", "gopher://x"};
    ReadMirrorList(config, c.text, slots);
    EXPECT_EQ(slots, c.slots) << c.text;
  }
  // With a single server the list names no server.
  const ServerConfig one = ServerConfig::ForServer("127.0.0.1:8650");
  std::array<std::string, 2> slots = {"http://old/1.zip", ""};
  ReadMirrorList(one, "http://a/1.zip\nhttp://b/2.zip", slots);
  // In single-server mode every slot, even an empty one, becomes the default package URL.
  EXPECT_EQ(slots[0], one.default_package_url);
  EXPECT_EQ(slots[1], one.default_package_url);
}

TEST(ServerAddressesTest, FormEncodeByteByByte) {
  // Encoding works byte by byte: only letters and digits pass and a space becomes +. Every other
  // byte, including - and _ and bytes above 0x7F, becomes %XX.
  EXPECT_EQ(FormEncode("ab !\xE9"), "ab+%21%E9");
  EXPECT_EQ(FormEncode("A-z_9"), "A%2Dz%5F9");
}

}  // namespace
}  // namespace scrimlet::base
