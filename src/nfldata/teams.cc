/*
 * Builds the team table once from constant rows, with entry 0 standing for no team, and answers
 * lookups by number, by conference and division, and by free text. ProTeams builds its table on
 * first use. UpperNames builds an upper-cased copy of the searched names from it on its own first
 * use. FindTeam normalizes the input and matches it against those copies, one field at a time in a
 * fixed order. SortTeams orders team numbers by one of the table's texts and returns each team's
 * position as well.
 */
#include "nfldata/teams.h"

#include <algorithm>

#include "base/seasons.h"
#include "base/text.h"

namespace scrimlet::nfldata {

namespace {

// One row per team in number order: row i becomes team i + 1, so the order of kTeams fixes every
// team number.
struct TeamRow {
  const char* name;
  const char* abbreviation;
  const char* display;
  const char* alternate;
  Conference conference;
  Division division;
};

// clang-format off
constexpr TeamRow kTeams[kMaxTeams] = {
    {"Buffalo Bills", "BUF", "BUF", "BUF", kAfc, kEast},
    {"Indianapolis Colts", "IND", "IND", "IND", kAfc, kSouth},
    {"Miami Dolphins", "MIA", "MIA", "MIA", kAfc, kEast},
    {"New England Patriots", "NE ", "NEP", "NE ", kAfc, kEast},
    {"New York Jets", "NYJ", "NYJ", "NYJ", kAfc, kEast},
    {"Cincinnati Bengals", "CIN", "CIN", "CIN", kAfc, kNorth},
    {"Cleveland Browns", "CLE", "CLE", "CLE", kAfc, kNorth},
    {"Tennessee Titans", "TEN", "TEN", "TEN", kAfc, kSouth},
    {"Jacksonville Jaguars", "JAX", "JAC", "JAX", kAfc, kSouth},
    {"Pittsburgh Steelers", "PIT", "PIT", "PIT", kAfc, kNorth},
    {"Denver Broncos", "DEN", "DEN", "DEN", kAfc, kWest},
    {"Kansas City Chiefs", "KC ", "KCC", "KC ", kAfc, kWest},
    {"Las Vegas Raiders", "LVR", "LVR", "LVR", kAfc, kWest},
    {"Los Angeles Chargers", "LAC", "LAC", "LAC", kAfc, kWest},
    {"Seattle Seahawks", "SEA", "SEA", "SEA", kNfc, kWest},
    {"Dallas Cowboys", "DAL", "DAL", "DAL", kNfc, kEast},
    {"New York Giants", "NYG", "NYG", "NYG", kNfc, kEast},
    {"Philadelphia Eagles", "PHI", "PHI", "PHI", kNfc, kEast},
    {"Arizona Cardinals", "ARI", "ARI", "ARI", kNfc, kWest},
    {"Washington Commanders", "WAS", "WAS", "WSH", kNfc, kEast},
    {"Chicago Bears", "CHI", "CHI", "CHI", kNfc, kNorth},
    {"Detroit Lions", "DET", "DET", "DET", kNfc, kNorth},
    {"Green Bay Packers", "GB ", "GBP", "GB ", kNfc, kNorth},
    {"Minnesota Vikings", "MIN", "MIN", "MIN", kNfc, kNorth},
    {"Tampa Bay Buccaneers", "TB ", "TBB", "TB ", kNfc, kSouth},
    {"Atlanta Falcons", "ATL", "ATL", "ATL", kNfc, kSouth},
    {"Carolina Panthers", "CAR", "CAR", "CAR", kNfc, kSouth},
    {"Los Angeles Rams", "LAR", "LAR", "LA", kNfc, kWest},
    {"New Orleans Saints", "NO ", "NOS", "NO ", kNfc, kSouth},
    {"San Francisco 49ers", "SF ", "SFO", "SF ", kNfc, kWest},
    {"Baltimore Ravens", "BAL", "BAL", "BAL", kAfc, kNorth},
    {"Houston Texans", "HOU", "HOU", "HOU", kAfc, kSouth},
};
// clang-format on

// Buffalo's bye weeks of 1994-2010.
constexpr int kBuffaloByes[] = {8, 4, 5, 5, 4, 13, 4, 5, 10, 9, 3, 9, 8, 6, 6, 9, 6};

const std::array<std::string, 3> kConferenceNames = {"", "AFC", "NFC"};
const std::array<std::string, 8> kDivisionNames = {"AFC East",  "AFC North", "AFC South",
                                                   "AFC West",  "NFC East",  "NFC North",
                                                   "NFC South", "NFC West"};

std::array<ProTeamEntry, kMaxTeams + 1> BuildTable() {
  std::array<ProTeamEntry, kMaxTeams + 1> table;
  ProTeamEntry& none = table[0];
  none.number = 0;
  none.name = "(none)  ";
  none.abbreviation = "---";
  none.nickname = "(none)    ";
  none.city = "(none)";
  none.display_abbreviation = "FA";
  none.alternate_abbreviation = "---";
  none.division_name = "None";
  for (int i = 0; i < kMaxTeams; ++i) {
    const TeamRow& row = kTeams[i];
    ProTeamEntry& e = table[i + 1];
    e.number = static_cast<uint8_t>(i + 1);
    e.conference = row.conference;
    e.division = row.division;
    e.name = row.name;
    e.abbreviation = row.abbreviation;
    e.display_abbreviation = row.display;
    e.alternate_abbreviation = row.alternate;
    // Splits at the last blank: "San Francisco 49ers" gives city "San Francisco" and nickname
    // "49ers".
    size_t blank = e.name.rfind(' ');
    e.nickname = e.name.substr(blank + 1);
    e.city = e.name.substr(0, blank);
    // Conference and division are 1-based; NFC West gives (2 - 1) * 4 + (4 - 1) = 7, the last
    // entry of kDivisionNames.
    e.division_name = kDivisionNames[(row.conference - 1) * 4 + (row.division - 1)];
  }
  return table;
}

// The names FindTeam compares, in upper case once: every call would
// otherwise upper-case the whole table again, and a league's player list
// asks for hundreds of teams.
struct UpperTeamNames {
  std::string name;
  std::string nickname;
  std::string city;
  std::string abbreviation;
  std::string display_abbreviation;
  std::string alternate_abbreviation;
};

const std::array<UpperTeamNames, kMaxTeams + 1>& UpperNames() {
  // Function-local static, built once on the first call from the ProTeams() table.
  static const std::array<UpperTeamNames, kMaxTeams + 1> table = [] {
    std::array<UpperTeamNames, kMaxTeams + 1> upper;
    for (size_t t = 0; t < upper.size(); ++t) {
      const ProTeamEntry& e = ProTeams()[t];
      upper[t] = {base::UpperCase(e.name),
                  base::UpperCase(e.nickname),
                  base::UpperCase(e.city),
                  base::UpperCase(e.abbreviation),
                  base::UpperCase(e.display_abbreviation),
                  base::UpperCase(e.alternate_abbreviation)};
    }
    return upper;
  }();
  return table;
}

// An empty candidate never matches, since it would be found at position 0 of any text. Without
// prefix_only the candidate may stand anywhere, so "GREEN BAY PACKERS FAN" still matches the full
// name.
bool Matches(std::string_view text, std::string_view candidate, bool prefix_only) {
  if (candidate.empty()) return false;
  size_t at = text.find(candidate);
  if (at == std::string_view::npos) return false;
  return !prefix_only || at == 0;
}

}  // namespace

const std::array<ProTeamEntry, kMaxTeams + 1>& ProTeams() {
  static const std::array<ProTeamEntry, kMaxTeams + 1> table = BuildTable();
  return table;
}

const ProTeamEntry& ProTeam(int team) {
  const auto& table = ProTeams();
  // Numbers out of range, 0 and negatives included, get the (none) entry instead of indexing past
  // the array.
  if (team < 1 || team > kMaxTeams) return table[0];
  return table[static_cast<size_t>(team)];
}

const std::string& ConferenceName(int conference) {
  // Index 0 holds the empty name returned for any conference other than 1 or 2.
  if (conference < 1 || conference > 2) return kConferenceNames[0];
  return kConferenceNames[static_cast<size_t>(conference)];
}

const std::string& DivisionName(int conference, int division) {
  static const std::string kNone = "None";
  if (conference < 1 || conference > 2 || division < 1 || division > 4) return kNone;
  return kDivisionNames[static_cast<size_t>((conference - 1) * 4 + (division - 1))];
}

int HistoricalByeWeek(int team, int season) {
  // Season 1994 is index 0, so 1994-2010 covers all 17 entries of kBuffaloByes.
  if (team == 1 && season >= 1994 && season <= 2010) return kBuffaloByes[season - 1994];
  return 0;
}

int FindTeam(std::string_view raw, bool prefix_only, FindTeamMode mode) {
  // Trimmed and upper-cased to compare with the UpperNames copies; some alternate codes are then
  // rewritten to the table's codes.
  std::string text = base::UpperCase(base::Trim(raw));
  text = base::ReplaceAll(text, "ARZ", "ARI");
  text = base::ReplaceAll(text, "CLV", "CLE");
  text = base::ReplaceAll(text, "LV", "LVR");
  // Two-letter input gets the blank that two-letter abbreviations carry, so "ne" becomes "NE " and
  // can match New England's abbreviation.
  if (text.size() == 2) text += ' ';
  // Puts a period after "ST", so "ST LOUIS" reads "ST. LOUIS".
  if (size_t at = text.find("ST LOUIS"); at != std::string::npos) {
    // Built anew rather than with insert(): g++ 12 at -O3 misreads insert()
    // as an overlapping copy and fails the build.
    text = text.substr(0, at + 2) + "." + text.substr(at + 2);
  }

  const auto& teams = UpperNames();
  const bool any = mode == FindTeamMode::kAny;
  // Scans teams 1-32 for one field and returns the first match, so when a text matches several
  // teams the lowest number wins; team 0 is never returned.
  auto search = [&](std::string UpperTeamNames::*field) -> int {
    for (int t = 1; t <= kMaxTeams; ++t) {
      if (Matches(text, teams[static_cast<size_t>(t)].*field, prefix_only)) return t;
    }
    return 0;
  };

  // In kAny mode the fields are tried in this order, each across all teams, and the first field
  // with a match decides.
  if (mode == FindTeamMode::kFullName || any) {
    if (int t = search(&UpperTeamNames::name)) return t;
  }
  if (mode == FindTeamMode::kNickname || any) {
    if (int t = search(&UpperTeamNames::nickname)) return t;
  }
  if (mode == FindTeamMode::kCity || any) {
    for (int t = 1; t <= kMaxTeams; ++t) {
      const UpperTeamNames& e = teams[static_cast<size_t>(t)];
      if (Matches(text, e.city, prefix_only)) return t;
      // Teams 5 and 17 share a city, so their "NY" and "N.Y." forms are checked as the loop
      // reaches those numbers.
      if (t == 5 &&
          (Matches(text, "NY JETS", prefix_only) || Matches(text, "N.Y. JETS", prefix_only))) {
        return t;
      }
      if (t == 17 &&
          (Matches(text, "NY GIANTS", prefix_only) || Matches(text, "N.Y. GIANTS", prefix_only))) {
        return t;
      }
    }
  }
  // Abbreviations are tried only for kAny with prefix_only; in every other case a text holding
  // only an abbreviation finds no team.
  if (any && prefix_only) {
    if (int t = search(&UpperTeamNames::abbreviation)) return t;
    if (int t = search(&UpperTeamNames::display_abbreviation)) return t;
    if (int t = search(&UpperTeamNames::alternate_abbreviation)) return t;
  }
  // Tried in every mode once all else fails: "OILERS" anywhere in the text gives team 8, the
  // Tennessee Titans row.
  if (base::Contains(text, "OILERS")) return 8;
  return 0;
}

TeamOrder SortTeams(TeamSortKind kind, int season) {
  const int count = base::TeamsInSeason(season);
  const auto& teams = ProTeams();
  auto key = [&](int t) -> const std::string& {
    const ProTeamEntry& e = teams[static_cast<size_t>(t)];
    switch (kind) {
      case TeamSortKind::kCity:
        return e.city;
      case TeamSortKind::kNickname:
        return e.nickname;
      case TeamSortKind::kAbbreviation:
        return e.abbreviation;
      case TeamSortKind::kName:
        break;
    }
    return e.name;
  };
  TeamOrder order;
  // Team 0 is sorted along with the rest, so "(none)" is placed by its text rather than kept
  // first.
  for (int t = 0; t <= count; ++t) order.sorted.push_back(t);
  // stable_sort keeps teams with equal keys in number order.
  std::stable_sort(order.sorted.begin(), order.sorted.end(),
                   [&](int a, int b) { return key(a) < key(b); });
  // rank is the inverse of sorted, indexed by team number: if sorted starts {3, 0, ...}, rank[3] =
  // 0 and rank[0] = 1.
  order.rank.assign(static_cast<size_t>(count + 1), 0);
  for (size_t i = 0; i < order.sorted.size(); ++i) {
    order.rank[static_cast<size_t>(order.sorted[i])] = static_cast<int>(i);
  }
  return order;
}

}  // namespace scrimlet::nfldata
