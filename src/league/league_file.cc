/*
 * Loads a league from its file text and writes that text back out. LoadLeagueText indexes the text
 * once with LeagueFileText. It then reads the [LINFO] settings (including the position rules and
 * the weekly schedule), the rules text, the score adjustments and the league players. After that
 * it reads each FRANCHISEnnnn section, calling SetFranchiseCount(league, -1) before each one, and
 * appends a league average team last when the schedule named AVG. SectionReader and WeekKeys turn
 * key lookups into typed values. CarryOverLineups runs later, once rosters are built, and
 * FormatLeagueFile and WriteLeagueFile turn sections gathered by the import into the file.
 */
#include "league/league_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "base/files.h"
#include "base/text.h"
#include "league/league_file_text.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"

namespace scrimlet::league {

namespace {

// Section names as they appear between brackets; a franchise section adds its number padded to
// kFranchiseDigits digits.
constexpr std::string_view kSettingsSection = "LINFO";
constexpr std::string_view kRulesSection = "RULES";
constexpr std::string_view kAdjustmentsSection = "SCOREADJ";
constexpr std::string_view kPlayersSection = "PLAYERS";
constexpr std::string_view kFranchiseSectionPrefix = "FRANCHISE";
constexpr int kFranchiseDigits = 4;
// Keys built from a display abbreviation are cut to these lengths.
constexpr size_t kTeamPositionKeyLength = 7;
// "ROSTER_" plus "Coach" gives "ROSTER_Coach", exactly 12 characters.
constexpr size_t kRosterLimitKeyLength = 12;
// In "DIV_CONF1 CONFERENCE2 East", find skips the "CONF" of the key and lands on "CONFERENCE2",
// and erasing 11 characters there leaves "DIV_CONF1  East".
constexpr size_t kDivisionConferenceCut = 11;  // "CONFERENCE" and one digit

// A combined starter key: its range goes on the rule of limits_in, and the first member_count
// members are marked limited with limits_in as their lineup group. WR+TE lists only the tight end
// because the wide receiver is limits_in itself, so its second slot is never read.
struct PositionGroup {
  std::string_view key;
  nfldata::Position limits_in;
  std::array<nfldata::Position, 2> members;
  size_t member_count;
};

constexpr PositionGroup kPositionGroups[] = {
    {"WR+TE", nfldata::kWideReceiver, {nfldata::kTightEnd, nfldata::kUnassigned}, 1},
    {"RB+WR+TE", nfldata::kRunningBack, {nfldata::kWideReceiver, nfldata::kTightEnd}, 2},
    {"DT+DE", nfldata::kDefensiveLineman, {nfldata::kDefensiveTackle, nfldata::kDefensiveEnd}, 2},
    {"CB+S", nfldata::kDefensiveBack, {nfldata::kCornerback, nfldata::kSafety}, 2},
};

// "<prefix><two-digit week>" keys of one week, built in place: a
// franchise asks for a dozen of them every week of the season. A key is
// valid until the next one is built.
class WeekKeys {
 public:
  // REQUIRES: 0 <= week <= 99.
  explicit WeekKeys(int week)
      : digits_{static_cast<char>('0' + week / 10), static_cast<char>('0' + week % 10)} {}

  // Copies at most 30 prefix characters and then the two week digits, so prefix "RESULTS" at week
  // 7 gives "RESULTS07". The view points into key_, so the next call overwrites it, and each key
  // must be used before another is built.
  std::string_view operator()(std::string_view prefix) {
    const size_t length = std::min(prefix.size(), sizeof(key_) - 2);
    prefix.copy(key_, length);
    key_[length] = digits_[0];
    key_[length + 1] = digits_[1];
    return std::string_view(key_, length + 2);
  }

 private:
  // Fixed at construction; key_ holds up to 30 prefix characters plus these two digits.
  char digits_[2];
  char key_[32];
};

std::string FranchiseSectionName(int number) {
  return std::string(kFranchiseSectionPrefix) + base::ZeroPad(number, kFranchiseDigits);
}

// Reads the keys of one section.
class SectionReader {
 public:
  // Keeps a reference into `file`, or to the shared empty section when the name is absent, so the
  // file must outlive the reader.
  SectionReader(const LeagueFileText& file, std::string_view section)
      : section_(file.Find(section)) {}

  const LeagueFileText::Section& section() const { return section_; }

  // A missing key reads as the empty string, which gives Present false, Flag false, Integer 0 (or
  // its default), Real 0, a 0..0 Range and no Ids.
  const std::string& Text(std::string_view key) const { return section_.Value(key); }
  bool Present(std::string_view key) const { return !Text(key).empty(); }
  bool Flag(std::string_view key) const { return FlagValue(Text(key)); }
  int Integer(std::string_view key, std::string_view default_text = "") const {
    return IntegerValue(Text(key), default_text);
  }
  double Real(std::string_view key) const { return RealValue(Text(key)); }
  StarterRange Range(std::string_view key) const { return RangeValue(Text(key)); }
  std::vector<int> Ids(std::string_view key) const { return IdListValue(Text(key)); }

 private:
  const LeagueFileText::Section& section_;
};

// Scans raw lines rather than keys, so every matching line is kept in file order, including
// repeated keys that the key index would collapse to the last one.
void KeepDivisionConferenceLines(const LeagueFileText& file, League& league) {
  for (const std::string& line : file.Lines(kSettingsSection)) {
    if (base::StartsWith(line, "DIVISION") || base::StartsWith(line, "CONFERENCE")) {
      league.division_conferences.push_back(line);
    } else if (base::StartsWith(line, "DIV_CONF")) {
      std::string kept = line;
      size_t at = kept.find("CONFERENCE");
      if (at != std::string::npos) kept.erase(at, kDivisionConferenceCut);
      league.division_conferences.push_back(std::move(kept));
    }
  }
}

// Resets the rule of every position from 1 through kLastPosition, so this must run before anything
// else writes a rule. When both the plain key and the team key are present, the team range
// overwrites the minimum and maximum while limited stays true. A roster limit of 0, whether
// missing or not an integer, keeps the default of a fresh rule.
void ReadPositionKeys(const SectionReader& info, bool bye_week_carryover, NewFantasyLeague& s) {
  for (int position = 1; position <= nfldata::kLastPosition; ++position) {
    PositionLineupRule& rule = s.lineup_rules[static_cast<size_t>(position)];
    rule = PositionLineupRule();
    rule.bye_week_carryover = bye_week_carryover ? 1 : 0;
    const std::string& abbreviation = nfldata::PositionOf(position).display_abbreviation;
    // A position without a display abbreviation has no keys; it keeps the reset rule and the bye
    // week carryover.
    if (abbreviation.empty()) continue;

    if (info.Present(abbreviation)) {
      StarterRange range = info.Range(abbreviation);
      rule.limited = true;
      rule.minimum_starters = range.minimum;
      rule.maximum_starters = range.maximum;
    }
    std::string team_key = ("TM" + abbreviation).substr(0, kTeamPositionKeyLength);
    if (info.Present(team_key)) {
      StarterRange range = info.Range(team_key);
      rule.team_position = true;
      rule.minimum_starters = range.minimum;
      rule.maximum_starters = range.maximum;
    }
    std::string roster_key = ("ROSTER_" + abbreviation).substr(0, kRosterLimitKeyLength);
    int roster_limit = info.Integer(roster_key);
    if (roster_limit != 0) rule.roster_limit = roster_limit;
  }
}

// Runs after ReadPositionKeys, so a group range replaces the range of limits_in's own key. For
// example, "RB+WR+TE 2-4" makes the running back rule 2..4 and points the wide receiver and tight
// end rules at the running back group.
void ReadPositionGroups(const SectionReader& info, NewFantasyLeague& s) {
  for (const PositionGroup& group : kPositionGroups) {
    if (!info.Present(group.key)) continue;
    StarterRange range = info.Range(group.key);
    PositionLineupRule& first = s.lineup_rules[group.limits_in];
    first.limited = true;
    first.minimum_starters = range.minimum;
    first.maximum_starters = range.maximum;
    for (size_t i = 0; i < group.member_count; ++i) {
      PositionLineupRule& member = s.lineup_rules[group.members[i]];
      member.limited = true;
      member.lineup_group = group.limits_in;
    }
  }
}

// One schedule key: pairs of franchise tokens, the first away, the second
// home. A bad token drops itself, or the pair it would complete.
void ReadScheduleWeek(League& league, int week, std::string_view value) {
  // Tokens are checked against this count, so ReadSettings must set franchise_count before reading
  // the schedule.
  int franchises = league.settings.franchise_count;
  bool have_first = false;
  int first = 0;
  int pairs = 0;
  // At most kMaxMatchupsPerWeek pairs are read; any further tokens are ignored.
  for (FieldReader tokens(value, ','); !tokens.Done() && pairs < kMaxMatchupsPerWeek;) {
    std::string token = tokens.Next();
    std::optional<int> franchise;
    if (token == "BYE" || token.empty()) {
      franchise = 0;
    } else if (token == "AVG") {
      // The league average takes the index just past the last franchise; LoadLeagueText later
      // appends a team in that place when this flag is set.
      franchise = franchises + 1;
      league.settings.uses_league_average = true;
    } else if (std::optional<int32_t> number = base::ParseInt(token)) {
      // A number naming no franchise would send every reader of the
      // matchup past the franchise array: it counts as a bad token.
      if (*number >= 0 && *number <= franchises) franchise = *number;
    }
    // For "1,X,3,4", the bad X drops the pending 1, and only 3 against 4 becomes a matchup.
    if (!franchise) {
      have_first = false;
      continue;
    }
    if (!have_first) {
      first = *franchise;
      have_first = true;
      continue;
    }
    // Pairs are numbered from 1 in the order they complete.
    ++pairs;
    FantasyGame& game = league.games[FindMatchup(league, week, pairs, true)];
    game.away_franchise = first;
    game.home_franchise = *franchise;
    have_first = false;
  }
}

void ReadSettings(const LeagueFileText& file, const LeagueLoadOptions& options, League& league) {
  SectionReader info(file, kSettingsSection);
  NewFantasyLeague& s = league.settings;
  league.server_label = info.Text("SERVER");
  s.league_name = info.Text("LEAGUE_NAME");
  // Clamped before the schedule and the franchise loop use it as an index bound.
  s.franchise_count = std::clamp(info.Integer("FRANCHISES"), 0, kMaxFranchises);
  s.conference_count = info.Integer("CONFERENCES");
  s.division_count = info.Integer("DIVISIONS");
  KeepDivisionConferenceLines(file, league);
  std::string h2h = base::UpperCase(info.Text("H2H"));
  // Any value other than these three, such as "YES", turns head-to-head play on.
  s.no_head_to_head = h2h == "NO" || h2h == "ALL" || h2h.empty();
  s.roster_size = info.Integer("ROSTER_SIZE");
  s.rosters_per_player = info.Integer("ROSTERS_PER_PLAYER");
  const std::string& unit = info.Text("PLAYER_LIMIT_UNIT");
  // Matched case-sensitively; any other value, including an empty one, counts per league.
  s.player_limit_unit = unit == "CONFERENCE" ? kLimitPerConference
                        : unit == "DIVISION" ? kLimitPerDivision
                                             : kLimitPerLeague;
  StarterRange starters = info.Range("STARTERS");
  s.starters_minimum = starters.minimum;
  s.starters_maximum = starters.maximum;
  // Defaults apply only to an empty value; a non-integer such as "x" still gives 0.
  s.start_week = info.Integer("START_WEEK", "1");
  s.weeks_per_season = info.Integer("WEEKS_PER_SEASON", "17");
  s.lineup_copy = info.Flag("PREV_COPY") || info.Flag("PRELIM_COPY") || info.Flag("FINAL_COPY");
  s.hide_starters = info.Flag("HIDE_STARTERS");
  s.times_player_can_start = info.Integer("TIMES_PLAYER_CAN_START");
  s.backup_players = info.Integer("BACKUP_PLAYERS");
  // The flag separates an absent minimum from an explicit 0.
  if (info.Present("MIN_FRANCHISE_SCORE")) {
    s.minimum_franchise_score_given = true;
    s.minimum_franchise_score = info.Real("MIN_FRANCHISE_SCORE");
  }
  s.precision = info.Integer("PRECISION");
  s.home_field_advantage = info.Real("HOME_FIELD_ADVANTAGE");
  s.add_nonstarter_points = info.Integer("ADD_NONSTARTER_POINTS");
  s.exclude_team_average = info.Flag("EXCLUDE_TEAM_AVERAGE");
  s.subtract_defense = info.Flag("SUBTRACT_DEFENSE");
  // Fixed for every loaded league rather than read from the file.
  s.per_unit_rounding_mode = kLoadedPerUnitRoundingMode;
  s.round_player_totals = true;
  s.delay_points_against = options.delay_points_against;
  s.use_best_lineup = info.Flag("USE_BEST_LINEUP");

  ReadPositionKeys(info, info.Flag("BYE_WEEK_CARRYOVER"), s);
  // Must follow ReadPositionKeys, which would otherwise wipe these fields when it resets each
  // rule.
  if (info.Present("MIN_PLAYER_SCORE")) {
    double minimum = info.Real("MIN_PLAYER_SCORE");
    for (int position = 1; position <= nfldata::kLastPosition; ++position) {
      s.lineup_rules[static_cast<size_t>(position)].minimum_score_given = true;
      s.lineup_rules[static_cast<size_t>(position)].minimum_score = minimum;
    }
  }
  ReadPositionGroups(info, s);

  // Matchups are cleared first because ReadScheduleWeek only fills the pairs it finds.
  ClearMatchups(league);
  for (int week = 1; week <= kScheduleWeeks; ++week) {
    // Week 3 reads key "H2H03"; a missing key gives an empty value and no matchups.
    ReadScheduleWeek(league, week, info.Text("H2H" + base::TwoDigits(week)));
  }
}

bool IsLineupPlayerId(int id) { return id >= kFirstLineupPlayerId && id <= kLastLineupPlayerId; }

// "id week points description".
void ReadScoreAdjustments(const LeagueFileText& file, League& league) {
  for (const std::string& line : file.Lines(kAdjustmentsSection)) {
    std::string rest = line;
    std::optional<int32_t> id = base::ParseInt(base::NextField(rest, ' '));
    std::optional<int32_t> week = base::ParseInt(base::NextField(rest, ' '));
    std::optional<double> points = base::ParseReal(base::NextField(rest, ' '));
    if (!id || !week || !points || !IsLineupPlayerId(*id)) continue;
    AddScoreAdjustment(league, *id, *week, *points, base::Trim(rest));
  }
}

// Position codes as the league host writes them: abbreviations and
// detailed codes, or the display abbreviation ("Coach").
int PositionOfCode(std::string_view code) {
  int position = nfldata::PositionIndex(code, true, true);
  if (position != 0) return position;
  std::string upper = base::UpperCase(base::Trim(code));
  for (int p = 1; p <= nfldata::kLastPosition; ++p) {
    if (base::UpperCase(nfldata::PositionOf(p).display_abbreviation) == upper) return p;
  }
  return 0;
}

// "id name|team|position".
void ReadLeaguePlayers(const LeagueFileText& file, League& league) {
  for (const std::string& line : file.Lines(kPlayersSection)) {
    std::string rest = line;
    std::optional<int32_t> id = base::ParseInt(base::NextField(rest, ' '));
    if (!id || !IsLineupPlayerId(*id)) continue;
    std::string name = base::NextField(rest, '|');
    std::string team = base::NextField(rest, '|');
    std::string position = base::NextField(rest, '|');
    if (size_t comma = name.find(", "); comma != std::string::npos) name.erase(comma + 1, 1);
    if (name.size() > kLeaguePlayerNameLength) name.resize(kLeaguePlayerNameLength);
    LeaguePlayer& player = AddLeaguePlayer(league);
    player.player_id = *id;
    player.name = std::move(name);
    player.nfl_team = nfldata::FindTeam(team, true, nfldata::FindTeamMode::kAny);
    player.position = PositionOfCode(position);
  }
}

struct EntryFlags {
  bool taxi_squad = false;
  bool injured_reserve = false;
  bool tiebreaker = false;
};

// Returns the number of entries made.
size_t SetEntries(League& league, int week, int franchise, const std::vector<int>& ids,
                  EntryFlags flags, int status) {
  for (int id : ids) {
    SetLineupEntry(league, week, franchise, id, flags.taxi_squad, flags.injured_reserve,
                   flags.tiebreaker, status);
  }
  return ids.size();
}

// Each flag set marks at most one kind of entry.
constexpr EntryFlags kNoFlags{};
constexpr EntryFlags kTaxiSquad{true, false, false};
constexpr EntryFlags kInjuredReserve{false, true, false};
constexpr EntryFlags kTiebreaker{false, false, true};

// The keys of one week of franchise n: its results, lineup and
// adjustment. Returns the lineup entries made (injured reserve and taxi
// squad entries do not count).
size_t ReadFranchiseWeek(const SectionReader& section, int n, int w, League& league) {
  const NewFantasyLeague& s = league.settings;
  FantasyTeam& team = league.teams[static_cast<size_t>(n)];
  WeekKeys key(w);
  // The other four results are read only when RESULTS is present; any of them that is missing
  // reads as 0.
  if (section.Present(key("RESULTS"))) {
    WeekResults& results = team.weeks[static_cast<size_t>(w)];
    results.starter_points = section.Real(key("RESULTS"));
    results.potential_points = section.Real(key("POTENTIAL_POINTS"));
    results.offensive_points = section.Real(key("OFFENSIVE_POINTS"));
    results.defensive_points = section.Real(key("DEFENSIVE_POINTS"));
    results.week_points = section.Real(key("WEEKLY_POINTS"));
  }
  // Only a number is a figure to compare our own with.
  team.host_week_points[static_cast<size_t>(w)] =
      base::ParseReal(section.Text(key("WEEKLY_POINTS")));

  size_t made = SetEntries(league, w, n, section.Ids(key("STARTERS")), kNoFlags, kStarter);
  made += SetEntries(league, w, n, section.Ids(key("NONSTARTERS")), kNoFlags, kNonStarter);
  made += SetEntries(league, w, n, section.Ids(key("TIEBREAKER")), kTiebreaker, kNonStarter);
  // Backups take consecutive statuses from kFirstBackup in list order, so the second listed backup
  // gets kFirstBackup + 1.
  if (s.backup_players > 0) {
    int status = kFirstBackup;
    for (int id : section.Ids(key("BACKUP"))) {
      SetLineupEntry(league, w, n, id, false, false, false, status++);
      ++made;
    }
  }

  // These entries are left out of `made`, so a week holding only injured reserve or taxi squad ids
  // still counts as having no lineup.
  SetEntries(league, w, n, section.Ids(key("INJURED_RESERVE")), kInjuredReserve, kNonStarter);
  SetEntries(league, w, n, section.Ids(key("TAXI_SQUAD")), kTaxiSquad, kNonStarter);
  std::string adjust = section.Text(key("ADJUST"));
  // "-3 Late lineup" adds -3 points with the description "Late lineup"; a zero or non-numeric
  // first field adds nothing.
  std::optional<double> points = base::ParseReal(base::NextField(adjust, ' '));
  if (points && *points != 0) AddScoreAdjustment(league, -n, w, *points, base::Trim(adjust));
  return made;
}

void ReadFranchise(const LeagueFileText& file, int n, const LeagueLoadOptions& options,
                   League& league) {
  // A missing section yields empty values, but LoadLeagueText calls this only for a section with
  // lines.
  SectionReader section(file, FranchiseSectionName(n));
  const NewFantasyLeague& s = league.settings;
  FantasyTeam& team = league.teams[static_cast<size_t>(n)];
  team.name = section.Text("FRANCHISE_NAME");
  team.division = PlusOne(section.Integer("FRANCHISE_DIVISION"));
  std::vector<int> roster = section.Ids("ROSTER");
  std::vector<int> injured = section.Ids("INJURED_RESERVE");
  std::vector<int> taxi = section.Ids("TAXI_SQUAD");
  // Roster, injured reserve and taxi squad become entries of week 1; the lists are kept for the
  // fallback lineup below.
  SetEntries(league, 1, n, roster, kNoFlags, kNonStarter);
  SetEntries(league, 1, n, injured, kInjuredReserve, kNonStarter);
  SetEntries(league, 1, n, taxi, kTaxiSquad, kNonStarter);

  // Every week key ends in its two-digit week: a week no key names needs
  // none of its dozen looked up (a franchise of a few lines would
  // otherwise cost hundreds of look-ups).
  std::array<bool, kWeekBlocks> named{};
  section.section().ForEachKey([&named](std::string_view key) {
    // "STARTERS05" marks week 5. "ROSTER" ends in letters and marks nothing. Any key that happens
    // to end in two digits only costs a needless week read.
    if (key.size() < 2) return;
    const char tens = key[key.size() - 2];
    const char ones = key.back();
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return;
    const int week = (tens - '0') * 10 + (ones - '0');
    if (week < kWeekBlocks) named[static_cast<size_t>(week)] = true;
  });

  // Week blocks end at week 23, whatever the file claims.
  int last_week = std::min(s.weeks_per_season, kLastWeekBlock);
  for (int w = 1; w <= last_week; ++w) {
    bool no_lineup = true;
    // A named week that still produced no lineup entries gets the fallback as well.
    if (named[static_cast<size_t>(w)]) {
      no_lineup = ReadFranchiseWeek(section, n, w, league) == 0;
    } else {
      // A week with no keys has no host figure to compare with.
      team.host_week_points[static_cast<size_t>(w)].reset();
    }

    bool full_roster_starts = s.roster_size == s.starters_maximum;
    // The fallback is made only for the selected week, and only when lineup copy is off or every
    // roster spot starts. With roster_size 9 and starters_maximum 9, all nine rostered players
    // start even when lineup copy is on. A selected week beyond last_week gets no fallback.
    if (no_lineup && w == options.selected_week && (!s.lineup_copy || full_roster_starts)) {
      SetEntries(league, w, n, roster, kNoFlags, full_roster_starts ? kStarter : kNonStarter);
      SetEntries(league, w, n, injured, kInjuredReserve, kNonStarter);
      SetEntries(league, w, n, taxi, kTaxiSquad, kNonStarter);
    }
  }
}

// Keeps a line from being read back as several lines or as a section header: " [x" does not begin
// with "[".
std::string OneLine(std::string_view line) {
  std::string out(line);
  std::replace(out.begin(), out.end(), '\r', ' ');
  std::replace(out.begin(), out.end(), '\n', ' ');
  if (!out.empty() && out.front() == '[') out.insert(0, " ");
  return out;
}

void AppendLine(std::string& out, std::string_view line) {
  out += OneLine(line);
  out += "\r\n";
}

// The leading CR LF ends the previous section with an empty line before the header.
void AppendSection(std::string& out, std::string_view name, const std::vector<std::string>& lines) {
  out += "\r\n[";
  out += name;
  out += "]\r\n";
  for (const std::string& line : lines) AppendLine(out, line);
}

}  // namespace

League LoadLeagueText(std::string_view contents, std::string_view league_id,
                      const LeagueLoadOptions& options) {
  League league;
  // SetFranchiseCount(league, 0) runs before the settings are read; the count read there is saved
  // and the teams are rebuilt from zero below.
  ResetLeague(league, true, options.season);
  SetFranchiseCount(league, 0);
  league.settings.league_id = std::string(league_id);
  LeagueFileText file(contents);

  if (file.HasLines(kSettingsSection)) ReadSettings(file, options, league);
  if (file.HasLines(kRulesSection)) league.rules_text = file.Lines(kRulesSection);
  ReadScoreAdjustments(file, league);
  ReadLeaguePlayers(file, league);

  int franchises = league.settings.franchise_count;
  SetFranchiseCount(league, 0);
  // Every franchise and the league average: one allocation, not a dozen.
  league.teams.reserve(static_cast<size_t>(franchises) + 2);
  ClearLineups(league);
  for (int n = 1; n <= franchises; ++n) {
    SetFranchiseCount(league, -1);
    // A franchise without a section keeps its default team.
    if (file.HasLines(FranchiseSectionName(n))) ReadFranchise(file, n, options, league);
  }

  if (league.settings.uses_league_average) {
    SetFranchiseCount(league, -1);
    // AVG tokens were read as the franchise count plus one, so the average team must be the one
    // added right after the last franchise.
    FantasyTeam& average = league.teams[static_cast<size_t>(league.settings.franchise_count)];
    average.name = kLeagueAverageName;
    average.league_average = true;
  }
  league.settings.league_loaded = true;
  return league;
}

base::Status LeagueFilePath(const std::string& home, std::string_view league_id,
                            std::string& path) {
  // `path` is written only on success.
  if (!base::IsValidLeagueId(league_id)) {
    return base::Status::Error("Invalid league ID: use 1 to 10 letters or digits.");
  }
  path = base::JoinPath(home, std::string(league_id) + ".vrl");
  return base::Status::Ok();
}

base::Status LoadLeagueFile(const std::string& home, std::string_view league_id,
                            const LeagueLoadOptions& options, League& league) {
  std::string path;
  if (base::Status status = LeagueFilePath(home, league_id, path); !status.ok()) return status;
  // Checked before reading so that a missing file gets its own message.
  if (!base::FileExists(path)) return base::Status::Error("No league file: " + path);
  std::string contents;
  if (base::Status status = base::ReadFile(path, contents, kMaxLeagueFileBytes); !status.ok()) {
    return status;
  }
  // The only write to `league`, so every earlier return leaves it untouched.
  league = LoadLeagueText(contents, league_id, options);
  return base::Status::Ok();
}

void CarryOverLineups(League& league, int selected_week) {
  if (selected_week <= 1 || selected_week > base::WeeksInSeason(0)) return;
  int previous = selected_week - 1;
  PlayerStartersArray& starters = league.starters;
  // A franchise with no roster slot counts as having an empty roster and is given last week's
  // entries.
  for (int f = 1; f <= league.settings.franchise_count; ++f) {
    if (static_cast<size_t>(f) < league.rosters.size() &&
        !league.rosters[static_cast<size_t>(f)].entries.empty()) {
      continue;
    }
    // Copied by value: adding entries may move the array.
    std::vector<int> indices = starters.OfFranchiseWeek(previous, f);
    for (int i : indices) {
      // Copied by value, since FindOrAdd may move the array and leave a reference dangling.
      PlayerStarter from = starters[i];
      int to = starters.FindOrAdd(selected_week, f, from.player_id);
      // The injured reserve, taxi squad and tiebreaker flags are always copied; the status is
      // copied only with lineup copy.
      starters[to].lineup_status = league.settings.lineup_copy ? from.lineup_status : kNonStarter;
      starters[to].tiebreaker = from.tiebreaker;
      starters[to].injured_reserve = from.injured_reserve;
      starters[to].taxi_squad = from.taxi_squad;
    }
  }
}

// [LINFO] comes first with no empty line before it, and its SERVER line is written even when the
// label is empty. [RULES] depends on has_rules, the adjustments and players are written only when
// non-empty, and every franchise section is written even without lines.
std::string FormatLeagueFile(const LeagueFileSections& sections) {
  std::string out = "[LINFO]\r\n";
  for (const std::string& line : sections.leading) AppendLine(out, line);
  AppendLine(out, "SERVER " + sections.server_label);
  for (const std::string& line : sections.settings) AppendLine(out, line);
  if (sections.has_rules) AppendSection(out, kRulesSection, sections.rules);
  if (!sections.score_adjustments.empty()) {
    AppendSection(out, kAdjustmentsSection, sections.score_adjustments);
  }
  if (!sections.players.empty()) AppendSection(out, kPlayersSection, sections.players);
  for (const FranchiseSection& franchise : sections.franchises) {
    AppendSection(out, FranchiseSectionName(franchise.number), franchise.lines);
  }
  return out;
}

base::Status WriteLeagueFile(const std::string& home, std::string_view league_id,
                             const LeagueFileSections& sections) {
  std::string path;
  if (base::Status status = LeagueFilePath(home, league_id, path); !status.ok()) return status;
  // The text is built only after the ID has been validated.
  return base::WriteFileAtomically(path, FormatLeagueFile(sections));
}

}  // namespace scrimlet::league
