// The player table: every NFL player and every team-level pseudo player a
// league can roster, indexed directly by the 16-bit player id.
//
// Id ranges:
//   1-32        an NFL team itself (its team line; scored as the head coach)
//   150-799     team-level entries: position's team base + team number
//   450-649     the team units (unit, defense, special teams, offense)
//   800-999     league-defined players
//   1000-20000  individual NFL players

#ifndef SCRIMLET_NFLDATA_PLAYERS_H_
#define SCRIMLET_NFLDATA_PLAYERS_H_

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace scrimlet::nfldata {

inline constexpr int kMaxPlayerId = 20000;
inline constexpr int kPlayerTableSize = kMaxPlayerId + 1;
inline constexpr int kFirstTeamEntryId = 150;
// A team-level entry's id is its position's team base (a multiple of
// this) plus the team number.
inline constexpr int kTeamBaseStep = 50;
// The passes over every player (status, positions, league values, bye
// weeks) start here; the teams and the first team-level entries below
// keep what the database gives them.
inline constexpr int kFirstPlayerId = 250;
inline constexpr int kFirstTeamUnitId = 450;
inline constexpr int kLastTeamUnitId = 649;
inline constexpr int kFirstLeaguePlayerId = 800;
inline constexpr int kLastLeaguePlayerId = 999;
inline constexpr int kFirstIndividualId = 1000;

enum InjuryStatus : uint8_t {
  kHealthy = 0,
  kProbable = 1,
  kQuestionable = 2,
  kDoubtful = 3,
  kOut = 4,
  kInjuredReserve = 5,
};

// One player record. Fields marked "carried" are read from the database
// and kept; nothing else uses them.
struct ProPlayer {
  int16_t id = 0;                         // tag 1
  int16_t external_a = 0;                 // tag 4, carried
  std::array<int16_t, 3> external_bd{};   // tags 27, 26, 25, carried
  std::array<int32_t, 12> external_ep{};  // tags 28 29 30 43 31 35 38 32 39 44 45 50, carried
  std::string identifier1;                // tag 47, 36 characters, carried
  std::string identifier2;                // tag 48, 36 characters, carried
  std::string name;                       // tag 2, 30 characters: "Last,First"; plain for teams
  uint8_t position = 0;                   // tag 5; the league's alias may not replace it
  uint8_t second_position = 0;            // tag 6, carried
  uint8_t database_position = 0;          // tag 5 as the database gives it
  uint8_t jersey = 0;                     // tag 10; 0 = unknown
  int16_t last_season = 0;                // tag 11; 0 unknown, 9999 excluded from the pool
  int16_t number_q = 0;                   // tag 12, carried
  int16_t number_r = 0;                   // tag 13, carried
  double date = 0;                        // tag 14, carried
  uint8_t second_team = 0;                // tag 20, carried (league players' team)
  int16_t rookie_season = 0;              // tag 21
  uint8_t number_q2 = 0;                  // tag 22, carried
  int16_t number_r2 = 0;                  // tag 23, carried
  uint8_t flag = 0;                       // tag 24, carried
  int32_t number_s = 0;                   // tag 33, carried
  std::string text_t;                     // tag 15, 5 characters, carried
  int32_t number_u = 0;                   // tag 16, carried
  int32_t number_v = 0;                   // tag 46, carried
  std::array<std::string, 4> texts_wz;    // tags 49, 40, 42, 41, carried
  int32_t rank = 0;                       // tag 34, carried
  double real_a = 0;                      // tag 36, carried
  double real_b = 0;                      // tag 37, carried

  uint8_t lineup_position = 0;   // after the league's lineup-group alias
  uint8_t scoring_position = 0;  // the database position; its rules score the player
  uint8_t nfl_team = 0;          // tag 7; recomputed from the transactions
  bool league_defined = false;   // adjusted by the league's player list
  uint8_t injury_status = kHealthy;
  std::string injury_text;                // 25 characters, the viewed week's injury
  double season_points = 0;               // always 0 here (the roster builder clears it)
  double starter_points = 0;              // never written, so 0
  std::array<double, 4> league_values{};  // cleared with the season points
};

// 20001 records, index = player id; entry 0 is the "(None)" placeholder.
//
// A database fills a few thousand of the ids, yet the table is cleared on
// every load and walked by every status and pool pass. So the table marks
// each id it hands out for writing: an unmarked record is a cleared one,
// and Clear and those passes visit the marked ids alone. The records are
// kept in blocks of 64 ids made when an id of the block is first handed
// out for writing: the whole table is some 9 MB, which every program
// start would otherwise build and page in.
class PlayerTable {
 public:
  PlayerTable() { Clear(); }
  PlayerTable(const PlayerTable& other);
  PlayerTable& operator=(const PlayerTable& other);
  PlayerTable(PlayerTable&&) = default;
  PlayerTable& operator=(PlayerTable&&) = default;

  // Resets every entry (id 0, texts empty, numbers 0); entry 0 gets the
  // name "(None)".
  void Clear();

  static bool ValidId(int id) { return id >= 0 && id <= kMaxPlayerId; }

  // The record of an id; entry 0 for ids outside 0-20000.
  ProPlayer& operator[](int id) {
    const size_t at = ValidId(id) ? static_cast<size_t>(id) : 0;
    used_[at / kWordBits] |= uint64_t{1} << (at % kWordBits);
    Block* block = blocks_[at / kWordBits].get();
    if (block == nullptr) block = MakeBlock(at / kWordBits);
    return (*block)[at % kWordBits];
  }
  const ProPlayer& operator[](int id) const {
    const size_t at = ValidId(id) ? static_cast<size_t>(id) : 0;
    const Block* block = blocks_[at / kWordBits].get();
    return block == nullptr ? Cleared() : (*block)[at % kWordBits];
  }

  // Calls f(id, record) in id order for every id from `first` up whose
  // record may differ from a cleared one; the others are skipped, so a
  // pass that leaves a cleared record as it is (or passes it over) may
  // use this instead of walking every id. f must not use the table.
  template <typename F>
  void ForEachUsed(int first, F&& f) {
    VisitUsed(*this, first, f);
  }
  template <typename F>
  void ForEachUsed(int first, F&& f) const {
    VisitUsed(*this, first, f);
  }

 private:
  static constexpr size_t kWordBits = 64;
  static constexpr size_t kWords = (kPlayerTableSize + kWordBits - 1) / kWordBits;
  using Block = std::array<ProPlayer, kWordBits>;

  // What a record never handed out for writing holds.
  static const ProPlayer& Cleared();
  Block* MakeBlock(size_t word);

  template <typename Table, typename F>
  static void VisitUsed(Table& table, int first, F& f) {
    const size_t from = static_cast<size_t>(std::max(first, 0));
    for (size_t word = from / kWordBits; word < table.used_.size(); ++word) {
      uint64_t bits = table.used_[word];
      if (word == from / kWordBits) bits &= ~uint64_t{0} << (from % kWordBits);
      while (bits != 0) {
        const size_t bit = static_cast<size_t>(std::countr_zero(bits));
        bits &= bits - 1;
        // A marked id always has its block.
        f(static_cast<int>(word * kWordBits + bit), (*table.blocks_[word])[bit]);
      }
    }
  }

  std::array<std::unique_ptr<Block>, kWords> blocks_;
  // One bit per id: set once the record may differ from a cleared one.
  std::array<uint64_t, kWords> used_{};
};

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_PLAYERS_H_
