// The league list file: read, shown in the selector, searched, and
// written. What is written must read back as the same list.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "league/league_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scrimlet::league;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr int64_t kNow = 1760000000;
  const LeagueList list = ParseLeagueList(text, kNow);
  if (list.leagues.size() > kMaxLeagues) abort();
  if (LeagueSelectorItems(list).size() != list.leagues.size() + 1) abort();
  for (const LeagueRecord& record : list.leagues) {
    const int at = FindLeague(list, record.league_id);
    if (at < 1 || list.leagues[static_cast<size_t>(at - 1)].league_id != record.league_id) abort();
  }

  const std::string written = FormatLeagueList(list);
  const LeagueList again = ParseLeagueList(written, kNow + 1);
  if (FormatLeagueList(again) != written) abort();
  return 0;
}
