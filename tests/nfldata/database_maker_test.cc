// The generated database set, loaded with the program's own loaders.

#include "make_databases/database_maker.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "base/files.h"
#include "make_databases/schedule_csv.h"
#include "nfl_test_util.h"
#include "nfldata/nfl_data.h"
#include "nfldata/player_database.h"
#include "nfldata/player_pool.h"
#include "support/fakes.h"

namespace scrimlet::nfldata {
namespace {

using testing_util::At;
using testing_util::TempFolder;

// Concatenates the nine database files in a fixed order so that two folders can be compared byte
// for byte; a file that cannot be read fails the test and adds nothing.
std::string FolderBytes(const std::string& folder) {
  std::string all;
  for (std::string_view name :
       {kPlayerFile, kPlayerUpdateFile, kTransactionFile, kTransactionUpdateFile, kInjuryFile,
        kInjuryUpdateFile, kScheduleFile, kScheduleUpdateFile, kDepthChartFile}) {
    std::string bytes;
    EXPECT_TRUE(base::ReadFile(base::JoinPath(folder, name), bytes).ok()) << name;
    all += bytes;
  }
  return all;
}

class DatabaseMakerTest : public testing::Test {
 protected:
  // Reads the schedule CSV and both name lists once for the whole suite into the static members,
  // and every test makes its own database set from them.
  static void SetUpTestSuite() {
    std::string csv;
    ASSERT_TRUE(base::ReadFile(maker::DefaultDataFolder() + "/schedule_2025.csv", csv).ok());
    ASSERT_TRUE(maker::ParseScheduleCsv(csv, schedule_).ok());
    ASSERT_TRUE(
        maker::ReadNameList(maker::DefaultDataFolder() + "/first_names.txt", names_.first).ok());
    ASSERT_TRUE(
        maker::ReadNameList(maker::DefaultDataFolder() + "/last_names.txt", names_.last).ok());
  }

  static std::vector<ScheduleGame> schedule_;
  static maker::NameLists names_;
};

std::vector<ScheduleGame> DatabaseMakerTest::schedule_;
maker::NameLists DatabaseMakerTest::names_;

// Writes the set made with seed 2025, reloads it with the program's loaders and expects no loader
// messages. Each player must read back with the name and jersey written, and updated players with
// the update's values.
TEST_F(DatabaseMakerTest, LoadersReadEverythingTheMakerWrote) {
  const maker::DatabaseSet set = maker::MakeDatabaseSet(schedule_, names_, 2025);
  TempFolder folder;
  ASSERT_TRUE(maker::WriteDatabaseSet(set, folder.path()).ok());
  auto data = std::make_unique<NflData>();
  EXPECT_TRUE(LoadNflDatabases(folder.path(), *data).empty());
  EXPECT_TRUE(LoadSchedule(folder.path(), *data).messages.empty());

  for (const ProPlayer& p : set.players) {
    if (p.id == set.player_updates.back().id) continue;  // corrected by the update
    EXPECT_EQ(data->players[p.id].name, p.name) << p.id;
    EXPECT_EQ(data->players[p.id].jersey, p.jersey) << p.id;
  }
  for (const ProPlayer& p : set.player_updates) {
    EXPECT_EQ(data->players[p.id].name, p.name) << p.id;
    EXPECT_EQ(data->players[p.id].jersey, p.jersey) << p.id;
  }
  // Update files add to the base records rather than replacing them, so each loaded count equals
  // the base count plus the update count.
  EXPECT_EQ(data->transactions.size(), set.transactions.size() + set.transaction_updates.size());
  EXPECT_EQ(data->injuries.size(), set.injuries.size() + set.injury_updates.size());
  EXPECT_EQ(data->depth_chart.size(), set.depth_chart.size());
  EXPECT_EQ(data->schedule.size(), 285u);
  EXPECT_EQ(data->player_versions.update.version, maker::kUpdateVersion);
}

// Making a set depends only on the seed: seed 11 twice gives identical bytes, while seed 12 gives
// different bytes.
TEST_F(DatabaseMakerTest, SameSeedSameBytes) {
  TempFolder a("a");
  TempFolder b("b");
  TempFolder other("other");
  const std::string folder_a = a.path() + "/made";  // the maker creates its folder
  ASSERT_TRUE(
      maker::WriteDatabaseSet(maker::MakeDatabaseSet(schedule_, names_, 11), folder_a).ok());
  ASSERT_TRUE(
      maker::WriteDatabaseSet(maker::MakeDatabaseSet(schedule_, names_, 11), b.path()).ok());
  ASSERT_TRUE(
      maker::WriteDatabaseSet(maker::MakeDatabaseSet(schedule_, names_, 12), other.path()).ok());
  // (Compared as booleans: the files are too large to print.)
  EXPECT_TRUE(FolderBytes(folder_a) == FolderBytes(b.path()));
  EXPECT_FALSE(FolderBytes(folder_a) == FolderBytes(other.path()));
}

// Loads players, transactions and injuries straight into NflData without going through files, then
// builds a pool under default PoolRules. For each sampled week it expects every team to field 40
// to 52 pool players, with injuries and rookies present.
TEST_F(DatabaseMakerTest, EveryTeamFieldsAPlausibleRosterAllSeason) {
  const maker::DatabaseSet set = maker::MakeDatabaseSet(schedule_, names_, 2025);
  auto data = std::make_unique<NflData>();
  for (const ProPlayer& p : set.players) data->players[p.id] = p;
  data->transactions = set.transactions;
  // Transactions are moved to their week starts before the pool is built from them.
  MoveTransactionsToWeekStart(data->transactions);
  data->injuries = set.injuries;
  const PoolRules all;
  BuildPlayerPool(*data, all, true);

  // Every player on a team was signed by a transaction.
  std::map<int, bool> signed_up;
  // Records every player that has a signing, to check that no player is placed on a team without
  // one.
  for (const NflTransaction& t : set.transactions) {
    if (t.type == kSigned) signed_up[t.player_id] = true;
  }
  for (const ProPlayer& p : set.players) {
    if (p.nfl_team != 0) {
      EXPECT_TRUE(signed_up[p.id]) << p.id;
    }
  }

  for (int week : {1, 8, 17}) {
    // Applies player status at a date stepped seven days per week from the first week's.
    ApplyPlayerStatus(*data, all, true, At(9, 7, 13) + 7 * (week - 1), 0);
    std::map<int, int> per_team;
    int hurt = 0;
    int rookies = 0;
    for (int id : data->player_pool) {
      const ProPlayer& p = data->players[id];
      // Ids below kFirstIndividualId are skipped so that only individual players count toward team
      // sizes and the injury and rookie tallies.
      if (id < kFirstIndividualId) continue;
      ++per_team[p.nfl_team];
      if (p.injury_status != kHealthy) ++hurt;
      if (p.rookie_season == 2025) ++rookies;
    }
    for (int team = 1; team <= kMaxTeams; ++team) {
      EXPECT_GE(per_team[team], 40) << "week " << week << " team " << team;
      EXPECT_LE(per_team[team], 52) << "week " << week << " team " << team;
    }
    EXPECT_GT(hurt, 20) << week;
    EXPECT_GT(rookies, 100);
    // Team defenses keep their team through their signing.
    EXPECT_EQ(data->players[518].nfl_team, 18);
  }
  // The made depth chart must fit within kMaxDepthChartRecords.
  EXPECT_LE(set.depth_chart.size(), kMaxDepthChartRecords);
}

}  // namespace
}  // namespace scrimlet::nfldata
