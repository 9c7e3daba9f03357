/*
 * Round-trip tests of the injury, transaction and depth chart database files through a temporary
 * folder. They also cover the rule that moves transaction dates to the start of their week, and
 * the loader's order of merging the update file before moving dates.
 */
#include <gtest/gtest.h>

#include "base/calendar.h"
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

TEST(InjuryFileTest, RoundTripsEveryFieldAndCutsText) {
  InjuryRecord r;
  r.player_id = 20000;
  r.value = -3;
  r.byte_value = 200;
  r.date = At(9, 12, 16);
  r.status = kDoubtful;
  r.text = "Hamstring and lower back tightness";
  TempFolder folder;
  // The second, default record checks that empty fields survive too; Header(1) gives the version
  // the loader reports back.
  folder.Put(kInjuryFile, EncodeInjuries(Header(1), {r, InjuryRecord()}));
  std::vector<InjuryRecord> loaded;
  DatabaseVersions versions;
  LoadInjuries(folder.path(), loaded, versions);
  ASSERT_EQ(loaded.size(), 2u);
  InjuryRecord expected = r;
  // Text longer than kInjuryTextCapacity comes back cut to that length, so the expected record is
  // cut the same way.
  expected.text.resize(kInjuryTextCapacity);
  EXPECT_EQ(loaded[0], expected);
  EXPECT_EQ(loaded[1], InjuryRecord());
  EXPECT_EQ(versions.database.version, 1);
}

TEST(TransactionFileTest, RoundTripsEveryField) {
  NflTransaction t;
  t.player_id = 12345;
  t.type = 10;
  t.date = At(8, 1, 9, 30);  // before week 1: stays where it is
  t.team = 32;
  t.byte_value = 4;
  TempFolder folder;
  folder.Put(kTransactionFile, EncodeTransactions(Header(1), {t}));
  std::vector<NflTransaction> loaded;
  DatabaseVersions versions;
  LoadTransactions(folder.path(), loaded, versions);
  EXPECT_EQ(loaded, std::vector<NflTransaction>{t});
}

TEST(DepthChartFileTest, RoundTripsEveryFieldAndCutsText) {
  DepthChartRecord r;
  r.value = 123456;
  r.byte_value = 18;
  r.text = "LILB-2";
  r.value2 = 3;
  // A negative value3 must survive the round trip.
  r.value3 = -2025;
  TempFolder folder;
  folder.Put(kDepthChartFile, EncodeDepthChart(Header(1), {r}));
  std::vector<DepthChartRecord> loaded;
  DatabaseVersion version;
  LoadDepthChart(folder.path(), loaded, version);
  ASSERT_EQ(loaded.size(), 1u);
  // "LILB-2" comes back as its first five characters only.
  r.text = "LILB-";
  EXPECT_EQ(loaded[0], r);
}

struct MoveCase {
  const char* name;
  base::DateTime date;
  base::DateTime moved;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class TransactionDateTest : public testing::TestWithParam<MoveCase> {};

TEST_P(TransactionDateTest, DatesMoveToTheStartOfTheirWeek) {
  std::vector<NflTransaction> list(1);
  list[0].date = GetParam().date;
  // A date inside weeks 1 to 21 moves back to the day its week opens: Thursday 10-02 and Monday
  // 10-06 at 23:59 both go to 09-30, and 01-22 goes to 01-20. Weeks 0 and 22 stay, and a 2024 date
  // moves within its own season.
  MoveTransactionsToWeekStart(list);
  EXPECT_EQ(list[0].date, GetParam().moved);
}

// Week 5 of 2025 runs from Tuesday 09-30 to Monday 10-06.
INSTANTIATE_TEST_SUITE_P(
    Table, TransactionDateTest,
    testing::Values(MoveCase{"thursday_of_week_5", At(10, 2, 15, 30), At(9, 30)},
                    MoveCase{"monday_night_of_week_5", At(10, 6, 23, 59), At(9, 30)},
                    MoveCase{"start_of_week_1", At(9, 2), At(9, 2)},
                    MoveCase{"week_0_stays", At(8, 26, 16), At(8, 26, 16)},
                    MoveCase{"week_21_moves", At(1, 22, 12), At(1, 20)},
                    MoveCase{"week_22_stays", At(2, 5, 12), At(2, 5, 12)},
                    MoveCase{"previous_season_week_3", base::EncodeDateTime(2024, 9, 20, 8, 0),
                             base::EncodeDate(2024, 9, 17)}),
    [](const auto& row) { return row.param.name; });

TEST(TransactionFileTest, LoaderMovesDatesAfterMerging) {
  NflTransaction t;
  t.player_id = 1001;
  t.type = kReleased;
  t.date = At(10, 2, 15, 30);
  TempFolder folder;
  folder.Put(kTransactionFile, EncodeTransactions(Header(1), {t}));
  // The update names the record as the file has it, not as it was moved.
  folder.Put(kTransactionUpdateFile, EncodeTransactions(Header(2), {t}));
  std::vector<NflTransaction> loaded;
  DatabaseVersions versions;
  LoadTransactions(folder.path(), loaded, versions);
  // An update naming the record as the file has it removes the record, so the list ends empty.
  // This works only because dates are moved after the merge.
  EXPECT_TRUE(loaded.empty());
  // An empty update with version 0 leaves the base record, whose Thursday date then moves to
  // 09-30.
  folder.Put(kTransactionUpdateFile, EncodeTransactions(Header(0), {}));
  LoadTransactions(folder.path(), loaded, versions);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].date, At(9, 30));
}

}  // namespace
}  // namespace scrimlet::nfldata
