/*
 * Tests loading the player database and its update into a PlayerTable indexed by player id, and
 * the combined LoadNflDatabases call. Players are encoded with EncodePlayerDatabase and written
 * into a per-test folder. The PlayerLoadTest fixture reads them back and keeps the last report and
 * versions. The cases cover the round trip of every tagged field, text capacities, whole-entry
 * replacement by a newer update, the version rule and copy deletion, and invalid, missing and
 * damaged files. They also cover ids outside the table and records cut short.
 */
#include "nfldata/player_database.h"

#include <gtest/gtest.h>

#include "nfl_test_util.h"
#include "nfldata/nfl_data.h"
#include "support/fakes.h"

namespace scrimlet::nfldata {
namespace {

using testing_util::At;
using testing_util::Header;
using testing_util::TempFolder;

// Sets all four position fields to one value, and the round trip expects that value in each.
ProPlayer Player(int id, const std::string& name, int position = kWideReceiver, int team = 3) {
  ProPlayer p;
  p.id = static_cast<int16_t>(id);
  p.name = name;
  p.position = static_cast<uint8_t>(position);
  p.database_position = p.position;
  p.lineup_position = p.position;
  p.scoring_position = p.position;
  p.nfl_team = static_cast<uint8_t>(team);
  return p;
}

// Every tagged field set to something other than zero.
ProPlayer FullPlayer() {
  ProPlayer p = Player(15000, "Smith,John", kTightEnd, 18);
  p.external_a = -2;
  p.external_bd = {27, 26, 25};
  for (size_t i = 0; i < p.external_ep.size(); ++i) {
    // Gives 100000, 200000 and so on, so every element is distinct and none is zero.
    p.external_ep[i] = 100000 * static_cast<int32_t>(i + 1);
  }
  p.identifier1 = "id-one";
  p.identifier2 = "id-two";
  p.second_position = kFullback;
  p.jersey = 87;
  p.last_season = 2025;
  p.number_q = 12;
  p.number_r = 13;
  // This is 1 May 2025 at 10:30, since At uses 2025 for months from April.
  p.date = At(5, 1, 10, 30);
  p.second_team = 4;
  p.rookie_season = 2019;
  p.number_q2 = 22;
  // The negative values here and in external_a and number_u check that signed fields keep their
  // sign.
  p.number_r2 = -23;
  p.flag = 1;
  p.number_s = 33;
  p.text_t = "T5";
  p.number_u = -16;
  p.number_v = 46;
  p.texts_wz = {"w", "x", "a longer text without any capacity at all, kept whole", "z"};
  p.rank = 34;
  p.real_a = 36.5;
  p.real_b = -37.25;
  return p;
}

class PlayerLoadTest : public testing::Test {
 protected:
  // Runs the loader on the fixture's folder and keeps the report in report_.
  LoadReport Load() {
    report_ = LoadPlayerDatabase(folder_.path(), players_, versions_);
    return report_;
  }
  void PutDatabase(int16_t version, const std::vector<ProPlayer>& players) {
    folder_.Put(kPlayerFile, EncodePlayerDatabase(Header(version), players));
  }
  // Both files use the same encoder, and only the file name and version make one the update.
  void PutUpdate(int16_t version, const std::vector<ProPlayer>& players) {
    folder_.Put(kPlayerUpdateFile, EncodePlayerDatabase(Header(version), players));
  }

  TempFolder folder_;
  LoadReport report_;  // of the last Load()
  PlayerTable players_;
  DatabaseVersions versions_;
};

TEST_F(PlayerLoadTest, RoundTripsEveryTaggedField) {
  PutDatabase(4, {FullPlayer()});
  EXPECT_TRUE(Load().ok());
  // The table is indexed by id, so the player is read from slot 15000.
  const ProPlayer& p = players_[15000];
  const ProPlayer expected = FullPlayer();
  EXPECT_EQ(p.id, expected.id);
  EXPECT_EQ(p.name, expected.name);
  EXPECT_EQ(p.external_a, expected.external_a);
  EXPECT_EQ(p.external_bd, expected.external_bd);
  EXPECT_EQ(p.external_ep, expected.external_ep);
  EXPECT_EQ(p.identifier1, expected.identifier1);
  EXPECT_EQ(p.identifier2, expected.identifier2);
  // All four position fields come back as the one position written.
  EXPECT_EQ(p.position, kTightEnd);
  EXPECT_EQ(p.database_position, kTightEnd);
  EXPECT_EQ(p.lineup_position, kTightEnd);
  EXPECT_EQ(p.scoring_position, kTightEnd);
  EXPECT_EQ(p.second_position, expected.second_position);
  EXPECT_EQ(p.jersey, expected.jersey);
  EXPECT_EQ(p.last_season, expected.last_season);
  EXPECT_EQ(p.number_q, expected.number_q);
  EXPECT_EQ(p.number_r, expected.number_r);
  EXPECT_EQ(p.date, expected.date);
  EXPECT_EQ(p.second_team, expected.second_team);
  EXPECT_EQ(p.rookie_season, expected.rookie_season);
  EXPECT_EQ(p.number_q2, expected.number_q2);
  EXPECT_EQ(p.number_r2, expected.number_r2);
  EXPECT_EQ(p.flag, expected.flag);
  EXPECT_EQ(p.number_s, expected.number_s);
  EXPECT_EQ(p.text_t, expected.text_t);
  EXPECT_EQ(p.number_u, expected.number_u);
  EXPECT_EQ(p.number_v, expected.number_v);
  EXPECT_EQ(p.texts_wz, expected.texts_wz);
  EXPECT_EQ(p.rank, expected.rank);
  EXPECT_EQ(p.real_a, expected.real_a);
  EXPECT_EQ(p.real_b, expected.real_b);
  EXPECT_EQ(p.nfl_team, expected.nfl_team);
  EXPECT_EQ(versions_.database.version, 4);
  // 155000 is the Header default date.
  EXPECT_EQ(versions_.database.date, 155000);
}

TEST_F(PlayerLoadTest, TextsAreCutToTheirCapacity) {
  ProPlayer p = Player(1001, "Featherstonehaugh-Worthington,Maximilian");
  p.identifier1 = std::string(40, '1');
  p.text_t = "ABCDEFG";
  PutDatabase(1, {p});
  Load();
  // The name is cut to 30 characters, ending right after the comma.
  EXPECT_EQ(players_[1001].name, "Featherstonehaugh-Worthington,");
  // identifier1 keeps 36 of its 40 characters, and text_t keeps 5 of its 7.
  EXPECT_EQ(players_[1001].identifier1, std::string(36, '1'));
  EXPECT_EQ(players_[1001].text_t, "ABCDE");
}

TEST_F(PlayerLoadTest, UpdateReplacesTheWholeEntry) {
  ProPlayer old = FullPlayer();
  PutDatabase(1, {old, Player(1002, "Jones,Al")});
  // The update has the same id and a newer version, so its record takes over the entry.
  PutUpdate(2, {Player(15000, "Smith,Johnny", kWideReceiver, 5)});
  Load();
  const ProPlayer& p = players_[15000];
  EXPECT_EQ(p.name, "Smith,Johnny");
  EXPECT_EQ(p.nfl_team, 5);
  EXPECT_EQ(p.jersey, 0);  // not in the update record
  // Every field is reset, not only those the update carries, so nothing from the old entry is
  // merged in.
  EXPECT_EQ(p.rookie_season, 0);
  EXPECT_TRUE(p.texts_wz[2].empty());
  // Players absent from the update keep their database entries.
  EXPECT_EQ(players_[1002].name, "Jones,Al");
  EXPECT_EQ(versions_.update.version, 2);
}

TEST_F(PlayerLoadTest, UpdateNotNewerIsNotAppliedAndItsCopyIsDeleted) {
  PutDatabase(3, {Player(1001, "Smith,John")});
  // Version 3 again is not newer, so the database name stays.
  PutUpdate(3, {Player(1001, "Smith,Jack")});
  folder_.Put(BackupName(kPlayerUpdateFile), "copy");
  folder_.Put(BackupName(kPlayerFile), "copy");
  Load();
  EXPECT_EQ(players_[1001].name, "Smith,John");
  // Both copies must be gone, the update's and the database's.
  EXPECT_FALSE(folder_.Has("pla-2005.f~0"));
  EXPECT_FALSE(folder_.Has("play2005.f~0"));
}

TEST_F(PlayerLoadTest, InvalidDatabaseIsReportedAndTheUpdateStillApplies) {
  // Version 0 marks the database invalid, so its players are not stored.
  PutDatabase(0, {Player(1001, "Smith,John")});
  PutUpdate(1, {Player(1002, "Jones,Al")});
  Load();
  EXPECT_EQ(report_.messages, std::vector<std::string>{"Invalid Player Database"});
  EXPECT_TRUE(players_[1001].name.empty());
  EXPECT_EQ(players_[1002].name, "Jones,Al");
}

TEST_F(PlayerLoadTest, MissingDatabaseLeavesTheTableClearedAndSaysNothing) {
  // The stale entry shows whether the table is cleared before loading.
  players_[1001].name = "Stale,Entry";
  PutUpdate(5, {Player(1002, "Jones,Al")});
  const LoadReport report = Load();
  EXPECT_TRUE(report.database_missing);
  EXPECT_EQ(versions_.database.version, 0);
  EXPECT_TRUE(players_[1001].name.empty());
  // Without a database, the update is not applied either.
  EXPECT_TRUE(players_[1002].name.empty());
  // After clearing, slot 0 holds the "(None)" placeholder.
  EXPECT_EQ(players_[0].name, "(None)");
  EXPECT_TRUE(report_.messages.empty());
}

TEST_F(PlayerLoadTest, IdsOutsideTheTableAreNotStored) {
  // Id 0 would replace the "(None)" placeholder; the table ends at 20000.
  PutDatabase(1, {Player(0, "Nobody,Here"), Player(20000, "Last,Id"), Player(20001, "Too,Far")});
  // The id field holds 32 bits; 40000 keeps its low 16 bits, a negative id.
  FieldWriter w;
  w.WriteIntField(kPlayerIdTag, 40000);
  w.WriteStringField(kPlayerNameTag, "Wide,Id");
  w.EndRecord();
  // ProPlayer ids are int16, so the 40000 record is written by hand after an empty encoded update.
  // Its low 16 bits give 40000 - 65536 = -25536.
  folder_.Put(kPlayerUpdateFile, EncodePlayerDatabase(Header(2), {}) + w.data());
  Load();
  EXPECT_EQ(players_[0].name, "(None)");
  EXPECT_EQ(players_[20000].name, "Last,Id");
  // Ids out of range are dropped without any message.
  EXPECT_TRUE(report_.messages.empty());
}

TEST_F(PlayerLoadTest, RecordCutShortKeepsWhatWasReadAndGoesOnWithTheUpdate) {
  const std::string whole =
      EncodePlayerDatabase(Header(1), {Player(1001, "Smith,John"), Player(1002, "Jones,Al", 2, 7)});
  // Cut inside the second record's name text.
  const size_t cut = whole.find("Jones") + 2;
  // The + 2 keeps "Jo" of the name, so the string field falls short of its stated length.
  folder_.Put(kPlayerFile, whole.substr(0, cut));
  PutUpdate(2, {Player(1003, "Brown,Ty")});
  const LoadReport report = Load();
  // The cut is reported, and loading still goes on to the update.
  EXPECT_TRUE(report.database_read_error);
  EXPECT_EQ(report_.messages, std::vector<std::string>{"Error Reading Player Database."});
  EXPECT_EQ(players_[1001].name, "Smith,John");
  // The broken record's fields read before the cut are stored.
  EXPECT_EQ(players_[1002].id, 1002);
  // The name was the field being cut, so it is empty rather than partly filled.
  EXPECT_TRUE(players_[1002].name.empty());
  EXPECT_EQ(players_[1003].name, "Brown,Ty");
}

TEST_F(PlayerLoadTest, EveryDamagedFileIsReported) {
  // These are 5 and 10 bytes, both shorter than a header.
  folder_.Put(kPlayerFile, "short");
  folder_.Put(kPlayerUpdateFile, "also short");
  Load();
  // There is one message per file, so the damaged update is reported even though the database is
  // unusable.
  EXPECT_EQ(report_.messages.size(), 2u);
  EXPECT_EQ(versions_.database.version, 0);
  // A damaged update reads as version 0, not the -1 of an update that is absent.
  EXPECT_EQ(versions_.update.version, 0);
}

TEST(LoadNflDatabasesTest, LoadsEveryDatabaseAndForgetsTheAppliedStatus) {
  TempFolder folder;
  folder.Put(kPlayerFile, EncodePlayerDatabase(Header(1), {Player(1001, "Smith,John")}));
  // Only player, type and team are set, and the other fields keep their defaults.
  NflTransaction t;
  t.player_id = 1001;
  t.type = kSigned;
  t.team = 5;
  folder.Put(kTransactionFile, EncodeTransactions(Header(1), {t}));
  InjuryRecord injury;
  injury.player_id = 1001;
  // The same injury is written twice, and both copies are kept.
  folder.Put(kInjuryFile, EncodeInjuries(Header(1), {injury, injury}));
  // Three default depth chart records, all of them kept.
  folder.Put(kDepthChartFile, EncodeDepthChart(Header(1), {DepthChartRecord(), {}, {}}));
  NflData data;
  // This status date is set beforehand, and loading must clear it.
  data.last_status_date = At(9, 10);
  const std::vector<std::string> messages = LoadNflDatabases(folder.path(), data);
  EXPECT_EQ(data.players[1001].name, "Smith,John");
  EXPECT_EQ(data.transactions.size(), 1u);
  EXPECT_EQ(data.injuries.size(), 2u);
  EXPECT_EQ(data.depth_chart.size(), 3u);
  EXPECT_EQ(data.player_versions.database.version, 1);
  // No transaction update file was written, so its version is -1.
  EXPECT_EQ(data.transaction_versions.update.version, -1);
  EXPECT_EQ(data.schedule_versions.database.version, -1);  // loaded on its own
  EXPECT_FALSE(data.last_status_date.has_value());
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace scrimlet::nfldata
