/*
 * Builds the demo leagues from an NflWorld. Each league starts as a Design; a LeagueMaker ranks
 * the players of each roster kind by depth chart with seeded random keys, runs a snake draft, then
 * derives every franchise's weekly lineups, the stat corrections and the league-only player lines
 * from the drafted rosters. The schedule helpers turn round-robin pairings into "H2Hww" setting
 * lines, which DemoLeague::MatchupLines later reads back. Make must rank before drafting and draft
 * before writing lines, because all output is read from the rosters the draft fills and from one
 * random stream.
 */
#include "demo_leagues.h"

#include <algorithm>
#include <array>
#include <set>

#include "base/text.h"
#include "nfldata/players.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"
#include "simulation/split_mix.h"

namespace scrimlet::demo {

namespace {

using nfldata::Position;

using Rng = simulation::SplitMix64;

// What a roster spot holds. Groups of positions share one kind: the
// defensive line (DT+DE) and the secondary (CB+S).
enum Kind : int { kQb, kRb, kWr, kTe, kPk, kDef, kCoach, kLb, kDl, kDb, kKindCount };

// Only the kinds that are ranked and drafted get a value; any other position, such as a fullback,
// a punter or the team defense position, maps to kKindCount, which RankCandidates skips.
Kind KindOfPosition(int position) {
  switch (position) {
    case nfldata::kQuarterback:
      return kQb;
    case nfldata::kRunningBack:
      return kRb;
    case nfldata::kWideReceiver:
      return kWr;
    case nfldata::kTightEnd:
      return kTe;
    case nfldata::kKicker:
      return kPk;
    case nfldata::kLinebacker:
      return kLb;
    case nfldata::kDefensiveTackle:
    case nfldata::kDefensiveEnd:
      return kDl;
    case nfldata::kCornerback:
    case nfldata::kSafety:
      return kDb;
    default:
      return kKindCount;
  }
}

// WeekLineup first starts `minimum` players of the kind, then lets later fill-up picks bring it up
// to `maximum`.
struct StarterLimit {
  Kind kind;
  int minimum;
  int maximum;
};

// Everything that differs between the leagues.
struct Design {
  std::string id;
  std::string name;
  int franchises = 0;
  int starters = 0;  // the most a lineup starts
  std::vector<StarterLimit> limits;
  std::vector<Kind> draft;  // one round per entry
  int taxi = 0;             // rookies on the taxi squad
  int backups = 0;
  bool tiebreaker = false;
  bool reserve_lists = false;  // injured reserve lines
  int divisions = 1;
  int conferences = 1;
  std::vector<std::string> settings;  // without schedule and franchise count
  std::vector<std::string> rules;
};

// One value drives the WEEKS_PER_SEASON setting, the weekly lineup lines and the length of every
// schedule.
constexpr int kLeagueWeeks = 17;

std::string Join(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) {
    if (!text.empty()) text += ",";
    text += std::to_string(id);
  }
  return text;
}

// The abbreviation is trimmed of surrounding whitespace before it goes into a player line.
std::string TeamCode(int team) { return base::Trim(nfldata::ProTeam(team).abbreviation); }

// "Last,First" as the league host writes it: "Last, First".
std::string HostName(const std::string& name) {
  // Only the first comma is widened: "Smith,John" becomes "Smith, John". A name with no comma is
  // returned unchanged.
  const size_t comma = name.find(',');
  return comma == std::string::npos ? name : name.substr(0, comma) + ", " + name.substr(comma + 1);
}

// Make reads the names at first_name + n - 1. The served leagues start at 0, 12 and 22 with 12, 10
// and 14 franchises, so together they use all 36 entries exactly once.
const std::vector<std::string>& FranchiseNames() {
  // "M\xFCller" is a Windows-1252 byte, as the host sends it.
  static const std::vector<std::string> names = {
      "Gridiron Goats",      "Blitz Brigade",         "Red Zone Rascals",   "M\xFCller's Marauders",
      "Fourth and Forever",  "Pocket Passers",        "Hail Mary Heroes",   "Sunday Scaries",
      "Two-Minute Drill",    "Audible Alarms",        "Pylon Pirates",      "Sack Lunch Bunch",
      "End Zone Elite",      "Waiver Wire Wolves",    "Fumble Rooskis",     "Nickel Package",
      "Play Action Jacks",   "Touchback Titans",      "Flex Appeal",        "Benchwarmers United",
      "The Onside Kicks",    "Trick Play Tricksters", "Screen Pass Saints", "Hurry-Up Hornets",
      "Goal Line Grizzlies", "Clock Killers",         "Safety Dance",       "Punt Formation",
      "Zone Read Zebras",    "Hash Mark Hawks",       "Chain Gang",         "Muffed Punters",
      "Dime Defenders",      "Shotgun Snappers",      "Wildcat Wanderers",  "Victory Formation",
  };
  return names;
}

// There are 14 owners, reused by modulo in FranchiseLines, so in the 16-franchise season league
// franchises 15 and 16 share owners with franchises 1 and 2.
const std::vector<std::string>& OwnerNames() {
  static const std::vector<std::string> names = {
      "Avery Brooks", "Jordan Ellis", "Casey Moreno", "Riley Chen",    "Morgan Patel",
      "Quinn Foster", "Drew Okafor",  "Jamie Larsen", "Taylor Nguyen", "Cameron Diaz",
      "Reese Walker", "Skyler Young", "Parker Singh", "Rowan Fischer",
  };
  return names;
}

// The list has 16 words to match the rng_.Below(16) in Make; the two must change together.
const std::vector<std::string>& PasswordWords() {
  static const std::vector<std::string> words = {
      "falcon", "maple",   "harbor",  "ember",  "granite", "meadow", "comet",  "willow",
      "canyon", "thistle", "lantern", "summit", "tundra",  "orchid", "quarry", "breeze",
  };
  return words;
}

// The pairs of a round-robin round for `n` franchises (n even), circle
// method; away first.
std::vector<std::pair<int, int>> RoundPairs(int n, int round) {
  // Franchise 1 stays fixed and the others rotate by `round`. For n = 4, round 0 gives order
  // [1,2,3,4] and pairs (1,4) and (3,2), the second one swapped. Round 1 gives [1,3,4,2] and pairs
  // (2,1), swapped, and (3,4). Over n - 1 rounds each pair meets once.
  std::vector<int> order(static_cast<size_t>(n));
  order[0] = 1;
  for (int i = 1; i < n; ++i) order[static_cast<size_t>(i)] = 2 + (i - 1 + round) % (n - 1);
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < n / 2; ++i) {
    int a = order[static_cast<size_t>(i)];
    int b = order[static_cast<size_t>(n - 1 - i)];
    // Swapping on (round + i) odd alternates home and away, so franchise 1 switches sides from
    // round to round.
    if ((round + i) % 2 == 1) std::swap(a, b);
    pairs.emplace_back(a, b);
  }
  return pairs;
}

// Flattens the pairs to alternating away and home ids: [(1,4),(3,2)] gives "1,4,3,2".
std::string PairTokens(const std::vector<std::pair<int, int>>& pairs) {
  std::string text;
  for (const auto& [away, home] : pairs) {
    if (!text.empty()) text += ",";
    text += std::to_string(away) + "," + std::to_string(home);
  }
  return text;
}

// Holds references to the world and the design, so both must outlive the maker; the callers keep
// them alive until Make returns. All randomness comes from one seeded stream, drawn first by
// RankCandidates and then by the passwords, so reordering those draws changes every league made
// from a given seed.
class LeagueMaker {
 public:
  LeagueMaker(const NflWorld& world, const Design& design, uint64_t seed)
      : world_(world), design_(design), rng_(seed) {}

  // `first_name` is the offset into FranchiseNames. The settings are assembled as name, franchise
  // count, design settings and then schedule, which is why Design::settings leaves out the count
  // and the schedule.
  DemoLeague Make(int first_name, const std::vector<std::string>& schedule) {
    DemoLeague league;
    league.id = design_.id;
    league.name = design_.name;
    league.weeks = kLeagueWeeks;
    league.settings = {"LEAGUE_NAME " + design_.name,
                       "FRANCHISES " + std::to_string(design_.franchises)};
    league.settings.insert(league.settings.end(), design_.settings.begin(), design_.settings.end());
    league.settings.insert(league.settings.end(), schedule.begin(), schedule.end());
    league.rules = design_.rules;

    // This order matters: Draft consumes candidates_, and FranchiseLines and ScoreAdjustments read
    // the rosters_ and taxi_ that Draft fills.
    RankCandidates();
    Draft();
    for (int n = 1; n <= design_.franchises; ++n) {
      DemoFranchise franchise;
      franchise.name = FranchiseNames()[static_cast<size_t>(first_name + n - 1)];
      // A password is a random word followed by 1000 plus a random offset.
      franchise.password = PasswordWords()[static_cast<size_t>(rng_.Below(16))] +
                           std::to_string(1000 + rng_.Below(9000));
      franchise.lines = FranchiseLines(n, franchise.name);
      league.franchises.push_back(std::move(franchise));
    }
    league.score_adjustments = ScoreAdjustments();
    league.players = LeaguePlayers();
    return league;
  }

 private:
  struct Pick {
    int id = 0;
    Kind kind = kKindCount;
    int order = 0;  // overall pick number: lower is better
  };

  // Every kind's players, best first: the depth chart's starters in a
  // shuffled team order, then the second string, and so on.
  void RankCandidates() {
    // The key is depth * 1000 plus a random value, so as long as Below(1000) stays under 1000 the
    // depth dominates. A depth-1 player gets 1000..1999, which sorts ahead of every depth-2 player
    // at 2000..2999, and the random part shuffles players within each string.
    std::array<std::vector<std::pair<int, int>>, kKindCount> ranked;  // (key, id)
    const nfldata::PlayerTable& players = world_.players();
    for (int id = nfldata::kFirstIndividualId; id <= nfldata::kMaxPlayerId; ++id) {
      const nfldata::ProPlayer& p = players[id];
      // This skips table slots whose stored id does not match the slot, and players with no team
      // in week 1.
      if (p.id != id || world_.TeamOf(id, 1) == 0) continue;
      const Kind kind = KindOfPosition(p.database_position);
      if (kind == kKindCount) continue;
      ranked[kind].emplace_back(world_.DepthOf(id) * 1000 + rng_.Below(1000), id);
    }
    // Defenses and coaches get only random keys, so each is a random order of all teams. A
    // defense's id is the team defense base plus the team number, and a coach's id is the team
    // number.
    for (int team = 1; team <= nfldata::kMaxTeams; ++team) {
      const int defense = nfldata::PositionOf(nfldata::kTeamDefense).team_base + team;
      ranked[kDef].emplace_back(rng_.Below(1000), defense);
      ranked[kCoach].emplace_back(rng_.Below(1000), team);
    }
    for (int kind = 0; kind < kKindCount; ++kind) {
      // Pairs sort by key and then by id, and only the ids are kept in candidates_.
      std::sort(ranked[kind].begin(), ranked[kind].end());
      for (const auto& [key, id] : ranked[kind]) candidates_[kind].push_back(id);
    }
  }

  // Removes and returns the best remaining candidate of the kind. With rookie_only set,
  // non-rookies of kDemoSeason are passed over but stay in the list. Returns 0 when no candidate
  // qualifies.
  int Take(Kind kind, bool rookie_only = false) {
    std::vector<int>& list = candidates_[kind];
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (rookie_only && world_.players()[*it].rookie_season != static_cast<int16_t>(kDemoSeason)) {
        continue;
      }
      const int id = *it;
      list.erase(it);
      return id;
    }
    return 0;
  }

  // A snake draft: every franchise fills the same plan, round by round.
  void Draft() {
    // Both tables get one extra slot so they can be indexed by franchise number 1..N; slot 0 is
    // unused.
    rosters_.assign(static_cast<size_t>(design_.franchises) + 1, {});
    taxi_.assign(static_cast<size_t>(design_.franchises) + 1, {});
    int order = 0;
    for (size_t round = 0; round < design_.draft.size(); ++round) {
      for (int k = 0; k < design_.franchises; ++k) {
        // Even rounds run 1..N and odd rounds N..1. With 12 franchises, round 0 picks 1 to 12 and
        // round 1 picks 12 down to 1.
        const int n = round % 2 == 0 ? k + 1 : design_.franchises - k;
        const Kind kind = design_.draft[round];
        // When a kind runs out, Take returns 0, the pick is skipped and that franchise ends up
        // with a shorter roster.
        if (const int id = Take(kind); id != 0) {
          // `order` counts only picks actually made, across all rounds, so it is the overall pick
          // number used to sort benches.
          rosters_[static_cast<size_t>(n)].push_back({id, kind, ++order});
        }
      }
    }
    // Taxi rounds alternate rookie RBs and WRs without a snake, so franchise 1 picks first in
    // every round. Taxi players are kept out of rosters_ and therefore never appear in a lineup.
    for (int round = 0; round < design_.taxi; ++round) {
      for (int n = 1; n <= design_.franchises; ++n) {
        const int id = Take(round % 2 == 0 ? kRb : kWr, true);
        if (id != 0) taxi_[static_cast<size_t>(n)].push_back(id);
      }
    }
  }

  // Whether the player can score this week: on a team that plays, and
  // neither out nor on reserve.
  bool Ready(const Pick& pick, int week) const {
    if (pick.kind == kDef) {
      // The defense's team is recovered by subtracting the team defense base from the id.
      return world_.Plays(pick.id - nfldata::PositionOf(nfldata::kTeamDefense).team_base, week);
    }
    if (pick.kind == kCoach) return world_.Plays(pick.id, week);
    const int team = world_.TeamOf(pick.id, week);
    // A player with no team that week (0) cannot score, and an injury status at or past kOut in
    // the enum's order rules him out.
    return team != 0 && world_.Plays(team, week) && world_.InjuryOf(pick.id, week) < nfldata::kOut;
  }

  struct Lineup {
    std::vector<int> starters;
    std::vector<int> bench;    // in draft order
    std::vector<int> backups;  // in order of use
    std::vector<int> reserve;  // on injured reserve
  };

  // Works in three passes. First, each limit's minimum is filled from the ready-first sort, so a
  // minimum is met even by a player who cannot score if that kind has no ready one. Second, ready
  // players fill the remaining spots up to design_.starters within each kind's maximum. Third, the
  // rest go, in draft order, to backups or the bench.
  Lineup WeekLineup(int n, int week) const {
    std::vector<Pick> roster = rosters_[static_cast<size_t>(n)];
    // Players who can score first, then by draft order.
    std::stable_sort(roster.begin(), roster.end(), [&](const Pick& a, const Pick& b) {
      const bool ra = Ready(a, week);
      const bool rb = Ready(b, week);
      // Ready players come before players who cannot score; within each group, the lower overall
      // pick comes first.
      return ra != rb ? ra : a.order < b.order;
    });
    std::array<int, kKindCount> started{};
    // Kinds with no limit keep a maximum of 0, so the fill-up pass never starts them.
    std::array<int, kKindCount> maximum{};
    std::set<int> chosen;
    Lineup lineup;
    for (const StarterLimit& limit : design_.limits) {
      maximum[limit.kind] = limit.maximum;
      for (const Pick& pick : roster) {
        // A minimum of 0, as for the total points league's coach, starts no one here and leaves
        // the kind to the fill-up pass. In the Gridiron league the minimums start 8 players, and
        // the fill-up adds one more RB, WR or TE within their maximums to reach 9.
        if (started[limit.kind] >= limit.minimum) break;
        if (pick.kind != limit.kind) continue;
        lineup.starters.push_back(pick.id);
        chosen.insert(pick.id);
        ++started[limit.kind];
      }
    }
    for (const Pick& pick : roster) {
      if (static_cast<int>(lineup.starters.size()) >= design_.starters) break;
      if (chosen.count(pick.id) != 0 || !Ready(pick, week)) continue;
      if (started[pick.kind] >= maximum[pick.kind]) continue;
      lineup.starters.push_back(pick.id);
      chosen.insert(pick.id);
      ++started[pick.kind];
    }
    // The roster is copied again without sorting, so backups and the bench follow the original
    // draft order.
    std::vector<Pick> by_order = rosters_[static_cast<size_t>(n)];
    for (const Pick& pick : by_order) {
      if (chosen.count(pick.id) != 0) continue;
      // Backups are the first `backups` ready non-starters in draft order; only the IDP design
      // sets any.
      if (static_cast<int>(lineup.backups.size()) < design_.backups && Ready(pick, week)) {
        lineup.backups.push_back(pick.id);
        continue;
      }
      // Injured reserve players stay on the bench list as well, so `reserve` is a subset of
      // `bench`. Defenses and coaches are skipped because injuries are looked up per individual
      // player.
      lineup.bench.push_back(pick.id);
      if (design_.reserve_lists && pick.kind != kDef && pick.kind != kCoach &&
          world_.InjuryOf(pick.id, week) == nfldata::kInjuredReserve) {
        lineup.reserve.push_back(pick.id);
      }
    }
    return lineup;
  }

  std::vector<std::string> FranchiseLines(int n, const std::string& name) {
    // This is a ceiling division. With 12 franchises and 4 divisions there are 3 per division:
    // franchise 7 is in division 6/3 = 2 and conference 2*2/4 = 1. With 14 franchises, 2 divisions
    // and 2 conferences, franchise 8 is in division 1 and conference 1.
    const int per_division = (design_.franchises + design_.divisions - 1) / design_.divisions;
    const int division = (n - 1) / per_division;
    const int conference = division * design_.conferences / design_.divisions;
    const std::string& owner = OwnerNames()[static_cast<size_t>(n - 1) % OwnerNames().size()];
    // The division is written as a plain number, while the conference is zero-padded to two
    // digits, such as "01".
    std::vector<std::string> lines = {
        "FRANCHISE_NAME " + name,
        "FRANCHISE_DIVISION " + std::to_string(division),
        "FRANCHISE_CONFERENCE " + base::ZeroPad(conference, 2),
        "FRANCHISE_OWNER_NAME " + owner,
        "FRANCHISE_EMAIL owner" + std::to_string(n) + "@" + design_.id + ".example.com",
    };
    std::vector<int> roster;
    for (const Pick& pick : rosters_[static_cast<size_t>(n)]) roster.push_back(pick.id);
    const std::vector<int>& taxi = taxi_[static_cast<size_t>(n)];
    // The ROSTER line lists the drafted players in pick order followed by the taxi players.
    roster.insert(roster.end(), taxi.begin(), taxi.end());
    lines.push_back("ROSTER " + Join(roster));
    if (!taxi.empty()) lines.push_back("TAXI_SQUAD " + Join(taxi));

    for (int week = 1; week <= kLeagueWeeks; ++week) {
      const std::string ww = base::TwoDigits(week);
      const Lineup lineup = WeekLineup(n, week);
      lines.push_back("STARTERS" + ww + " " + Join(lineup.starters));
      lines.push_back("NONSTARTERS" + ww + " " + Join(lineup.bench));
      // The tiebreaker is the first bench entry, the earliest-drafted non-starter; only the
      // Gridiron design and the season league copied from it set this flag.
      if (design_.tiebreaker && !lineup.bench.empty()) {
        lines.push_back("TIEBREAKER" + ww + " " + std::to_string(lineup.bench.front()));
      }
      if (!lineup.backups.empty()) lines.push_back("BACKUP" + ww + " " + Join(lineup.backups));
      if (!lineup.reserve.empty()) {
        lines.push_back("INJURED_RESERVE" + ww + " " + Join(lineup.reserve));
      }
      if (!taxi.empty()) lines.push_back("TAXI_SQUAD" + ww + " " + Join(taxi));
    }
    // These fixed lines go to franchises 2 and 5 in every league; every design has at least 10
    // franchises, so both franchises exist.
    if (n == 2) lines.push_back("ADJUST02 -2 Late lineup change");
    if (n == 5) lines.push_back("ADJUST04 3.5 Commissioner ruling");
    return lines;
  }

  // Stat corrections for a few starters of the first weeks.
  std::vector<std::string> ScoreAdjustments() const {
    static const char* const kReasons[] = {
        "-1.5 Stat correction: fumble", "2 Touchdown credited on review", "0.5 Yardage correction"};
    std::vector<std::string> lines;
    for (int k = 0; k < 3; ++k) {
      const int week = k + 1;
      const Lineup lineup = WeekLineup(k + 1, week);
      if (lineup.starters.empty()) continue;
      lines.push_back(std::to_string(lineup.starters.front()) + " " + std::to_string(week) + " " +
                      kReasons[k]);
    }
    return lines;
  }

  // Two players only the league knows, and two of the database whose
  // position the league sees otherwise: a fullback as a running back and
  // a punter as a kicker. Neither kind is drafted.
  std::vector<std::string> LeaguePlayers() const {
    // These two fixed lines use ids that are not taken from the player table.
    std::vector<std::string> lines = {
        "801 Okafor, Jalen|" + TeamCode(16) + "|RB",
        "802 Brandt, Soren|" + TeamCode(11) + "|WR",
    };
    const nfldata::PlayerTable& players = world_.players();
    const std::pair<int, const char*> relabelled[] = {{nfldata::kFullback, "RB"},
                                                      {nfldata::kPunter, "PK"}};
    // For each relabelled position, the first individual id with that position and a week-1 team
    // gets one line in the host's "id Last, First|TEAM|POS" form. If no such player is found, no
    // line is added.
    for (const auto& [position, code] : relabelled) {
      for (int id = nfldata::kFirstIndividualId; id <= nfldata::kMaxPlayerId; ++id) {
        const nfldata::ProPlayer& p = players[id];
        const int team = world_.TeamOf(id, 1);
        if (p.id != id || p.database_position != position || team == 0) continue;
        lines.push_back(std::to_string(id) + " " + HostName(p.name) + "|" + TeamCode(team) + "|" +
                        code);
        break;
      }
    }
    return lines;
  }

  const NflWorld& world_;
  const Design& design_;
  Rng rng_;
  std::array<std::vector<int>, kKindCount> candidates_;
  std::vector<std::vector<Pick>> rosters_;
  std::vector<std::vector<int>> taxi_;
};

// `h2h` is the H2H value ("YES" or "ALL") and `starters` is a count or a range such as "9-10".
std::vector<std::string> CommonSettings(const std::string& h2h, int roster_size,
                                        const std::string& starters) {
  return {
      "H2H " + h2h,
      "ROSTER_SIZE " + std::to_string(roster_size),
      "ROSTERS_PER_PLAYER 1",
      "STARTERS " + starters,
      "START_WEEK 1",
      "WEEKS_PER_SEASON " + std::to_string(kLeagueWeeks),
      "PREV_COPY NO",
      "PRELIM_COPY NO",
      "FINAL_COPY NO",
      "HIDE_STARTERS NO",
      "TIMES_PLAYER_CAN_START 0",
  };
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

// Points per reception, a team defense by points allowed, per-play and
// bonus rules.
const char* const kHeadToHeadRules[] = {
    "QB",
    "PY 0-999 1/25",
    "#P 0-99 *4",
    "IN 0-99 *-2",
    "RY 0-999 1/10",
    "#R 0-99 *6",
    "P2 0-99 *2",
    "R2 0-99 *2",
    "FL 0-99 *-2",
    "PY 300-999 3",
    "PS 40-99 2",
    "",
    "RB,WR,TE",
    "RY 0-999 1/10",
    "CY 0-999 1/10",
    "CC 0-99 *1",
    "#R 0-99 *6",
    "#C 0-99 *6",
    "R2 0-99 *2",
    "C2 0-99 *2",
    "FL 0-99 *-2",
    "#UT 0-99 *6",
    "#KT 0-99 *6",
    "RY 100-999 3",
    "CY 100-999 3",
    "RS 40-99 2",
    "RC 40-99 2",
    "",
    "PK",
    "FG 0-39 3",
    "FG 40-49 4",
    "FG 50-99 5",
    "EP 0-99 *1",
    "MG 0-39 -1",
    "",
    "Def",
    "TPA 0-0 10",
    "TPA 1-6 7",
    "TPA 7-13 4",
    "TPA 14-20 1",
    "TPA 21-27 0",
    "TPA 28-34 -1",
    "TPA 35-99 -4",
    "SK 0-99 *1",
    "IC 0-99 *2",
    "FC 0-99 *2",
    "SF 0-99 *2",
    "#D 0-99 *6",
    "#UT 0-99 *6",
    "#KT 0-99 *6",
    "BLF 0-99 *2",
    "BLP 0-99 *2",
};

// Ratio and conditional bonus rules, a defense by points and yards
// allowed, and a head coach by the game's result.
const char* const kTotalPointsRules[] = {
    "QB",
    "PY 0-999 1/20",
    "#P 0-99 *6",
    "IN 0-99 *-1",
    "RY 0-999 1/10",
    "#R 0-99 *6",
    "PY/PA 8-99 2 20",
    "PC 25-99 2 - PA>=30",
    "",
    "RB,WR,TE",
    "RY 0-999 1/10",
    "CY 0-999 1/10",
    "#R 0-99 *6",
    "#C 0-99 *6",
    "RY 100-999 2 - RA>=10",
    "RCY 150-999 3",
    "",
    "PK",
    "#F 0-99 *3",
    "FGY 150-999 2",
    "EP 0-99 *1",
    "#M 0-99 *-1",
    "",
    "Def",
    "TPA 0-0 12",
    "TPA 1-10 6",
    "TPA 11-20 2",
    "TPA 21-99 -2",
    "TYA 0-249 4",
    "SK 0-99 *1",
    "IC 0-99 *2",
    "FC 0-99 *2",
    "SF 0-99 *2",
    "#T 0-99 *6",
    "",
    "Coach",
    "W 1-1 5",
    "DIF 14-99 3",
};

// Individual defensive players scored by tackles, sacks and returns.
const char* const kDefensivePlayersRules[] = {
    "QB",
    "PY 0-999 1/25",
    "#P 0-99 *4",
    "IN 0-99 *-2",
    "RY 0-999 1/10",
    "#R 0-99 *6",
    "",
    "RB,WR,TE",
    "RY 0-999 1/10",
    "CY 0-999 1/10",
    "CC 0-99 *0.5",
    "#R 0-99 *6",
    "#C 0-99 *6",
    "FL 0-99 *-2",
    "",
    "PK",
    "FG 0-49 3",
    "FG 50-99 5",
    "EP 0-99 *1",
    "",
    "DT,DE,LB,CB,S",
    "TKD 0-99 *1",
    "ASD 0-99 *0.5",
    "SK 0-99 *2",
    "IC 0-99 *3",
    "FC 0-99 *2",
    "FF 0-99 *2",
    "PD 0-99 *1",
    "SF 0-99 *2",
    "IR 0-199 6",
    "DR 0-199 6",
};

// The 18 draft rounds match ROSTER_SIZE 18, and the two QB and two Def rounds match ROSTER_QB 3
// and ROSTER_Def 2 as upper bounds. The minimums start 8 players, leaving one flex spot for the
// ninth starter.
Design HeadToHeadDesign() {
  Design d;
  d.id = "10001";
  d.name = "Scrimlet Demo Gridiron League";
  d.franchises = 12;
  d.starters = 9;
  d.limits = {{kQb, 1, 1}, {kRb, 2, 3}, {kWr, 2, 3}, {kTe, 1, 2}, {kPk, 1, 1}, {kDef, 1, 1}};
  d.draft = {kRb, kWr,  kRb, kWr, kQb, kTe, kWr, kRb, kWr,
             kQb, kDef, kPk, kRb, kWr, kTe, kRb, kWr, kDef};
  d.tiebreaker = true;
  d.divisions = 4;
  d.conferences = 2;
  Append(d.settings, {"CONFERENCES 2", "DIVISIONS 4", "CONFERENCE00 Lakes", "CONFERENCE01 Plains",
                      "DIVISION00 North Shore", "DIVISION01 Harbor", "DIVISION02 Prairie",
                      "DIVISION03 Foothills", "DIV_CONF00 CONFERENCE00", "DIV_CONF01 CONFERENCE00",
                      "DIV_CONF02 CONFERENCE01", "DIV_CONF03 CONFERENCE01"});
  Append(d.settings, CommonSettings("YES", 18, "9"));
  Append(d.settings,
         {"PLAYER_LIMIT_UNIT LEAGUE", "BACKUP_PLAYERS 0", "PRECISION 2", "HOME_FIELD_ADVANTAGE 0",
          "ADD_NONSTARTER_POINTS 0", "EXCLUDE_TEAM_AVERAGE NO", "SUBTRACT_DEFENSE NO",
          "USE_BEST_LINEUP NO", "BYE_WEEK_CARRYOVER NO", "QB 1", "RB 2-3", "WR 2-3", "TE 1-2",
          "PK 1", "Def 1", "ROSTER_QB 3", "ROSTER_PK 2", "ROSTER_Def 2"});
  d.rules.assign(std::begin(kHeadToHeadRules), std::end(kHeadToHeadRules));
  return d;
}

// The 16 draft entries match ROSTER_SIZE 16. The minimums total 9 and `starters` is 10, which is
// the "9-10" range written to the settings.
Design TotalPointsDesign() {
  Design d;
  d.id = "10002";
  d.name = "Scrimlet Demo Total Points League";
  d.franchises = 10;
  d.starters = 10;
  d.limits = {{kQb, 1, 2}, {kRb, 2, 3},  {kWr, 3, 4},   {kTe, 1, 1},
              {kPk, 1, 1}, {kDef, 1, 1}, {kCoach, 0, 1}};
  d.draft = {kRb, kWr, kQb, kRb, kWr, kTe, kWr, kRb, kWr, kQb, kDef, kPk, kCoach, kRb, kWr, kTe};
  d.divisions = 2;
  d.conferences = 1;
  Append(d.settings, {"CONFERENCES 1", "DIVISIONS 2", "CONFERENCE00 Demo", "DIVISION00 East",
                      "DIVISION01 West", "DIV_CONF00 CONFERENCE00", "DIV_CONF01 CONFERENCE00"});
  Append(d.settings, CommonSettings("ALL", 16, "9-10"));
  Append(d.settings,
         {"PLAYER_LIMIT_UNIT LEAGUE", "BACKUP_PLAYERS 0", "MIN_FRANCHISE_SCORE 50", "PRECISION 1",
          "ADD_NONSTARTER_POINTS 25", "EXCLUDE_TEAM_AVERAGE NO", "SUBTRACT_DEFENSE NO",
          "USE_BEST_LINEUP YES", "BYE_WEEK_CARRYOVER NO", "Coach 0-1", "QB 1-2", "RB 2-3", "WR 3-4",
          "TE 1", "PK 1", "Def 1", "ROSTER_QB 3", "ROSTER_Coach 1"});
  d.rules.assign(std::begin(kTotalPointsRules), std::end(kTotalPointsRules));
  return d;
}

// The 22 draft rounds plus 2 taxi rookies make the 24 of ROSTER_SIZE. No team defense is drafted
// or limited. The LB, DL and DB limits correspond to the "LB", "DT+DE" and "CB+S" setting lines.
Design DefensivePlayersDesign() {
  Design d;
  d.id = "10003";
  d.name = "Scrimlet Demo IDP League";
  d.franchises = 14;
  d.starters = 14;
  d.limits = {{kQb, 1, 1}, {kRb, 2, 2}, {kWr, 2, 3}, {kTe, 1, 1},
              {kPk, 1, 1}, {kLb, 2, 3}, {kDl, 2, 3}, {kDb, 2, 3}};
  d.draft = {kRb, kWr, kQb, kLb, kDl, kDb, kRb, kWr, kTe, kLb, kDl,
             kDb, kRb, kWr, kQb, kPk, kLb, kDl, kDb, kRb, kWr, kTe};
  d.taxi = 2;
  d.backups = 2;
  d.reserve_lists = true;
  d.divisions = 2;
  d.conferences = 2;
  Append(d.settings, {"CONFERENCES 2", "DIVISIONS 2", "CONFERENCE00 Coastal",
                      "CONFERENCE01 Mountain", "DIVISION00 Atlantic", "DIVISION01 Rockies",
                      "DIV_CONF00 CONFERENCE00", "DIV_CONF01 CONFERENCE01"});
  Append(d.settings, CommonSettings("YES", 24, "14"));
  Append(d.settings,
         {"PLAYER_LIMIT_UNIT DIVISION", "BACKUP_PLAYERS 2", "MIN_PLAYER_SCORE -3", "PRECISION 2",
          "HOME_FIELD_ADVANTAGE 2.5", "ADD_NONSTARTER_POINTS 0", "EXCLUDE_TEAM_AVERAGE NO",
          "SUBTRACT_DEFENSE YES", "USE_BEST_LINEUP NO", "BYE_WEEK_CARRYOVER NO", "QB 1", "RB 2",
          "WR 2-3", "TE 1", "PK 1", "LB 2-3", "DT+DE 2-3", "CB+S 2-3", "ROSTER_QB 3"});
  d.rules.assign(std::begin(kDefensivePlayersRules), std::end(kDefensivePlayersRules));
  return d;
}

// A bigger head-to-head league for timing a late-season home: the
// Gridiron league's rules and draft plan, 16 franchises in four
// divisions. Not served by the demo server.
Design SeasonDesign() {
  // With 16 franchises and the inherited 4 divisions, FranchiseLines puts 4 in each division.
  Design d = HeadToHeadDesign();
  d.id = "10004";
  d.name = "Scrimlet Demo Season League";
  d.franchises = 16;
  return d;
}

// Weeks 1-14 a double round robin's first rounds; the play-offs of weeks
// 15-17 start with byes for the two best seeds.
std::vector<std::string> HeadToHeadSchedule(int franchises) {
  std::vector<std::string> lines;
  for (int week = 1; week <= kLeagueWeeks; ++week) {
    std::string tokens;
    if (week == 15) {
      // This fixed week-15 line names franchises 1 to 12 and so only fits the 12-franchise
      // Gridiron league. Weeks 16 and 17 still take rounds (16-1)%11 = 4 and 5 from the round
      // robin.
      tokens = "1,BYE,2,BYE,3,6,4,5,7,8,9,10,11,12";
    } else {
      // With 12 franchises there are 11 rounds, so weeks 12-14 repeat rounds 0-2.
      tokens = PairTokens(RoundPairs(franchises, (week - 1) % (franchises - 1)));
    }
    lines.push_back("H2H" + base::TwoDigits(week) + " " + tokens);
  }
  return lines;
}

// Every week one game against another franchise and one against the
// league average.
std::vector<std::string> AverageSchedule(int franchises) {
  std::vector<std::string> lines;
  for (int week = 1; week <= kLeagueWeeks; ++week) {
    std::string tokens = PairTokens(RoundPairs(franchises, (week - 1) % (franchises - 1)));
    // Each franchise also gets an "n,AVG" pair after the real pairs; for 14 franchises, week 1
    // ends with "1,AVG,...,14,AVG".
    for (int n = 1; n <= franchises; ++n) tokens += "," + std::to_string(n) + ",AVG";
    lines.push_back("H2H" + base::TwoDigits(week) + " " + tokens);
  }
  return lines;
}

// A round robin every week of the season, no play-offs.
std::vector<std::string> RoundRobinSchedule(int franchises) {
  std::vector<std::string> lines;
  for (int week = 1; week <= kLeagueWeeks; ++week) {
    // With 16 franchises there are 15 rounds, so weeks 16 and 17 repeat rounds 0 and 1.
    lines.push_back("H2H" + base::TwoDigits(week) + " " +
                    PairTokens(RoundPairs(franchises, (week - 1) % (franchises - 1))));
  }
  return lines;
}

}  // namespace

const DemoFranchise* DemoLeague::Franchise(int number) const {
  // Franchise numbers are 1-based; any number outside 1..size gives null.
  if (number < 1 || number > static_cast<int>(franchises.size())) return nullptr;
  return &franchises[static_cast<size_t>(number - 1)];
}

std::vector<std::string> DemoLeague::MatchupLines(int week) const {
  // The key includes the space after the two-digit week. The total points league has no H2H lines,
  // so it always gets an empty result.
  const std::string key = "H2H" + base::TwoDigits(week) + " ";
  std::vector<std::string> lines;
  for (const std::string& line : settings) {
    if (base::StartsWith(line, key)) lines.push_back(line);
  }
  return lines;
}

league::LeagueFileSections DemoLeague::FileSections(const std::string& server_label) const {
  league::LeagueFileSections sections;
  sections.server_label = server_label;
  sections.settings = settings;
  sections.has_rules = true;
  sections.rules = rules;
  sections.score_adjustments = score_adjustments;
  sections.players = players;
  for (size_t i = 0; i < franchises.size(); ++i) {
    // Franchises are numbered 1..N in the order Make created them.
    sections.franchises.push_back({static_cast<int>(i) + 1, franchises[i].lines});
  }
  return sections;
}

std::vector<DemoLeague> MakeDemoLeagues(const NflWorld& world, uint64_t seed) {
  std::vector<DemoLeague> leagues;
  const Design head_to_head = HeadToHeadDesign();
  // XORing the seed with the league id gives each league its own random stream. The name offsets
  // 0, 12 and 22 follow the franchise counts 12 and 10, so no served league repeats another's
  // franchise names.
  leagues.push_back(LeagueMaker(world, head_to_head, seed ^ 10001)
                        .Make(0, HeadToHeadSchedule(head_to_head.franchises)));
  const Design total_points = TotalPointsDesign();
  leagues.push_back(LeagueMaker(world, total_points, seed ^ 10002).Make(12, {}));
  const Design defensive = DefensivePlayersDesign();
  leagues.push_back(
      LeagueMaker(world, defensive, seed ^ 10003).Make(22, AverageSchedule(defensive.franchises)));
  return leagues;
}

DemoLeague MakeSeasonLeague(const NflWorld& world, uint64_t seed) {
  const Design design = SeasonDesign();
  // Starting at name 0 with 16 franchises, this league reuses the Gridiron league's names and four
  // of the total points league's names.
  return LeagueMaker(world, design, seed ^ 10004).Make(0, RoundRobinSchedule(design.franchises));
}

}  // namespace scrimlet::demo
