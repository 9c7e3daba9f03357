#include "scoring/stat_values.h"

#include "nfldata/stat_catalogue.h"

namespace scrimlet::scoring {

double StatValueOf(const ScoreBook& book, const nfldata::PlayerTable& players,
                   const nfldata::SeasonStats& stats, const nfldata::StatContext& context,
                   int player, int line, int week, int category) {
  if (category != nfldata::kFantasyPoints && category != nfldata::kAvgFantasyPoints) {
    return nfldata::StatValue(stats, context, player, line, week, category);
  }
  // The points belong to the line's subject: a team unit without a line
  // of its own reads its team's.
  const nfldata::StatLine* subject = nfldata::SubjectLine(stats, context, player, line, week);
  if (subject == nullptr) return 0;
  const double points = PlayerWeekPoints(book, players, subject->id, context.season,
                                         nfldata::StatWeek(context, week));
  if (category == nfldata::kFantasyPoints) return points;
  const int games = subject->Slot(nfldata::kSlotGamesPlayed);
  return games < 1 ? 0 : points / games;
}

}  // namespace scrimlet::scoring
