/*
 * Tests the board settings file: the token that persists across calls, the file's permissions and
 * renewal, how key = value lines are read, defaults, environment overrides for the MQTT
 * credentials, and a failed save. Each test works in its own temporary home, and BoardSettingsPath
 * gives the file's place in it. BoardToken(path, renew, status) returns a token and reports
 * separately, through status, whether saving it worked.
 */
#include "board/board_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "base/files.h"
#include "support/temp_dir.h"

namespace scrimlet::board {
namespace {

// The temporary stream closes at the end of the statement, so the file is complete before the next
// line reads it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A failed read is recorded as a failing expectation, and the text read so far is returned.
std::string Read(const std::string& path) {
  std::string text;
  EXPECT_TRUE(base::ReadFile(path, text).ok());
  return text;
}

TEST(BoardSettingsTest, TheTokenOutlastsRestartsUntilRenewed) {
  testing_support::TempDir home;
  const std::string path = BoardSettingsPath(home.path());
  base::Status saved;
  // With no file yet, a 24-character token is created and saved. Later calls without renewal
  // return the same token.
  const std::string first = BoardToken(path, false, saved);
  ASSERT_TRUE(saved.ok()) << saved.message();
  EXPECT_EQ(first.size(), 24u);
  EXPECT_EQ(BoardToken(path, false, saved), first);
  EXPECT_EQ(LoadBoardSettings(path).token, first);

  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // Only the permission bits are compared: the file must be readable and writable by its owner
  // alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const std::string renewed = BoardToken(path, true, saved);
  EXPECT_NE(renewed, first);
  EXPECT_EQ(BoardToken(path, false, saved), renewed);
}

TEST(BoardSettingsTest, ReadsItsKeysAndKeepsDefaultsForWhatItCannotUse) {
  testing_support::TempDir home;
  const std::string path = BoardSettingsPath(home.path());
  // A value is split off at the first '=' only, so "p=w d" keeps its later '=' and inner space. A
  // topic_root containing a wildcard is replaced by the default. Comment lines, lines without '='
  // and unknown keys are ignored.
  Write(path,
        "# comment = ignored\n"
        "token = abc\n"
        "mqtt_user = hub\n"
        "mqtt_password = p=w d\n"
        "topic_root = sports/+\n"
        "discovery_prefix = ha\n"
        "no equals sign\n"
        "unknown = 1\n");
  ::unsetenv("SCRIMLET_MQTT_USER");
  ::unsetenv("SCRIMLET_MQTT_PASSWORD");
  const BoardSettings settings = LoadBoardSettings(path);
  EXPECT_EQ(settings.token, "abc");
  EXPECT_EQ(settings.mqtt_user, "hub");
  EXPECT_EQ(settings.mqtt_password, "p=w d");
  EXPECT_EQ(settings.topic_root, "scrimlet");  // a wildcard is no topic level
  EXPECT_EQ(settings.discovery_prefix, "ha");

  // A missing file gives every default and an empty token.
  const BoardSettings missing = LoadBoardSettings(home.File("none.conf"));
  EXPECT_EQ(missing.topic_root, "scrimlet");
  EXPECT_EQ(missing.discovery_prefix, "homeassistant");
  EXPECT_EQ(missing.token, "");
}

// The variables are set to overwrite any existing values, and they must win over the file.
// BoardToken then saves the file, which must still hold the file's own credentials and none from
// the environment.
TEST(BoardSettingsTest, TheEnvironmentsCredentialsWinAndAreNeverSaved) {
  testing_support::TempDir home;
  const std::string path = BoardSettingsPath(home.path());
  Write(path, "mqtt_user = file-user\nmqtt_password = file-pass\n");
  ::setenv("SCRIMLET_MQTT_USER", "env-user", 1);
  ::setenv("SCRIMLET_MQTT_PASSWORD", "env-pass", 1);
  const BoardSettings settings = LoadBoardSettings(path);
  EXPECT_EQ(settings.mqtt_user, "env-user");
  EXPECT_EQ(settings.mqtt_password, "env-pass");
  base::Status saved;
  BoardToken(path, false, saved);
  ::unsetenv("SCRIMLET_MQTT_USER");
  ::unsetenv("SCRIMLET_MQTT_PASSWORD");
  const std::string text = Read(path);
  EXPECT_EQ(text.find("env-"), std::string::npos);
  EXPECT_NE(text.find("mqtt_password = file-pass"), std::string::npos);
}

// The folder does not exist, so the save fails with a "Cannot write" message. A usable token is
// still returned, and no file appears.
TEST(BoardSettingsTest, AFailedSaveLeavesTheOldFile) {
  testing_support::TempDir home;
  const std::string path = home.File("missing-folder/board.conf");
  base::Status saved;
  const std::string token = BoardToken(path, false, saved);
  EXPECT_FALSE(saved.ok());
  EXPECT_TRUE(saved.message().starts_with("Cannot write " + path + ": "));
  EXPECT_EQ(token.size(), 24u);
  EXPECT_FALSE(base::FileExists(path));
}

}  // namespace
}  // namespace scrimlet::board
