// Feeds arbitrary bytes to the league file reader and runs the steps that
// follow a load on whatever it made of them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/calendar.h"
#include "league/franchise_rosters.h"
#include "league/league.h"
#include "league/league_display.h"
#include "league/league_file.h"

namespace {

class NoPlayers final : public scrimlet::league::RosterPlayers {
 public:
  void ApplyStatus(scrimlet::base::DateTime) override {}
  void ClearLeagueValues() override {}
  int DisplayOrder(int player_id) const override { return player_id % 7; }
  const std::string& Name(int) const override { return name_; }

 private:
  std::string name_ = "Player,Some";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scrimlet;
  std::string_view contents(reinterpret_cast<const char*>(data), size);
  // The first byte picks the selected week, so the fallback lineup and the
  // carry-over get exercised too.
  int week = size > 0 ? 1 + data[0] % 22 : 1;
  league::LeagueLoadOptions options;
  options.selected_week = week;
  league::League league = league::LoadLeagueText(contents, "12345", options);

  NoPlayers players;
  league::RosterView view;
  view.selected_week = week;
  const base::SeasonCalendar& calendar = base::SeasonCalendar::Get();
  league::BuildFranchiseRosters(league, players, 0, calendar.WeekEnd(view.season, week), view);
  league::CarryOverLineups(league, week);
  for (int f = 1; f <= league.settings.franchise_count; ++f) {
    league::SameLimitUnit(league, 1, f);
  }
  league::LeagueSummary(league, week);
  league::FranchiseSelectorFor(league, {week, -1, 100000});
  return 0;
}
