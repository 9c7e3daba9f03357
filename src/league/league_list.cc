/*
 * Reads and writes the league list file. ParseLeagueList turns key=value lines into a LeagueList
 * and FormatLeagueList writes it back, while LoadLeagueList and SaveLeagueList wrap them with the
 * home folder's file. LeagueSelectorItems and FindLeague share one numbering, where item 0 is the
 * placeholder and league i sits at position i.
 */
#include "league/league_list.h"

#include "base/files.h"
#include "base/text.h"

namespace scrimlet::league {

namespace {

// Parses as a 32-bit integer and widens it; a value ParseInt rejects gives the fallback.
int64_t IntegerOr(const std::string& value, int64_t fallback) {
  std::optional<int32_t> parsed = base::ParseInt(value);
  return parsed ? *parsed : fallback;
}

}  // namespace

LeagueList ParseLeagueList(std::string_view text, int64_t now) {
  LeagueList list;
  LeagueRecord* current = nullptr;
  // current always points at the last record pushed, so a push_back that moves the vector does not
  // leave it dangling.
  for (std::string line : base::SplitLines(text)) {
    // NextField takes the text before the first '=' as the key and leaves the rest in line as the
    // value.
    std::string key = base::NextField(line, '=');
    const std::string& value = line;
    if (key == "TIME_STAMP") {
      list.last_database_check = IntegerOr(base::Trim(value), now);
    } else if (key == "LEAGUE_ID") {
      if (list.leagues.size() >= kMaxLeagues) {
        // Clearing current makes the fields of a dropped league fall into the current == nullptr
        // branch and be skipped.
        current = nullptr;
        continue;
      }
      LeagueRecord record;
      // An ID names a file: blanks around it would make it one no load finds.
      record.league_id = base::Trim(value);
      record.franchise = 1;
      list.leagues.push_back(std::move(record));
      current = &list.leagues.back();
    } else if (current == nullptr) {
      continue;
    } else if (key == "FRANCHISE_ID") {
      // No franchise has a negative number (and "-3" would be written back
      // as "00-3").
      const int64_t franchise = IntegerOr(base::Trim(value), 1);
      current->franchise = franchise < 0 ? 1 : static_cast<int>(franchise);
    } else if (key == "LAST_UPDATE") {
      // Unlike the numeric keys, names and update texts are kept untrimmed.
      current->last_update = value;
    } else if (key == "LEAGUE_TIMESTAMP") {
      current->league_timestamp = IntegerOr(base::Trim(value), now);
    } else if (key == "LEAGUE_NAME") {
      current->league_name = value;
    }
  }
  return list;
}

std::string FormatLeagueList(const LeagueList& list) {
  std::string text = "TIME_STAMP=" + std::to_string(list.last_database_check) + "\r\n";
  for (const LeagueRecord& record : list.leagues) {
    text += "LEAGUE_ID=" + record.league_id + "\r\n";
    text += "LEAGUE_NAME=" + record.league_name + "\r\n";
    // The franchise is written as four digits, so 7 becomes "0007".
    text += "FRANCHISE_ID=" + base::ZeroPad(record.franchise, 4) + "\r\n";
    text += "LAST_UPDATE=" + record.last_update + "\r\n";
    text += "LEAGUE_TIMESTAMP=" + std::to_string(record.league_timestamp) + "\r\n";
  }
  return text;
}

LeagueList LoadLeagueList(const std::string& home, int64_t now, int64_t last_database_check) {
  std::string text;
  // Passes a limit of 1 << 20 bytes to ReadFile; any failed read, not only a missing file, gives
  // the empty list.
  if (!base::ReadFile(base::JoinPath(home, kLeagueListFile), text, 1 << 20).ok()) {
    LeagueList empty;
    empty.last_database_check = last_database_check;
    return empty;
  }
  return ParseLeagueList(text, now);
}

base::Status SaveLeagueList(const std::string& home, const LeagueList& list) {
  return base::WriteFileAtomically(base::JoinPath(home, kLeagueListFile), FormatLeagueList(list));
}

std::vector<std::string> LeagueSelectorItems(const LeagueList& list) {
  std::vector<std::string> items = {"(select league)"};
  for (const LeagueRecord& record : list.leagues) {
    items.push_back(record.league_id + "- " + record.league_name);
  }
  return items;
}

int FindLeague(const LeagueList& list, std::string_view league_id) {
  int found = 0;
  for (size_t i = 0; i < list.leagues.size(); ++i) {
    // A later duplicate ID overwrites the earlier hit, and i + 1 lines up with the selector's
    // numbering.
    if (list.leagues[i].league_id == league_id) found = static_cast<int>(i) + 1;
  }
  return found;
}

}  // namespace scrimlet::league
