// Importing a league from the league host: the lookup of the league's own
// server, one download per section and franchise, and the league file
// assembled from the replies. The sequence that drives the window lives in
// the application; this is the protocol and the text work.

#ifndef SCRIMLET_LEAGUE_LEAGUE_IMPORT_H_
#define SCRIMLET_LEAGUE_LEAGUE_IMPORT_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/busy.h"
#include "base/server_addresses.h"
#include "league/league_file.h"
#include "platform/clock.h"
#include "platform/http_client.h"

namespace scrimlet::league {

// A league ID that switches on the trace of every request line the
// league host client sends, in the Options memo.
inline constexpr const char* kDebugLeagueId = "99999";
// The league the lookup cache holds at start: never looked up.
inline constexpr const char* kExampleLeagueId = "12345";
// The most franchises a league may have for an import to ask for them (one
// request each); leagues have a few dozen at most.
inline constexpr int kMaxImportFranchises = 100;

// Key prefixes of the reply lines kept in the league file.
bool KeepLinfoLine(std::string_view line);
bool KeepFranchiseLine(std::string_view line);

// The value of the last line "KEY value" as an integer; 0 when none.
int ReplyInteger(const std::vector<std::string>& lines, std::string_view key);

// Whether a LINFO reply describes a league: a LEAGUE_NAME, 1 to
// kMaxImportFranchises FRANCHISES, and the season's counts (START_WEEK,
// WEEKS_PER_SEASON, PRECISION, ROSTER_SIZE, STARTERS) in range where given.
// The message says what is wrong, for the user.
base::Status CheckLeagueSettings(const std::vector<std::string>& reply);

// Whether the text of a league file, as the import would write it, reads
// back as that league (the same reader and size limit as a load): within
// kMaxLeagueFileBytes, with a name and 1 to kMaxImportFranchises
// franchises.
base::Status CheckLeagueFileText(std::string_view text, std::string_view league_id);

// Whether the reply to a download of `type` ("LEAGUE_INFO" for the lookup)
// is what that download gives, so that it may go into the league file:
//   LEAGUE_INFO         KEY=value lines
//   LINFO               no setting twice (CheckLeagueSettings checks the rest)
//   MATCHUPS            only the lines of week `week` ("H2Hww ..."), each once
//   PLAYER_ADJUSTMENTS  "id week points description" lines, each once
//   PLAYERS             "id name|team|position" lines, each player once
//   FRANCHISEnnnn       a FRANCHISE_NAME, and no kept key twice
// RULES is left to the scoring rules. Empty lines are allowed everywhere.
// The message names the reply and says what is wrong, for the user.
base::Status CheckLeagueReply(std::string_view type, int week,
                              const std::vector<std::string>& reply);

// What the user is told of a reply that cannot be used: which reply, and
// why (`why` as CheckLeagueReply and the rules check word it).
std::string UnusableReplyMessage(std::string_view type, std::string_view why);

// Merges the MATCHUPS reply into the [LINFO] lines: each reply line
// replaces every line that starts with the same five characters; a line
// that replaced nothing goes first, right after "[LINFO]" (so several end
// up in reverse order). `leading` are the lines before the SERVER line.
void MergeMatchups(const std::vector<std::string>& reply, std::vector<std::string>& leading,
                   std::vector<std::string>& settings);

// Whether a server label from a lookup reply may become part of the
// league host's address: letters, digits, '.', '-' and ':' only.
bool IsSafeServerLabel(std::string_view label);

// What the league host conversation keeps between imports: the league's
// server label and the last lookup, which is not repeated for the same
// league and season.
struct LookupCache {
  std::string server_label;  // empty: the configured default label
  std::string looked_up_id = kExampleLeagueId;
  int looked_up_season = 2025;
};

class LeagueHost {
 public:
  enum class Result {
    kOk,       // the reply may be used (it may be empty)
    kRefused,  // "Invalid..." or "Missing...": problem() says which
    kFailed,   // transport error, or a reply cut short or not of its kind
               // (problem() says which); the calling operation ends
  };

  struct Options {
    bool alternate_protocol = false;  // GET into "vrl.txt" instead of POST
    std::string resource_folder;      // where "vrl.txt" goes
    int season = 2025;
  };

  LeagueHost(const base::ServerConfig& servers, LookupCache& cache, platform::HttpClient& http,
             base::BusyCounter& busy, Options options);

  // The league's server label: the configured default until a lookup
  // names another.
  std::string server_label() const;

  // Looks the league up unless it was the last one looked up this season.
  // Returns kRefused for a refusal and kFailed on a transport error or a
  // reply that is no lookup (CheckLeagueReply); either way the lookup is
  // not taken as done.
  Result LookUpLeague(const std::string& league_id);

  // One download (week 0 = none); the reply lines are left in reply().
  // A reply that does not end with a line break was cut short, and one
  // that CheckLeagueReply refuses is not of its kind: both are kFailed.
  Result DownloadLeagueData(const std::string& league_id, const std::string& type, int week);

  const std::vector<std::string>& reply() const { return reply_; }
  // What the user is to be told of the last request that was not kOk:
  // "Failed: <reason>", or the league host's own refusal line.
  const std::string& problem() const { return problem_; }

  // The plain address of the league's server ("http://.../2025").
  std::string BaseUrl() const;

 private:
  Result Send(const std::string& query);
  // kFailed, with the problem set, for a reply to `type` that was cut
  // short or is not of its kind; else kOk.
  Result CheckReply(const std::string& type, int week);

  const base::ServerConfig& servers_;
  LookupCache& cache_;
  platform::HttpClient& http_;
  base::BusyCounter& busy_;
  Options options_;
  std::vector<std::string> reply_;
  bool reply_whole_ = true;  // the last reply ended with a line break
  std::string problem_;
};

}  // namespace scrimlet::league

#endif  // SCRIMLET_LEAGUE_LEAGUE_IMPORT_H_
