/*
 * Tests the player pool code on an NflData kept on the heap. ApplyPlayerStatus replays the week's
 * transactions and injury reports onto each player. BuildPlayerPool picks the individual players
 * and team-level entries the PoolRules use and sets per-position flags. SortPlayerPool orders the
 * pool, and BuildNflTeamRosters lists one NFL team's pooled players. Tests create players with Add
 * and records with Tx and Hurt, and mostly resolve status as of Sunday 10-05 13:00 in week 5 of
 * 2025; a last test checks that PlayerTable tracks written ids for ForEachUsed and Clear.
 */
#include "nfldata/player_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "nfl_test_util.h"

namespace scrimlet::nfldata {
namespace {

using testing_util::At;

// Builds one transaction record. The team defaults to 0, and the id and team are narrowed to
// int16_t and uint8_t, so team 40 still fits even though no team has that number.
NflTransaction Tx(int player, uint8_t type, base::DateTime date, int team = 0) {
  NflTransaction t;
  t.player_id = static_cast<int16_t>(player);
  t.type = type;
  t.date = date;
  t.team = static_cast<uint8_t>(team);
  return t;
}

// Builds one injury report with its status code and free text.
InjuryRecord Hurt(int player, base::DateTime date, uint8_t status, const std::string& text) {
  InjuryRecord r;
  r.player_id = static_cast<int16_t>(player);
  r.date = date;
  r.status = status;
  r.text = text;
  return r;
}

class PoolTest : public testing::Test {
 protected:
  // Writes a player straight into the table with database_position equal to position, which gives
  // BuildPlayerPool a database position to reset to. The defaults make the player active in 2025
  // and a veteran since 2020.
  ProPlayer& Add(int id, const std::string& name, int position, int16_t last_season = 2025,
                 int16_t rookie_season = 2020) {
    ProPlayer& p = data_->players[id];
    p.id = static_cast<int16_t>(id);
    p.name = name;
    p.position = static_cast<uint8_t>(position);
    p.database_position = p.position;
    p.last_season = last_season;
    p.rookie_season = rookie_season;
    return p;
  }

  // NflData holds the whole player table: keep it off the stack.
  std::unique_ptr<NflData> data_ = std::make_unique<NflData>();
  // Default rules; each test turns on the positions and league players it needs.
  PoolRules rules_;
};

// Week 5 of 2025: Tuesday 09-30 to Monday 10-06. Status is applied as of
// Sunday 10-05 13:00.
// (Functions, not constants: the calendar's own constants may not be
// initialised yet when other files' constants are.)
base::DateTime Sunday() { return At(10, 5, 13); }

// One replay case: the week's records, and the team, injury status and text expected for player
// 1001 afterwards.
struct StatusCase {
  const char* name;
  std::vector<NflTransaction> transactions;
  std::vector<InjuryRecord> injuries;
  int team;
  int status;
  const char* text;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class ApplyStatusTest : public PoolTest, public testing::WithParamInterface<StatusCase> {};

// The player starts with team 9, status kOut and text "stale". Every case expects these replaced
// by what the records give, so nothing from the database survives the replay.
TEST_P(ApplyStatusTest, ReplaysTransactionsAndInjuriesOfTheWeek) {
  const StatusCase& c = GetParam();
  ProPlayer& p = Add(1001, "Smith,John", kWideReceiver);
  p.nfl_team = 9;  // the database's team does not count
  p.injury_status = kOut;
  p.injury_text = "stale";
  data_->transactions = c.transactions;
  data_->injuries = c.injuries;
  // The call is not forced and uses date Sunday() with 0 as the last argument; on fresh data this
  // first call still computes.
  ApplyPlayerStatus(*data_, rules_, false, Sunday(), 0);
  EXPECT_EQ(p.nfl_team, c.team);
  EXPECT_EQ(p.injury_status, c.status);
  EXPECT_EQ(p.injury_text, c.text);
}

// The base record of most cases: team 3 signs the player on 08-26, before week 5.
NflTransaction Signing() { return Tx(1001, kSigned, At(8, 26), 3); }

// Together the rows show the replay rules. A release or waiver leaves no team, while a claim,
// trade, assignment or signing moves the player. Records after week 5 are ignored, but a Monday
// 10-06 record after the Sunday still counts. A trade keeps injured reserve; a new signing or an
// activation clears it. Unknown type 5 is ignored, and signing to team 40 leaves team 0. Last
// week's reports are ignored, and reserve overrides any report and empties the text. Unknown
// injury code 9 gives status 0 but keeps its text, and the later of two reports wins.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplyStatusTest,
    testing::Values(
        StatusCase{"no_transactions_free_agent", {}, {}, 0, 0, ""},
        StatusCase{"signed", {Signing()}, {}, 3, 0, ""},
        StatusCase{
            "released_after_signing", {Signing(), Tx(1001, kReleased, At(9, 9))}, {}, 0, 0, ""},
        StatusCase{"waived_after_signing", {Signing(), Tx(1001, kWaived, At(9, 9))}, {}, 0, 0, ""},
        StatusCase{"claimed_after_release",
                   {Signing(), Tx(1001, kReleased, At(9, 9)), Tx(1001, kClaimed, At(9, 16), 4)},
                   {},
                   4,
                   0,
                   ""},
        StatusCase{
            "future_signing_ignored", {Signing(), Tx(1001, kSigned, At(10, 14), 5)}, {}, 3, 0, ""},
        StatusCase{"trade_keeps_reserve",
                   {Signing(), Tx(1001, kPlacedOnInjuredReserve, At(9, 23)),
                    Tx(1001, kTraded, At(9, 30), 6)},
                   {},
                   6,
                   kInjuredReserve,
                   ""},
        StatusCase{"assignment_changes_team",
                   {Signing(), Tx(1001, kAssigned, At(9, 30), 8)},
                   {},
                   8,
                   0,
                   ""},
        StatusCase{"signing_clears_reserve",
                   {Signing(), Tx(1001, kPlacedOnInjuredReserve, At(9, 23)),
                    Tx(1001, kSigned, At(9, 30), 6)},
                   {},
                   6,
                   0,
                   ""},
        StatusCase{"activated",
                   {Signing(), Tx(1001, kPlacedOnInjuredReserve, At(9, 9)),
                    Tx(1001, kActivatedFromInjuredReserve, At(9, 23))},
                   {},
                   3,
                   0,
                   ""},
        StatusCase{"reserve_of_last_season_ignored",
                   {Tx(1001, kPlacedOnInjuredReserve, base::EncodeDate(2025, 3, 1)), Signing()},
                   {},
                   3,
                   0,
                   ""},
        StatusCase{"reserve_later_in_the_week",
                   {Signing(), Tx(1001, kPlacedOnInjuredReserve, At(10, 6, 10))},
                   {},
                   3,
                   kInjuredReserve,
                   ""},
        StatusCase{"reserve_next_week_ignored",
                   {Signing(), Tx(1001, kPlacedOnInjuredReserve, At(10, 7))},
                   {},
                   3,
                   0,
                   ""},
        StatusCase{"other_types_ignored", {Signing(), Tx(1001, 5, At(9, 9), 7)}, {}, 3, 0, ""},
        StatusCase{"unknown_team_is_none", {Tx(1001, kSigned, At(8, 26), 40)}, {}, 0, 0, ""},
        StatusCase{"injury_of_the_week",
                   {Signing()},
                   {Hurt(1001, At(10, 3, 16), kQuestionable, "Knee")},
                   3,
                   kQuestionable,
                   "Knee"},
        StatusCase{"injury_after_the_date_same_week",
                   {Signing()},
                   {Hurt(1001, At(10, 6, 8), kOut, "Ankle")},
                   3,
                   kOut,
                   "Ankle"},
        StatusCase{"injury_of_last_week_ignored",
                   {Signing()},
                   {Hurt(1001, At(9, 26), kOut, "Ankle")},
                   3,
                   0,
                   ""},
        StatusCase{"reserve_beats_injuries",
                   {Signing(), Tx(1001, kPlacedOnInjuredReserve, At(9, 23))},
                   {Hurt(1001, At(10, 3), kQuestionable, "Knee")},
                   3,
                   kInjuredReserve,
                   ""},
        StatusCase{"unknown_injury_code_is_none",
                   {Signing()},
                   {Hurt(1001, At(10, 3), 9, "Hamstring")},
                   3,
                   0,
                   "Hamstring"},
        StatusCase{
            "last_injury_of_the_week_wins",
            {Signing()},
            {Hurt(1001, At(10, 1), kDoubtful, "Hip"), Hurt(1001, At(10, 3), kProbable, "Hip")},
            3,
            kProbable,
            "Hip"}),
    [](const auto& row) { return row.param.name; });

// The first call passes date 0 with now set to Sunday(), and this is treated as the same date as
// Sunday(). A later unforced call for Sunday() keeps the cached team 3 even though a trade was
// added, and forcing applies the trade. Sunday() + 1 is one day later and still in week 5; it
// counts as a new date, so the status is recomputed without the popped trade.
TEST_F(PoolTest, StatusIsRecomputedOnlyForANewDateOrWhenForced) {
  Add(1001, "Smith,John", kWideReceiver);
  data_->transactions = {Signing()};
  ApplyPlayerStatus(*data_, rules_, false, 0, Sunday());  // date 0: now
  EXPECT_EQ(data_->players[1001].nfl_team, 3);
  data_->transactions.push_back(Tx(1001, kTraded, At(9, 30), 6));
  ApplyPlayerStatus(*data_, rules_, false, Sunday(), 0);
  EXPECT_EQ(data_->players[1001].nfl_team, 3);
  ApplyPlayerStatus(*data_, rules_, true, Sunday(), 0);
  EXPECT_EQ(data_->players[1001].nfl_team, 6);
  data_->transactions.pop_back();
  ApplyPlayerStatus(*data_, rules_, false, Sunday() + 1, 0);
  EXPECT_EQ(data_->players[1001].nfl_team, 3);
}

// 151 is below 250 and keeps its database team 1. 501 and 502 are replayed like players: 501 has
// no transaction and ends with team 0, and 502 takes team 2 from its signing.
TEST_F(PoolTest, EntriesBelow250KeepTheirDatabaseTeam) {
  Add(151, "Bills Wide Receiver", kWideReceiver).nfl_team = 1;
  Add(501, "Bills Team Defense", kTeamDefense).nfl_team = 1;
  Add(502, "Colts Team Defense", kTeamDefense).nfl_team = 2;
  data_->transactions = {Tx(502, kSigned, At(8, 26), 2)};
  ApplyPlayerStatus(*data_, rules_, true, Sunday(), 0);
  EXPECT_EQ(data_->players[151].nfl_team, 1);
  EXPECT_EQ(data_->players[501].nfl_team, 0);
  EXPECT_EQ(data_->players[502].nfl_team, 2);
}

// Ids 0, -5 and 20001 all have records, but entry 0 must keep its default name "(None)", team 0
// and status 0.
TEST_F(PoolTest, RecordsOfUnknownPlayersTouchNothing) {
  for (int id : {0, -5, 20001}) {
    data_->transactions.push_back(Tx(id, kSigned, At(8, 26), 3));
    data_->injuries.push_back(Hurt(id, At(10, 3), kOut, "Knee"));
  }
  ApplyPlayerStatus(*data_, rules_, true, Sunday(), 0);
  EXPECT_EQ(data_->players[0].name, "(None)");
  EXPECT_EQ(data_->players[0].nfl_team, 0);
  EXPECT_EQ(data_->players[0].injury_status, 0);
}

// 1001 is an NFL player that is listed again as a league player. It becomes league_defined and
// takes the TE-to-WR lineup alias, but its team still comes from the signing, not the league's 9.
// Applying twice must still list 850 and 1001 once each.
TEST_F(PoolTest, LeagueDefinedPlayersAreAppliedAndPooledOnce) {
  Add(1001, "Smith,John", kTightEnd);
  rules_.positions[kTightEnd] = PositionRule{true, false, kWideReceiver};
  rules_.league_players = {{850, "Guest,Star", 5, kQuarterback}, {1001, "ignored", 9, kTightEnd}};
  data_->transactions = {Signing()};
  ApplyPlayerStatus(*data_, rules_, true, Sunday(), 0);
  ApplyPlayerStatus(*data_, rules_, true, Sunday(), 0);
  const ProPlayer& te = data_->players[1001];
  EXPECT_TRUE(te.league_defined);
  EXPECT_EQ(te.position, kTightEnd);
  EXPECT_EQ(te.scoring_position, kTightEnd);
  EXPECT_EQ(te.lineup_position, kWideReceiver);
  EXPECT_EQ(te.nfl_team, 3);  // an NFL player's team comes from the transactions
  EXPECT_EQ(data_->players[850].nfl_team, 5);
  EXPECT_EQ(data_->player_pool, (std::vector<int>{850, 1001}));
}

// Nine players that cover the pool's filters: last seasons 2025, 2024, 2023, 9999 and 0, a 2026
// rookie, an empty name, a punter the rules never use, and a tight end aliased to receivers.
class BuildPoolTest : public PoolTest {
 protected:
  void SetUp() override {
    Add(1001, "Active,Al", kWideReceiver);
    Add(1002, "Lastyear,Bo", kWideReceiver, 2024);
    Add(1003, "Retired,Cy", kWideReceiver, 2023);
    Add(1004, "Excluded,Di", kWideReceiver, 9999);
    Add(1005, "Unknown,Ed", kWideReceiver, 0);
    Add(1006, "Future,Fa", kWideReceiver, 2026, 2026);
    Add(1007, "", kWideReceiver);
    Add(1008, "Punter,Gus", kPunter);
    Add(1009, "Tight,Hal", kTightEnd);
    rules_.positions[kWideReceiver].limited = true;
    rules_.positions[kTightEnd] = PositionRule{true, false, kWideReceiver};  // "WR+TE"
    rules_.positions[kTeamDefense].limited = true;
    rules_.positions[kQuarterback].team_position = true;  // "TMQB"
  }

  // Pool ids of individual players, which this fixture keeps at 1000 and above.
  std::vector<int> Individuals() const {
    std::vector<int> ids;
    for (int id : data_->player_pool) {
      if (id >= 1000) ids.push_back(id);
    }
    return ids;
  }
  // Team-level entries come in blocks of 50 whose entries start at base+1. The first id of each
  // block below 800 marks one group, which is returned as its base.
  std::vector<int> TeamBases() const {
    std::vector<int> bases;
    for (int id : data_->player_pool) {
      if (id < 800 && id % 50 == 1) bases.push_back(id - 1);
    }
    return bases;
  }
};

// The pool keeps last seasons 2025, 2024 and 0 and the aliased tight end. It drops 2023, 9999, the
// 2026 rookie, the empty name and the unused punter. Groups 500 and 650 add 32 entries each, so
// the pool holds 2 * 32 + 4 = 68 ids.
TEST_F(BuildPoolTest, TakesThePlayersAndTeamEntriesTheLeagueUses) {
  BuildPlayerPool(*data_, rules_, false);
  EXPECT_EQ(Individuals(), (std::vector<int>{1001, 1002, 1005, 1009}));
  EXPECT_EQ(TeamBases(), (std::vector<int>{500, 650}));
  EXPECT_EQ(data_->player_pool.size(), 2u * 32 + 4);
}

// With every position, the punter joins the pool, and all eleven groups appear in the pool in the
// order listed.
TEST_F(BuildPoolTest, AllPositionsTakesEveryGroupAndPosition) {
  BuildPlayerPool(*data_, rules_, true);
  EXPECT_EQ(Individuals(), (std::vector<int>{1001, 1002, 1005, 1008, 1009}));
  EXPECT_EQ(TeamBases(), (std::vector<int>{450, 500, 550, 600, 650, 700, 750, 400, 250, 300, 350}));
}

// WR and QB are starter positions, TE is used only through its alias, and the punter is neither.
// Default rules with every position turned on leave no lineup limits at all.
TEST_F(BuildPoolTest, SetsThePositionFlags) {
  BuildPlayerPool(*data_, rules_, false);
  const auto& f = data_->position_flags;
  EXPECT_TRUE(f[kWideReceiver].used_by_league && f[kWideReceiver].starter_position);
  EXPECT_TRUE(f[kTightEnd].used_by_league);
  EXPECT_FALSE(f[kTightEnd].starter_position);  // limited through its group
  EXPECT_TRUE(f[kQuarterback].used_by_league && f[kQuarterback].starter_position);
  EXPECT_FALSE(f[kPunter].used_by_league || f[kPunter].starter_position);
  EXPECT_FALSE(data_->no_lineup_limits);
  BuildPlayerPool(*data_, PoolRules(), true);
  EXPECT_TRUE(data_->no_lineup_limits);
}

// 1001 carries a punter position and the league flag from earlier use. The build restores its
// database position and clears the flag, so it is pooled as a receiver.
TEST_F(BuildPoolTest, ResetsPositionsAndAppliesLineupAliases) {
  ProPlayer& moved = data_->players[1001];
  moved.position = kPunter;  // left over from another league
  moved.league_defined = true;
  Add(401, "Bills Tight End", kTightEnd);
  BuildPlayerPool(*data_, rules_, false);
  // The pool goes by the database's position, not the one left over.
  EXPECT_EQ(Individuals(), (std::vector<int>{1001, 1002, 1005, 1009}));
  EXPECT_EQ(moved.position, kWideReceiver);
  EXPECT_EQ(moved.scoring_position, kWideReceiver);
  EXPECT_FALSE(moved.league_defined);
  EXPECT_EQ(data_->players[1009].lineup_position, kWideReceiver);
  EXPECT_EQ(data_->players[1009].scoring_position, kTightEnd);
  // Team-level entries keep their own position for lineups.
  EXPECT_EQ(data_->players[401].lineup_position, kTightEnd);
}

// 850 appears twice in the league list and must be pooled once. The expected name is the text
// before the comma, the league team fills both team fields, and the rookie season is set to 1988.
// The lineup alias comes from the fixture's TE rule. The build resets the id of entry 860 but
// leaves 950 as written.
TEST_F(BuildPoolTest, DefinesTheLeaguePlayers) {
  data_->players[860].id = 860;
  data_->players[950].id = 950;
  rules_.league_players = {{850, "Longname-Abcdefghijklmnopqrstu,Vw", 5, kTightEnd},
                           {850, "Longname-Abcdefghijklmnopqrstu,Vw", 5, kTightEnd}};
  BuildPlayerPool(*data_, rules_, false);
  const ProPlayer& p = data_->players[850];
  EXPECT_EQ(p.id, 850);
  EXPECT_EQ(p.name, "Longname-Abcdefghijklmnopqrstu");
  EXPECT_EQ(p.nfl_team, 5);
  EXPECT_EQ(p.second_team, 5);
  EXPECT_EQ(p.database_position, kTightEnd);
  EXPECT_EQ(p.scoring_position, kTightEnd);
  EXPECT_EQ(p.lineup_position, kWideReceiver);
  EXPECT_EQ(p.rookie_season, 1988);
  EXPECT_TRUE(p.league_defined);
  EXPECT_EQ(std::count(data_->player_pool.begin(), data_->player_pool.end(), 850), 1);
  EXPECT_EQ(data_->players[860].id, 0);
  EXPECT_EQ(data_->players[950].id, 950);
}

// Name order ignores case: "adams" sorts between "Abbott" and "Baker", where a plain byte compare
// would put it last. In position order the two receivers come out 1004 before 1001, although the
// previous order had 1001 first, so ties follow name order here.
TEST_F(PoolTest, SortsByNameOrPosition) {
  Add(1001, "adams,Bo", kWideReceiver);
  Add(1002, "Baker,Cy", kQuarterback);
  Add(1003, "Cole,Al", kRunningBack);
  Add(1004, "Abbott,Di", kWideReceiver);
  data_->player_pool = {1003, 1001, 1002, 1004};
  SortPlayerPool(*data_, PoolSortKind::kName, true, false);
  EXPECT_EQ(data_->player_pool, (std::vector<int>{1004, 1001, 1002, 1003}));
  SortPlayerPool(*data_, PoolSortKind::kName, false, false);
  EXPECT_EQ(data_->player_pool, (std::vector<int>{1003, 1002, 1001, 1004}));
  SortPlayerPool(*data_, PoolSortKind::kPosition, true, false);
  EXPECT_EQ(data_->player_pool, (std::vector<int>{1002, 1003, 1004, 1001}));
}

// After one sort by name the pool counts as sorted. Swapping two ids and sorting the same way
// without forcing changes nothing; only the forcing last argument sorts again.
TEST_F(PoolTest, SortedPoolIsLeftAloneUnlessForced) {
  Add(1001, "Adams,Bo", kWideReceiver);
  Add(1002, "Baker,Cy", kWideReceiver);
  data_->player_pool = {1002, 1001};
  SortPlayerPool(*data_, PoolSortKind::kName, true, false);
  std::swap(data_->player_pool[0], data_->player_pool[1]);
  SortPlayerPool(*data_, PoolSortKind::kName, true, false);
  EXPECT_EQ(data_->player_pool, (std::vector<int>{1002, 1001}));
  SortPlayerPool(*data_, PoolSortKind::kName, true, true);
  EXPECT_EQ(data_->player_pool, (std::vector<int>{1001, 1002}));
}

// Only pooled players can appear: quarterback 1002 is on team 3 but not in the pool, and 1003 is
// on team 4. The receiver comes before the team defense. RosterSlot counts from 1 and gives 0 for
// an id that is not on the roster.
TEST_F(PoolTest, TeamRosterHoldsThePlayersOfTheTeamInPositionOrder) {
  Add(1001, "Receiver,Al", kWideReceiver);
  Add(1002, "Passer,Bo", kQuarterback);  // the league does not use quarterbacks
  Add(1003, "Other,Cy", kWideReceiver);
  Add(503, "Dolphins Team Defense", kTeamDefense);
  rules_.positions[kWideReceiver].limited = true;
  rules_.positions[kTeamDefense].limited = true;
  data_->transactions = {Tx(1001, kSigned, At(8, 26), 3), Tx(1002, kSigned, At(8, 26), 3),
                         Tx(1003, kSigned, At(8, 26), 4), Tx(503, kSigned, At(8, 26), 3)};
  BuildPlayerPool(*data_, rules_, false);
  BuildNflTeamRosters(*data_, rules_, 3, Sunday(), 0);
  const NflTeamRoster& roster = data_->team_rosters[3];
  EXPECT_EQ(roster.player_ids, (std::vector<int>{1001, 503}));
  EXPECT_EQ(RosterSlot(roster, 503), 2);
  EXPECT_EQ(RosterSlot(roster, 1003), 0);
}

// Ninety receivers sign with team 7. The roster stops at 80, and its last entry is 2079, the 80th
// id.
TEST_F(PoolTest, TeamRosterHoldsAtMost80Players) {
  rules_.positions[kWideReceiver].limited = true;
  for (int i = 0; i < 90; ++i) {
    Add(2000 + i, "Receiver,No" + std::to_string(100 + i), kWideReceiver);
    data_->transactions.push_back(Tx(2000 + i, kSigned, At(8, 26), 7));
  }
  BuildPlayerPool(*data_, rules_, false);
  BuildNflTeamRosters(*data_, rules_, 7, Sunday(), 0);
  ASSERT_EQ(data_->team_rosters[7].player_ids.size(), 80u);
  EXPECT_EQ(data_->team_rosters[7].player_ids.back(), 2079);
}

// The table's passes and Clear visit only the ids handed out for writing:
// one that any write reaches must be among them, the highest id and a
// write through an id outside the table (entry 0) included.
TEST(PlayerTableTest, ClearAndThePassesReachEveryWrittenRecord) {
  // ForEachUsed(250, ...) must visit only the written ids at or above 250, in ascending order, so
  // it skips 63, 64 and entry 0.
  auto players = std::make_unique<PlayerTable>();
  for (int id : {kMaxPlayerId, 1500, 64, 63, 300}) (*players)[id].nfl_team = 5;
  (*players)[-7].name = "written through a bad id";
  std::vector<int> visited;
  players->ForEachUsed(250, [&visited](int id, ProPlayer& p) {
    EXPECT_EQ(p.nfl_team, 5) << id;
    visited.push_back(id);
  });
  EXPECT_EQ(visited, (std::vector<int>{300, 1500, kMaxPlayerId}));

  // Clear must reset every written record, set entry 0's name back to "(None)" and forget the used
  // ids.
  players->Clear();
  // Read through a const table: the writable accessor would mark the ids.
  const PlayerTable& cleared = *players;
  for (int id : {0, 63, 64, 300, 1500, kMaxPlayerId}) EXPECT_EQ(cleared[id].nfl_team, 0) << id;
  EXPECT_EQ(cleared[0].name, "(None)");
  visited.clear();
  // After Clear no id is marked as used, even when counting from 1.
  cleared.ForEachUsed(1, [&visited](int id, const ProPlayer&) { visited.push_back(id); });
  EXPECT_TRUE(visited.empty());
}

}  // namespace
}  // namespace scrimlet::nfldata
