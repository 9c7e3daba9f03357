/*
 * Reads, writes and compares schedule records and hands them to the generic list-database loader
 * through a codec. It also derives two views of the schedule: the current season's bye weeks and a
 * per-team table of one week's games. The week table can optionally be reordered by kickoff. The
 * codec's hash and SameScheduleGame must cover the same fields, so that records the merge treats
 * as equal also hash alike.
 */
#include "nfldata/schedule.h"

#include <algorithm>

#include "base/calendar.h"
#include "base/seasons.h"
#include "nfldata/list_database.h"

namespace scrimlet::nfldata {

namespace {

// Adapter that LoadListDatabase and LoadListImages use to read, compare and hash records.
struct ScheduleCodec {
  using Record = ScheduleGame;
  static bool Read(FieldReader& reader, ScheduleGame& game) {
    return ReadScheduleGame(reader, game);
  }
  static bool Equal(const ScheduleGame& a, const ScheduleGame& b) { return SameScheduleGame(a, b); }
  // Hashes exactly the fields SameScheduleGame compares; game_number, text1 and identifier are
  // left out of both.
  static uint64_t Hash(const ScheduleGame& g) {
    // The cast through uint16_t keeps a negative season from sign-extending into the high bits.
    uint64_t h = HashMix(0, static_cast<uint64_t>(static_cast<uint16_t>(g.season)));
    // Packs the seven byte fields into one 64-bit word, eight bits each, so they occupy bits 0-55.
    h = HashMix(h, uint64_t{g.week} | uint64_t{g.flag} << 8 | uint64_t{g.home_team} << 16 |
                       uint64_t{g.away_team} << 24 | uint64_t{g.home_value} << 32 |
                       uint64_t{g.away_value} << 40 | uint64_t{g.flag2} << 48);
    h = HashMix(h, g.kickoff);
    h = HashMix(h, g.second_date_time);
    h = HashMix(h, std::string_view(g.text2));
    return HashMix(h, std::string_view(g.text3));
  }
};

constexpr ListDatabaseInfo kScheduleInfo{kScheduleFile,           kScheduleUpdateFile,
                                         kInvalidScheduleMessage, kScheduleReadErrorMessage,
                                         kMaxScheduleGames,       true};

constexpr int kLastByeWeek = 17;

// Team numbers from the file are bytes; this range check also keeps the played and table indexes
// inside their arrays.
bool KnownTeam(int team) { return team >= 1 && team <= kMaxTeams; }

}  // namespace

bool ReadScheduleGame(FieldReader& reader, ScheduleGame& game) {
  // The reset makes every tag missing from the record keep its default.
  game = ScheduleGame();
  return ReadEndMarkedRecord(reader, [&game](int32_t tag, FieldReader& r) {
    switch (tag) {
      case kScheduleSeasonTag:
        game.season = ReadInt16Field(r);
        return true;
      case kScheduleWeekTag:
        game.week = r.ReadByteField();
        return true;
      case kScheduleGameNumberTag:
        game.game_number = r.ReadIntField();
        return true;
      case kScheduleText1Tag:
        game.text1 = r.ReadStringField(kScheduleText1Capacity);
        return true;
      case kScheduleIdentifierTag:
        game.identifier = r.ReadStringField(kScheduleIdentifierCapacity);
        return true;
      case kScheduleKickoffTag:
        game.kickoff = ReadDateTimeField(r);
        return true;
      case kScheduleSecondDateTimeTag:
        game.second_date_time = ReadDateTimeField(r);
        return true;
      case kScheduleFlagTag:
        game.flag = r.ReadByteField();
        return true;
      case kScheduleHomeTeamTag:
        game.home_team = r.ReadByteField();
        return true;
      case kScheduleAwayTeamTag:
        game.away_team = r.ReadByteField();
        return true;
      case kScheduleHomeValueTag:
        game.home_value = r.ReadByteField();
        return true;
      case kScheduleAwayValueTag:
        game.away_value = r.ReadByteField();
        return true;
      case kScheduleText2Tag:
        game.text2 = r.ReadStringField(kScheduleText2Capacity);
        return true;
      case kScheduleText3Tag:
        game.text3 = r.ReadStringField(kScheduleText3Capacity);
        return true;
      case kScheduleFlag2Tag:
        game.flag2 = r.ReadByteField();
        return true;
      default:
        // Tags this reader does not handle fall to here.
        return false;
    }
  });
}

// Fields are written in a fixed order, and EndRecord closes the record so that the reader's
// end-marked loop stops there.
void WriteScheduleGame(FieldWriter& writer, const ScheduleGame& game) {
  writer.WriteIntField(kScheduleSeasonTag, game.season);
  writer.WriteByteField(kScheduleWeekTag, game.week);
  writer.WriteIntField(kScheduleGameNumberTag, game.game_number);
  writer.WriteStringField(kScheduleText1Tag, game.text1);
  writer.WriteStringField(kScheduleIdentifierTag, game.identifier);
  writer.WriteRealField(kScheduleKickoffTag, game.kickoff);
  writer.WriteRealField(kScheduleSecondDateTimeTag, game.second_date_time);
  writer.WriteByteField(kScheduleFlagTag, game.flag);
  writer.WriteByteField(kScheduleHomeTeamTag, game.home_team);
  writer.WriteByteField(kScheduleAwayTeamTag, game.away_team);
  writer.WriteByteField(kScheduleHomeValueTag, game.home_value);
  writer.WriteByteField(kScheduleAwayValueTag, game.away_value);
  writer.WriteStringField(kScheduleText2Tag, game.text2);
  writer.WriteStringField(kScheduleText3Tag, game.text3);
  writer.WriteByteField(kScheduleFlag2Tag, game.flag2);
  writer.EndRecord();
}

// A record that differs only in game number, text1 or identifier counts as the same game.
bool SameScheduleGame(const ScheduleGame& a, const ScheduleGame& b) {
  return a.season == b.season && a.week == b.week && a.kickoff == b.kickoff &&
         a.second_date_time == b.second_date_time && a.flag == b.flag &&
         a.home_team == b.home_team && a.away_team == b.away_team && a.home_value == b.home_value &&
         a.away_value == b.away_value && a.text2 == b.text2 && a.text3 == b.text3 &&
         a.flag2 == b.flag2;
}

std::string EncodeSchedule(const DataFileHeader& header, const std::vector<ScheduleGame>& games) {
  FieldWriter writer;
  writer.WriteHeader(header);
  for (const ScheduleGame& game : games) WriteScheduleGame(writer, game);
  return writer.Release();
}

LoadReport LoadSchedule(const std::string& folder, std::vector<ScheduleGame>& schedule,
                        DatabaseVersions& versions) {
  return LoadListDatabase<ScheduleCodec>(folder, kScheduleInfo, schedule, versions);
}

LoadReport LoadScheduleImages(const std::string* database, const std::string* update,
                              std::vector<ScheduleGame>& schedule, DatabaseVersions& versions) {
  return LoadListImages<ScheduleCodec>(database, update, kScheduleInfo, schedule, versions);
}

// The stable sort keeps file order among games with the same kickoff and home team.
void SortSchedule(std::vector<ScheduleGame>& schedule) {
  std::stable_sort(schedule.begin(), schedule.end(),
                   [](const ScheduleGame& a, const ScheduleGame& b) {
                     if (a.kickoff != b.kickoff) return a.kickoff < b.kickoff;
                     return a.home_team < b.home_team;
                   });
}

ByeWeekTable CurrentSeasonByeWeeks(const std::vector<ScheduleGame>& schedule) {
  const base::SeasonCalendar& calendar = base::SeasonCalendar::Get();
  const int season = base::kCurrentSeason;
  // played[team][week]; row 0 marks weeks that have any game at all.
  std::array<std::array<bool, kLastByeWeek + 1>, kMaxTeams + 1> played{};
  // Every game is tested against each of weeks 1-17; a kickoff outside all of them marks nothing.
  for (const ScheduleGame& game : schedule) {
    for (int week = 1; week <= kLastByeWeek; ++week) {
      if (!calendar.InWeek(season, week, false, game.kickoff)) continue;
      played[0][week] = true;
      if (KnownTeam(game.home_team)) played[game.home_team][week] = true;
      if (KnownTeam(game.away_team)) played[game.away_team][week] = true;
    }
  }
  ByeWeekTable byes{};
  // Teams above the season's team count keep byte 0, meaning no known bye.
  const int teams = base::TeamsInSeason(season);
  for (int team = 1; team <= teams; ++team) {
    for (int week = 1; week <= kLastByeWeek; ++week) {
      // Weeks ascend and each match overwrites, so the last qualifying week wins. For example, a
      // team missing weeks 6 and 17, both of which have games elsewhere, gets 17.
      if (played[0][week] && !played[team][week]) byes[team] = static_cast<uint8_t>(week);
    }
  }
  return byes;
}

std::string TimeSlotLetter(base::DateTime kickoff) {
  enum { kSunday = 1, kMonday = 2, kThursday = 5, kFriday = 6, kSaturday = 7 };
  // DayOfWeek numbers Sunday as 1 through Saturday as 7; Tuesday and Wednesday fall to the
  // default.
  switch (base::DayOfWeek(kickoff)) {
    case kSunday: {
      // For example, a 13:00 kickoff gives "E", 16:25 gives "L" and 20:20 gives "N".
      const int hour = base::DecodeTime(kickoff).hour;
      if (hour < 14) return "E";
      if (hour < 18) return "L";
      return "N";
    }
    case kMonday:
      return "M";
    case kThursday:
      return "T";
    case kFriday:
      return "F";
    case kSaturday:
      return "S";
    default:
      return "";
  }
}

void BuildWeekGames(const std::vector<ScheduleGame>& schedule, int season, int week, bool sort,
                    WeekGameTable& table) {
  // Starts from a fresh table, so entries of teams without a game keep opponent 0 and kickoff 0.
  table = WeekGameTable();
  const int teams = base::TeamsInSeason(season);
  // The loop is bounded by both the season's team count and the array size, so a count above
  // kMaxTeams cannot overrun.
  for (int n = 1; n <= teams && n <= kMaxTeams; ++n) table[n].team = static_cast<uint8_t>(n);

  const base::SeasonCalendar& calendar = base::SeasonCalendar::Get();
  for (const ScheduleGame& game : schedule) {
    // A team number outside the table is an unknown code: the game has no
    // team there.
    if (!KnownTeam(game.home_team) || !KnownTeam(game.away_team)) continue;
    if (!calendar.InWeek(season, week, false, game.kickoff)) continue;
    // One slot letter serves both teams, since they share the kickoff.
    const std::string slot = TimeSlotLetter(game.kickoff);
    // The home and away entries mirror each other. A team with two games in the week keeps the one
    // that comes later in the schedule.
    TeamWeekGame& home = table[game.home_team];
    home.home = 1;
    home.opponent = game.away_team;
    home.game_number = game.game_number;
    home.own_value = game.home_value;
    home.opponent_value = game.away_value;
    home.kickoff = game.kickoff;
    home.flag = game.flag;
    home.time_slot = slot;
    TeamWeekGame& away = table[game.away_team];
    away.home = 0;
    away.opponent = game.home_team;
    away.game_number = game.game_number;
    away.own_value = game.away_value;
    away.opponent_value = game.home_value;
    away.kickoff = game.kickoff;
    away.flag = game.flag;
    away.time_slot = slot;
  }

  // Teams that did not exist yet (or paused) play themselves, so that no
  // view mistakes them for a team on its bye.
  if (season <= 2001) table[32].opponent = 32;
  // These assignments run after the game loop, so they override any game filled in for these team
  // numbers.
  if (season >= 1996 && season <= 1998) table[7].opponent = 7;
  if (season <= 1995) table[31].opponent = 31;
  if (season <= 1994) {
    table[27].opponent = 27;
    table[9].opponent = 9;
  }

  // Sorting starts at element 1, leaving the unused element 0 in place. Entries without a game
  // have kickoff 0 and sort ahead of the played games.
  if (sort) {
    std::stable_sort(
        table.begin() + 1, table.end(),
        [](const TeamWeekGame& a, const TeamWeekGame& b) { return a.kickoff < b.kickoff; });
  }
}

}  // namespace scrimlet::nfldata
