// The maker's update server of the demo: mirror list, database control
// file and archives, and the league host's voice clips.

#include <gtest/gtest.h>

#include <map>

#include "base/files.h"
#include "base/text.h"
#include "e2e/demo_server_fixture.h"
#include "nfldata/nfl_data.h"
#include "platform/libzip/libzip_reader.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "voice_clips.h"

namespace scrimlet::e2e {
namespace {

using UpdateServerTest = DemoServerTest;

// Only the first line of the mirror list is checked: it must equal the configured default package
// URL, and any further lines are not looked at.
TEST_F(UpdateServerTest, TheMirrorListNamesThePackageHere) {
  platform::HttpResponse reply = Get(base::MirrorListUrl(config_));
  ASSERT_EQ(reply.status_code, 200);
  const std::vector<std::string> lines = base::SplitLines(reply.body);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], config_.default_package_url);
}

// The database update as the program runs it: the control file, then
// each archive at HTTP-URL + "nfl/" + name, unpacked and loaded.
TEST_F(UpdateServerTest, TheArchivesOfTheControlFileUnpackIntoLoadableDatabases) {
  platform::HttpResponse control = Get(base::ControlFileUrl(config_));
  ASSERT_EQ(control.status_code, 200);
  std::string http_url;
  std::map<std::string, int> versions;
  // Each control line is "key,value". Blank lines and lines starting with ';' are skipped, and any
  // other line without a comma fails the test.
  for (const std::string& line : base::SplitLines(control.body)) {
    if (line.empty() || line[0] == ';') continue;
    const size_t comma = line.find(',');
    ASSERT_NE(comma, std::string::npos) << line;
    // Keys are compared upper-cased, so HTTP-URL matches in any case. Every other key is a
    // database file name, stored lower-cased with the integer after the comma as its version: a
    // line "PLAY2005.NFL,7" would store play2005.nfl with version 7.
    const std::string key = base::UpperCase(line.substr(0, comma));
    if (key == "HTTP-URL") {
      http_url = line.substr(comma + 1);
    } else {
      versions[base::LowerCase(key)] = *base::ParseInt(line.substr(comma + 1));
    }
  }
  // The archives are fetched relative to this URL, so it must point into the demo server's /files/
  // folder.
  EXPECT_EQ(http_url, Server().BaseUrl() + "/files/");
  ASSERT_EQ(versions.size(), 8u);

  testing_support::TempDir folder;
  platform::LibzipReader zip;
  // For each listed database, the archive is downloaded and must hold exactly one member named
  // like the database. That member is extracted into the folder and the archive is deleted, so
  // only the extracted files stay beside each other for the loaders.
  for (const auto& [name, version] : versions) {
    EXPECT_GT(version, 0) << name;
    const std::string archive = folder.File(base::DatabaseArchiveName(name));
    ASSERT_TRUE(client_.GetToFile(base::DatabaseArchiveUrl(http_url, name), archive).ok()) << name;
    std::vector<std::string> members;
    ASSERT_TRUE(zip.List(archive, members).ok()) << name;
    EXPECT_EQ(members, std::vector<std::string>{name});
    ASSERT_TRUE(zip.Extract(archive, folder.path(), {}).ok()) << name;
    base::RemoveFile(archive);
  }

  nfldata::NflData data;
  // An empty message list from each loader means every database and the schedule loaded without
  // complaint.
  EXPECT_TRUE(nfldata::LoadNflDatabases(folder.path(), data).empty());
  EXPECT_TRUE(nfldata::LoadSchedule(folder.path(), data).messages.empty());
  // The versions the loaders read from the files must match the control file, tying each archive
  // to the version it is listed with.
  EXPECT_EQ(data.player_versions.database.version, versions["play2005.nfl"]);
  EXPECT_EQ(data.player_versions.update.version, versions["pla-2005.nfl"]);
  EXPECT_EQ(data.schedule_versions.database.version, versions["sch2005.nfl"]);
  EXPECT_EQ(data.injury_versions.update.version, versions["inj-2005.nfl"]);
  // 272 is the smallest schedule size accepted here; more games also pass.
  EXPECT_GE(data.schedule.size(), 272u);
  EXPECT_FALSE(data.transactions.empty());
  EXPECT_EQ(data.players[1001].name, Server().world().players()[1001].name);
}

TEST_F(UpdateServerTest, PlayerIdsAreSpokenByName) {
  const nfldata::ProPlayer& player = Server().world().players()[1001];
  ASSERT_EQ(player.id, 1001);
  // Names are stored as "Last,First", and the spoken phrase puts them back in order as "First
  // Last".
  const std::string last = player.name.substr(0, player.name.find(','));
  const std::string first = player.name.substr(player.name.find(',') + 1);
  // PhraseOfWord uses this callback to turn a word holding player id 1001 into the player's name.
  auto names = [](int id) { return Server().world().SpokenName(id); };
  EXPECT_EQ(demo::PhraseOfWord("1001", names), first + " " + last);
  EXPECT_EQ(demo::PhraseOfWord("45", names), "45");  // numbers stay numbers

  // The clip for player 1001 in the tenor voice is named after the id.
  platform::HttpResponse clip = Get(base::ClipUrl(config_, "tenor", "1001.wav"));
  ASSERT_EQ(clip.status_code, 200);
  EXPECT_GE(clip.body.size(), 2000u);  // the program discards shorter bodies
  // A WAV body starts with the four bytes RIFF.
  EXPECT_EQ(clip.body.substr(0, 4), "RIFF");
}

}  // namespace
}  // namespace scrimlet::e2e
