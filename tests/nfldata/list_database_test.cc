// The loading scheme shared by the transaction, injury, schedule and
// depth-chart databases: versions, ".f~0" copies, the update merge and
// damaged files.

#include <gtest/gtest.h>

#include <filesystem>

#include "nfl_test_util.h"
#include "nfldata/depth_chart.h"
#include "nfldata/injuries.h"
#include "nfldata/transactions.h"
#include "support/fakes.h"

namespace scrimlet::nfldata {
namespace {

using testing_util::At;
using testing_util::Header;
using testing_util::TempFolder;

// Dates before week 1 stay where they are, so records read back compare
// equal to what was written.
NflTransaction Tx(int player, uint8_t type, int team, uint8_t extra = 0) {
  NflTransaction t;
  t.player_id = static_cast<int16_t>(player);
  t.type = type;
  // At gives 2025 for months from April on, so this is midday on 20 August 2025.
  t.date = At(8, 20, 12);
  t.team = static_cast<uint8_t>(team);
  t.byte_value = extra;
  return t;
}

// Every file built here uses Header's defaults, season 2025 and date 155000, with only the version
// chosen.
std::string Transactions(int16_t version, const std::vector<NflTransaction>& records) {
  return EncodeTransactions(Header(version), records);
}

class ListLoadTest : public testing::Test {
 protected:
  // Also keeps the report in report_, so tests can check messages after discarding the return
  // value.
  LoadReport Load() {
    report_ = LoadTransactions(folder_.path(), list_, versions_);
    return report_;
  }

  TempFolder folder_;
  LoadReport report_;                                 // of the last Load()
  std::vector<NflTransaction> list_{Tx(9999, 1, 1)};  // stale contents must go
  // Filled by each Load(). Tests read both its database entry and its update entry.
  DatabaseVersions versions_;
};

TEST_F(ListLoadTest, MissingDatabaseIgnoresItsUpdateAndSaysNothing) {
  // Only the update file exists, with a version that would otherwise apply.
  folder_.Put(kTransactionUpdateFile, Transactions(5, {Tx(1001, kSigned, 3)}));
  const LoadReport report = Load();
  EXPECT_TRUE(report.database_missing);
  EXPECT_TRUE(list_.empty());
  EXPECT_EQ(versions_.database.version, 0);
  // The update reads as -1 here, while the missing database reads as 0.
  EXPECT_EQ(versions_.update.version, -1);
  EXPECT_TRUE(report_.messages.empty());
}

TEST_F(ListLoadTest, InvalidDatabaseIsReportedAndItsUpdateStillApplies) {
  // Version 0 makes the database invalid, so its record is dropped, while the version 2 update
  // still merges onto the empty list.
  folder_.Put(kTransactionFile, Transactions(0, {Tx(1001, kSigned, 3)}));
  folder_.Put(kTransactionUpdateFile, Transactions(2, {Tx(1002, kSigned, 4)}));
  Load();
  EXPECT_EQ(report_.messages, std::vector<std::string>{"Invalid Pro Transactions Database"});
  ASSERT_EQ(list_.size(), 1u);
  EXPECT_EQ(list_[0].player_id, 1002);
  EXPECT_EQ(versions_.database.version, 0);
  EXPECT_EQ(versions_.update.version, 2);
}

TEST_F(ListLoadTest, KeepsVersionsAndDatesOfBothFiles) {
  // The record lists are empty because only the headers' versions and dates matter here.
  folder_.Put(kTransactionFile, EncodeTransactions(Header(7, 155100), {}));
  folder_.Put(kTransactionUpdateFile, EncodeTransactions(Header(0x10003, 155200), {}));
  Load();
  EXPECT_EQ(versions_.database.version, 7);
  EXPECT_EQ(versions_.database.date, 155100);
  EXPECT_EQ(versions_.update.version, 3);  // the low 16 bits
  EXPECT_EQ(versions_.update.date, 155200);
}

TEST_F(ListLoadTest, UpdateNotNewerIsIgnoredButItsCopyIsDeleted) {
  folder_.Put(kTransactionFile, Transactions(3, {Tx(1001, kSigned, 3)}));
  // The versions are equal, and the update must be strictly newer than the database to apply.
  folder_.Put(kTransactionUpdateFile, Transactions(3, {Tx(1002, kSigned, 4)}));
  // A stray copy beside an existing update is removed, while the update file itself is kept.
  folder_.Put(BackupName(kTransactionUpdateFile), "old copy");
  Load();
  ASSERT_EQ(list_.size(), 1u);
  EXPECT_EQ(list_[0].player_id, 1001);
  EXPECT_FALSE(folder_.Has(BackupName(kTransactionUpdateFile)));
  EXPECT_TRUE(folder_.Has(kTransactionUpdateFile));
}

struct BackupCase {
  const char* name;
  // These flags say which of the four files the case writes before loading.
  bool database, database_copy, update, update_copy;
  std::vector<int> loaded;  // player ids, in list order
};

void PrintTo(const BackupCase& c, std::ostream* os) { *os << c.name; }

class BackupTest : public ListLoadTest, public testing::WithParamInterface<BackupCase> {};

// Files carry player 1001 (database), 2001 (its copy), 1002 (update) and
// 2002 (the update's copy).
TEST_P(BackupTest, RestoresMissingFilesFromCopiesAndDeletesCopies) {
  const BackupCase& c = GetParam();
  // Databases are version 1 and updates version 2, so any update present applies and its record
  // follows the database record.
  if (c.database) folder_.Put(kTransactionFile, Transactions(1, {Tx(1001, 1, 1)}));
  if (c.database_copy) folder_.Put(BackupName(kTransactionFile), Transactions(1, {Tx(2001, 1, 1)}));
  if (c.update) folder_.Put(kTransactionUpdateFile, Transactions(2, {Tx(1002, 1, 1)}));
  if (c.update_copy) {
    folder_.Put(BackupName(kTransactionUpdateFile), Transactions(2, {Tx(2002, 1, 1)}));
  }
  Load();
  std::vector<int> ids;
  for (const NflTransaction& t : list_) ids.push_back(t.player_id);
  // Where a file and its copy both exist, the file wins. A missing file is replaced by its copy.
  EXPECT_EQ(ids, c.loaded);
  // No copy is left behind after any load, whether it was used or not.
  EXPECT_FALSE(folder_.Has(BackupName(kTransactionFile)));
  EXPECT_FALSE(folder_.Has(BackupName(kTransactionUpdateFile)));
  EXPECT_TRUE(report_.messages.empty());
}

// With neither main file present, both copies are used. The last two rows mix one file with the
// other's copy.
INSTANTIATE_TEST_SUITE_P(
    Table, BackupTest,
    testing::Values(BackupCase{"files_win_over_copies", true, true, true, true, {1001, 1002}},
                    BackupCase{"copies_restored", false, true, false, true, {2001, 2002}},
                    BackupCase{"update_copy_restored", true, false, false, true, {1001, 2002}},
                    BackupCase{"database_copy_restored", false, true, true, false, {2001, 1002}}),
    [](const auto& row) { return row.param.name; });

struct MergeCase {
  const char* name;
  std::vector<NflTransaction> database;
  std::vector<NflTransaction> update;
  std::vector<NflTransaction> merged;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MergeTest : public ListLoadTest, public testing::WithParamInterface<MergeCase> {};

// The database is version 1 and the update version 2, so the update is always merged.
TEST_P(MergeTest, UpdateRecordsCancelEqualRecordsOrAreAppended) {
  const MergeCase& c = GetParam();
  folder_.Put(kTransactionFile, Transactions(1, c.database));
  folder_.Put(kTransactionUpdateFile, Transactions(2, c.update));
  Load();
  EXPECT_EQ(list_, c.merged);
}

// Built when the table is instantiated, before main: plain dates only.
NflTransaction Plain(int player, uint8_t type, int team, uint8_t extra = 0) {
  NflTransaction t;
  t.player_id = static_cast<int16_t>(player);
  t.type = type;
  t.date = 45889.5;  // 2025-08-20 12:00
  t.team = static_cast<uint8_t>(team);
  t.byte_value = extra;
  return t;
}
// kA to kD differ in player, type and team, so no two of them compare equal.
const NflTransaction kA = Plain(1001, kSigned, 3);
const NflTransaction kB = Plain(1002, kReleased, 0);
const NflTransaction kC = Plain(1003, kTraded, 5);
const NflTransaction kD = Plain(1004, kSigned, 7);

// Removal moves the last record into the freed slot: {A,B,C,D} minus B gives {A,D,C}. In
// sent_twice_comes_back the first A removes A and leaves {B}; the second A then finds no match and
// is appended. In every_equal_record_removed, C replaces the A at 0, giving {C,B,A}, and then the
// remaining A goes too.
INSTANTIATE_TEST_SUITE_P(
    Table, MergeTest,
    testing::Values(
        // The last record takes the removed one's place.
        MergeCase{"equal_record_removed", {kA, kB, kC, kD}, {kB}, {kA, kD, kC}},
        MergeCase{"new_record_appended", {kA}, {kB}, {kA, kB}},
        MergeCase{"sent_twice_comes_back", {kA, kB}, {kA, kA}, {kB, kA}},
        MergeCase{"every_equal_record_removed", {kA, kB, kA, kC}, {kA}, {kC, kB}},
        MergeCase{"every_field_compared",
                  {kA},
                  {Plain(1001, kSigned, 3, 1)},
                  {kA, Plain(1001, kSigned, 3, 1)}},
        MergeCase{"empty_database", {}, {kA, kB}, {kA, kB}}),
    [](const auto& row) { return row.param.name; });

// A file cut at any length: never more than the whole records before the
// cut (the last one possibly missing trailing fields), a message whenever
// the cut falls inside a field.
TEST_F(ListLoadTest, FileCutAnywhereKeepsTheRecordsBeforeTheCut) {
  // Three records, so the cuts fall in the header, inside each record and between records.
  const std::vector<NflTransaction> records = {Tx(1001, kSigned, 3), Tx(1002, kTraded, 4, 9),
                                               Tx(1003, kReleased, 0)};
  const std::string whole = Transactions(1, records);
  size_t errors = 0;
  // Tries every prefix length, from the empty file up to the whole file.
  for (size_t length = 0; length <= whole.size(); ++length) {
    SCOPED_TRACE(length);
    folder_.Put(kTransactionFile, whole.substr(0, length));
    const LoadReport report = Load();
    ASSERT_LE(list_.size(), records.size());
    // Writing i + 1 < size skips the last loaded record, which may lack trailing fields, and
    // avoids wrapping around when the list is empty.
    for (size_t i = 0; i + 1 < list_.size(); ++i) EXPECT_EQ(list_[i], records[i]);
    // A cut inside the header leaves the database with version 0.
    if (length < kHeaderSize) {
      EXPECT_EQ(versions_.database.version, 0);
    }
    // A read error and a message always come together, and neither appears without the other.
    EXPECT_EQ(report.database_read_error, !report_.messages.empty());
    if (report.database_read_error) {
      EXPECT_EQ(report_.messages,
                std::vector<std::string>{"Error Reading Pro Transactions Database."});
      ++errors;
    }
  }
  // The last pass used the whole file, so the final list must match exactly.
  EXPECT_EQ(list_, records);
  // More lengths fail than the header has bytes, so cuts within the records must be reported too,
  // not only cuts inside the header.
  EXPECT_GT(errors, kHeaderSize);
}

TEST_F(ListLoadTest, OversizedDatabaseIsRefusedAsDamaged) {
  folder_.Put(kTransactionFile, Transactions(1, {Tx(1001, kSigned, 3)}));
  // resize_file pads the valid file with zero bytes to one byte over the limit. The size alone
  // makes the load refuse it.
  std::filesystem::resize_file(folder_.File(kTransactionFile), kMaxDatabaseFileBytes + 1);
  const LoadReport report = Load();
  // Nothing from the file is kept, not even the valid record before the padding.
  EXPECT_TRUE(list_.empty());
  EXPECT_TRUE(report.database_read_error);
  EXPECT_EQ(versions_.database.version, 0);
  EXPECT_EQ(report_.messages, std::vector<std::string>{"Error Reading Pro Transactions Database."});
}

TEST(InjuryLoadTest, TextLengthPastTheEndKeepsEarlierRecords) {
  TempFolder folder;
  InjuryRecord first;
  first.player_id = 1001;
  first.status = kOut;
  first.text = "Knee";
  std::string bytes = EncodeInjuries(Header(1), {first});
  FieldWriter broken;
  broken.WriteIntField(kInjuryPlayerTag, 1002);
  broken.WriteStringField(kInjuryTextTag, "Ankle");
  std::string tail = broken.data();
  // A string field is tag 4, type 1, length 4 and text 5 bytes, so size - 6 is the length's most
  // significant byte, just before the text.
  tail[tail.size() - 6] = '\x7F';  // length 0x7F000005: far past the end
  // The broken record directly follows the valid first record.
  folder.Put(kInjuryFile, bytes + tail);
  std::vector<InjuryRecord> injuries;
  DatabaseVersions versions;
  const LoadReport report = LoadInjuries(folder.path(), injuries, versions);
  // Only the complete first record survives, and the partly read 1002 record is dropped, unlike
  // the partial record in the player database test.
  EXPECT_EQ(injuries, std::vector<InjuryRecord>{first});
  EXPECT_EQ(report.messages, std::vector<std::string>{"Error Reading Injury Database."});
}

TEST(DepthChartLoadTest, KeepsAtMost3000RecordsWithoutComplaint) {
  TempFolder folder;
  // This is one record more than the limit.
  std::vector<DepthChartRecord> records(3001);
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].value = static_cast<int32_t>(1000 + i);
    records[i].text = "QB";
  }
  folder.Put(kDepthChartFile, EncodeDepthChart(Header(1), records));
  std::vector<DepthChartRecord> loaded;
  // The depth chart takes a single DatabaseVersion rather than a database and update pair.
  DatabaseVersion version;
  const LoadReport report = LoadDepthChart(folder.path(), loaded, version);
  // The first 3000 records are kept in order, and the extra one is dropped without a message.
  ASSERT_EQ(loaded.size(), 3000u);
  EXPECT_EQ(loaded.back(), records[2999]);
  EXPECT_EQ(version.version, 1);
  EXPECT_TRUE(report.messages.empty());
}

}  // namespace
}  // namespace scrimlet::nfldata
