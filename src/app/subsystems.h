// The application's calls into the subsystems, in one place: start-up,
// shutdown, the live cycle and the page dispatch reach every other part
// through these functions, so their sequences stay fixed while the parts
// behind them grow.

#ifndef SCRIMLET_APP_SUBSYSTEMS_H_
#define SCRIMLET_APP_SUBSYSTEMS_H_

#include <functional>
#include <string>
#include <vector>

#include "announce/announcer.h"
#include "app/program.h"
#include "base/date_time.h"
#include "base/status.h"
#include "platform/platform.h"
#include "scoring/host_check.h"
#include "views/view_helpers.h"

namespace scrimlet::app {

// NFL data (nfl_subsystem.cc).

// Player, transaction, injury and depth-chart databases.
void LoadNflDatabases(Program& program, platform::Platform& platform);
// The schedule database, then the current season's bye weeks.
void LoadSchedule(Program& program, platform::Platform& platform);
// Kickoff times of every scheduled game of a season.
std::vector<base::DateTime> SeasonKickoffs(const nfldata::NflData& nfl, int season);
// The player pool of the league on screen.
void BuildPlayerPool(Program& program);
// The player pool of any league: the NFL data's positions and pool follow
// one league at a time, so scoring another league takes its pool first
// and gives the one on screen back after.
void UsePlayerPoolOf(Program& program, league::League& league);
// Rows of the Top Performers and Touchdowns game selectors: "All Games",
// then kickoff-time rows and game rows of the selected week.
void RebuildGameSelectors(Program& program);
// The Top Performers position selector: "ALL", then the league's starter
// positions in display order.
void RebuildPositionSelector(Program& program);
// Whether at least one NFL team's live game state belongs to the week.
bool WeekHasGameStates(const nfldata::SeasonStats& stats, int week);
// The week's statistics status, 1..4.
int WeekStatus(const Program& program, int week);
// Unpacks a downloaded statistics package and merges it into the
// statistics; on failure nothing changed and the message says why.
base::Status OpenStatsPackage(Program& program, platform::Platform& platform,
                              const std::string& path);
// How a database check ended.
struct DatabaseCheck {
  bool control_file = false;    // the control file arrived
  std::string no_control_file;  // when it did not: why, for the user
  bool completed = false;       // the check ran to its end (the last check time is set)
  int fetched = 0;              // files replaced
  std::string error;            // why it stopped, when it did not complete
};

// The "Check for NFL Player and Schedule Updates Now" sequence: the control
// file, then every newer file fetched and checked aside; only when all of
// them arrived whole are the databases replaced and reloaded. Progress goes
// to the status memo; "Run Timer!" is paused and then restored.
// With `box_when_unreachable` off, a control file that never arrived is
// reported in the returned check alone, not in an error box.
// The program waits for this one: a first start, the shutdown, the
// command line.
DatabaseCheck CheckDatabaseUpdates(Program& program, platform::Platform& platform,
                                   bool box_when_unreachable = true);
// The same check with its downloads beside the window, where there is one;
// `done` runs once it ended. A check already under way makes this do
// nothing.
void StartDatabaseCheck(Program& program, platform::Platform& platform,
                        std::function<void(const DatabaseCheck&)> done = {});

// Whether one of the four databases is missing or was never loaded.
bool DatabasesMissing(const nfldata::NflData& nfl);
// The database versions in the Options memo and the update button's hint.
void ShowDatabaseVersions(Program& program, platform::Platform& platform);

// Leagues (league_subsystem.cc).

// Loads the league file of `league_id` and readies its selected week: the
// rules parsed, the player pool built, the rosters of the week, lineups
// carried over, the week scored (with `score`) and the screen texts and
// franchise selector set (with `screen`). A missing file changes nothing.
void LoadLeague(Program& program, platform::Platform& platform, const std::string& league_id,
                bool screen, bool score);
// Rebuilds the rosters of the selected week for franchise `franchise`, or
// for all franchises when it is 0.
void BuildFranchiseRosters(Program& program, int franchise);
void BuildFranchiseRosters(Program& program, league::League& league, int franchise);

// Reads the league file of `league_id` into `session` for the selected
// week: the owner's franchise, the rules parsed (every point computed
// before is forgotten), and, with the league's player pool, the rosters
// of the week and the lineups carried over. A file that cannot be read
// leaves the session as it was and returns false.
bool ReadLeagueSession(Program& program, const std::string& league_id, int my_franchise,
                       LeagueSession& session);
// The owner's franchise in a league as the league list gives it; 0 when
// the league is not listed.
int ListedFranchise(const Program& program, const std::string& league_id);
// The franchise selector's change handler.
void FranchiseSelectorChanged(Program& program, platform::Platform& platform);
// "Start" on the Get League page: imports the league whose ID is in the
// league ID field, writes its league file, loads it and adds it to the
// league list. A league new to the list with no franchise of the owner
// yet asks him to choose one, unless `ask_for_franchise` is off (the
// caller chooses it). The downloads run beside the window, where there is
// one: `then` runs once the import ended, with whether the league was
// imported. Returns whether it was imported by the time it returns (false
// while it runs beside the window, or while another import runs).
bool ImportLeague(Program& program, platform::Platform& platform, bool ask_for_franchise = true,
                  std::function<void(bool imported)> then = {});
// "Update Starters...": asks, then imports the loaded league again.
void UpdateStarters(Program& program, platform::Platform& platform);

// Reads the league list and fills the league selector.
void LoadLeagueList(Program& program, platform::Platform& platform);
// Writes the league list.
void SaveLeagueList(Program& program, platform::Platform& platform);
// Whether the league list holds no league.
bool LeagueListEmpty(const Program& program);
// The league selector's change handler.
void LeagueSelectorChanged(Program& program, platform::Platform& platform);

// Scoring (scoring_subsystem.cc).

// A league was loaded: drops every point computed under the previous
// rules (the detail lines, all week scores, the lineups) and parses the
// loaded league's rules text.
void ParseScoringRules(Program& program);
void ParseScoringRules(LeagueSession& session);
// Computes the players' points of a week (scoring::CalculateScores),
// loading the season's statistics file first when they are not in memory.
void CalculateScores(Program& program, platform::Platform& platform, int season, int week,
                     bool clear_first);
void CalculateScores(Program& program, platform::Platform& platform, LeagueSession& session,
                     int season, int week, bool clear_first);
// A week of the session's league computed afresh, after the week before
// when the league carries bye-week points over.
void CalculateWeekScores(Program& program, platform::Platform& platform, LeagueSession& session,
                         int week);
// Loads the season's statistics file ("stats<season>.nfl") unless that
// season is in memory (nfldata::LoadStatsFile in season mode).
base::Status LoadSeasonStatistics(Program& program, platform::Platform& platform, int season);
// Computes the franchise scores and matchups of a week of the program's
// season from the rosters of the selected week (scoring::ScoreWeek), and
// their projections (scoring::ProjectWeek).
void ScoreWeek(Program& program, platform::Platform& platform, int week);
// The same for any league session; the player pool must be the session's
// league's (UsePlayerPoolOf).
void ScoreWeek(Program& program, platform::Platform& platform, LeagueSession& session, int week);
// Drops the computed points of a week, so the views recompute them.
void DropWeekScores(Program& program, int season, int week);

// Our week points against those the league host published, for one week
// of the loaded league: the selected week becomes `week`, the league is
// loaded again for its rosters of that week and the week scored.
struct HostCheck {
  bool final = false;      // every game of the week is final
  bool published = false;  // the league file holds host points for the week
  std::vector<scoring::HostDifference> differences;  // only when both
};
HostCheck CheckHostPoints(Program& program, platform::Platform& platform, int week);
// The "Delay the Calculation of Points Against..." option was clicked: the
// loaded league takes the new state and the week is scored again.
void DelayOptionChanged(Program& program, platform::Platform& platform);

// Views (view_subsystem.cc).

// What the views read of the program, for the selected week.
views::ViewData ViewDataOf(const Program& program);
// Rebuilds the content of a page, as the page table says; first reads the
// league on screen again when its file changed on disk.
void BuildPageContent(Program& program, platform::Platform& platform, int page);

// Announcements (announce_subsystem.cc).

void AnnouncePlays(Program& program, platform::Platform& platform);
// Empties the announced-plays list (week change).
void ClearAnnouncedPlays(Program& program);
// Empties both announcement lists (start-up).
void ClearAnnouncementLists(Program& program);

// League chat (chat_subsystem.cc).

// Reads the loaded league's chat into the Chat page's grid and beeps when
// the newest message shown changed. Does nothing unless no other chat
// request is under way, the Chat page is the active page, "Enable League
// Chat" is on and a league is loaded. A failed download, or a reply that
// is no chat document, leaves the grid as it was. Fails with the reason
// when it read nothing. With transfers, the chat is read when its
// transfer ends; the call only starts it.
base::Status UpdateChat(Program& program, platform::Platform& platform);

enum class ChatPostOutcome {
  kSaved,    // the league host took the message; the chat was read again
  kRefused,  // "Intruder Alert": the cookie is forgotten and the refusal shown
  kFailed,   // no reply (the reason is in the status panel); nothing changed
};
struct ChatPostResult {
  ChatPostOutcome outcome = ChatPostOutcome::kFailed;
  std::string reason;  // of kFailed
};

// Posts `message` (Windows-1252) to the loaded league's chat as the
// owner's franchise. Without a chat cookie it first asks for the password
// and logs in; cancelling the question still posts, and the league host
// refuses. A refused post forgets the cookie and shows "Invalid password -
// unable to post chat message.". The requests run beside the window, where
// there is one; `done` gets the outcome once they ended.
void PostChatMessage(Program& program, platform::Platform& platform, const std::string& message,
                     std::function<void(const ChatPostResult&)> done = {});

// "Enable League Chat" changed: the Chat page's tab is shown while it is
// on. Turning it off while the Chat page is active leaves for the Fantasy
// Games page (Get League while the league list is empty).
void ChatOptionChanged(Program& program, platform::Platform& platform);
// AnnouncePlays is one announcement pass over the selected week
// (announce::AnnouncePlays): what it says is queued and played one sound
// after another while the window goes on. This form runs `on_end` once the
// queued sounds have played (not when the pass said nothing).
void AnnouncePlays(Program& program, platform::Platform& platform, std::function<void()> on_end);
// The same pass, returning what it says instead of playing it. With
// `take_known_as_said` off, a first pass treats nothing as said yet.
announce::PassResult ComposeAnnouncements(Program& program, platform::Platform& platform,
                                          bool take_known_as_said = true);
// Whether announced sounds are playing or waiting to play.
bool AnnouncementsPlaying(const Program& program);
// Drops the sounds waiting and stops the one playing.
void StopAnnouncements(Program& program, platform::Platform& platform);
// The clip file of a word in the chosen voice, fetched from the clip
// server when missing (the live cycle pauses meanwhile); empty when the
// word has no clip. `fetch_failed` tells a failed request.
std::string ClipOfWord(Program& program, platform::Platform& platform, const std::string& word,
                       bool* fetch_failed = nullptr);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_SUBSYSTEMS_H_
