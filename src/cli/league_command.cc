#include "cli/league_command.h"

#include <algorithm>
#include <ctime>
#include <iostream>
#include <optional>

#include "app/folders.h"
#include "base/calendar.h"
#include "base/date_time.h"
#include "base/encoding.h"
#include "base/seasons.h"
#include "base/text.h"
#include "league/league_display.h"
#include "league/league_file.h"

namespace scrimlet::cli {

namespace {

constexpr const char* kUsage = "usage: scrimlet-cli league --league ID [--home DIR] [--week N]";

int UsageError(const std::string& reason) {
  std::cerr << "scrimlet-cli league: " << reason << "\n" << kUsage << "\n";
  return 2;
}

base::DateTime Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return base::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The week the program would show today: the calendar's week, kept within
// the weeks a league can have.
int WeekOfToday() {
  int week = base::SeasonCalendar::Get().WeekOfDate(Today()).week;
  return std::clamp(week, 1, base::WeeksInSeason(0));
}

}  // namespace

int RunLeagueCommand(const std::vector<std::string>& args) {
  std::string league_id;
  std::string home_flag;
  std::optional<int> week;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool has_value = i + 1 < args.size();
    if (arg == "--league" && has_value) {
      league_id = args[++i];
    } else if (arg == "--home" && has_value) {
      home_flag = args[++i];
    } else if (arg == "--week" && has_value) {
      week = base::ParseInt(args[++i]);
      if (!week || *week < 1 || *week > base::WeeksInSeason(0)) {
        return UsageError("--week takes a week from 1 to " +
                          std::to_string(base::WeeksInSeason(0)));
      }
    } else {
      return UsageError("unexpected argument: " + arg);
    }
  }
  if (league_id.empty()) return UsageError("--league is required");

  league::LeagueLoadOptions options;
  options.selected_week = week.value_or(WeekOfToday());
  league::League league;
  base::Status status = league::LoadLeagueFile(app::ResolveHome(home_flag),
                                               base::Utf8ToCp1252(league_id), options, league);
  if (!status.ok()) {
    std::cerr << "scrimlet-cli league: " << base::Cp1252ToUtf8(status.message()) << "\n";
    return 1;
  }
  std::cout << base::Cp1252ToUtf8(league::LeagueSummary(league, options.selected_week));
  return 0;
}

}  // namespace scrimlet::cli
