// A league host on the fake HTTP client, serving one small league, and the
// replies a hostile one sends in place of each of its answers.

#ifndef SCRIMLET_TESTS_SUPPORT_FAKE_LEAGUE_HOST_H_
#define SCRIMLET_TESTS_SUPPORT_FAKE_LEAGUE_HOST_H_

#include <map>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/server_addresses.h"
#include "base/text.h"
#include "platform/http_client.h"

namespace scrimlet::testing_support {

// Every request is a POST (or, with the alternate protocol, a GET) of the
// download address, answered from `replies` by its query; an unknown query
// gets a refusal, an address without a query (another server's file) a
// refused connection.
class FakeLeagueHost : public platform::HttpClient {
 public:
  base::Status Get(const std::string& url, platform::HttpResponse& response) override {
    requests.push_back("GET " + url);
    const size_t query = url.find('?');
    if (query == std::string::npos) return base::Status::Error("Connection refused");
    return Answer(url.substr(query + 1), response);
  }
  base::Status GetToFile(const std::string& url, const std::string& path) override {
    platform::HttpResponse response;
    base::Status status = Get(url, response);
    if (!status.ok()) return status;
    return base::WriteFileAtomically(path, response.body);
  }
  base::Status PostForm(const std::string& url, const std::string& body,
                        platform::HttpResponse& response) override {
    requests.push_back("POST " + url + " " + body);
    return Answer(body, response);
  }
  void SetCookie(const std::string&) override {}

  base::Status Answer(const std::string& query, platform::HttpResponse& response) {
    if (failing == query) return base::Status::Error("Connection reset by peer");
    auto it = replies.find(query);
    response.status_code = 200;
    response.body = it == replies.end() ? "Invalid Request\r\n" : it->second;
    return base::Status::Ok();
  }

  std::map<std::string, std::string> replies;
  std::string failing;
  std::vector<std::string> requests;
};

inline constexpr const char* kHostLeague = "10001";
// The week from which an import asks for the week's matchups too.
inline constexpr int kMatchupsWeek = 12;

// The query of a download of `type` ("LEAGUE_INFO": the lookup).
inline std::string HostQuery(const std::string& type) {
  if (type == "LEAGUE_INFO") return base::LeagueLookupQuery(kHostLeague, "");
  return base::LeagueDownloadQuery(kHostLeague, type, type == "MATCHUPS" ? kMatchupsWeek : 0);
}

// A league of two franchises with every section, week 12's matchups and
// a player adjustment: each reply has lines a repetition would double.
inline void ServeWholeLeague(FakeLeagueHost& host) {
  host.replies[HostQuery("LEAGUE_INFO")] = "SUBDOMAIN=srv:1\r\n";
  host.replies[HostQuery("LINFO")] =
      "LEAGUE_NAME Test League\r\nFRANCHISES 2\r\nH2H YES\r\nQB 1\r\nH2H12 1,2\r\n";
  host.replies[HostQuery("MATCHUPS")] = "H2H12 2,1\r\n";
  host.replies[HostQuery("RULES")] = "QB\r\nPY 0-999 1/25\r\n";
  host.replies[HostQuery("PLAYER_ADJUSTMENTS")] = "1001 1 2.5 Stat correction\r\n";
  host.replies[HostQuery("PLAYERS")] = "900 Smith, Jim|DAL|QB\r\n";
  host.replies[HostQuery("FRANCHISE0001")] = "FRANCHISE_NAME Alpha\r\nROSTER 1001,1002\r\n";
  host.replies[HostQuery("FRANCHISE0002")] = "FRANCHISE_NAME Beta\r\nROSTER 1003\r\n";
}

// One reply of the import sequence answered badly.
struct BadReplyCase {
  std::string name;
  std::string type;  // the download answered badly
  std::string body;  // its reply
  // The one error the user sees; empty when the import still succeeds
  // (a harmless repetition of the lookup, an optional section refused).
  std::string error;
  bool refused_section_left_out = false;
};

inline void PrintTo(const BadReplyCase& c, std::ostream* os) { *os << c.name; }

// Every way of answering badly at every position of the import sequence of
// ServeWholeLeague at week kMatchupsWeek.
inline std::vector<BadReplyCase> BadReplyCases() {
  FakeLeagueHost good;
  ServeWholeLeague(good);
  const std::string types[] = {"LEAGUE_INFO",        "LINFO",   "MATCHUPS",      "RULES",
                               "PLAYER_ADJUSTMENTS", "PLAYERS", "FRANCHISE0001", "FRANCHISE0002"};
  const std::string page =
      "<html><head><title>502 Bad Gateway</title></head><body>Try later</body></html>\r\n";
  std::vector<BadReplyCase> cases;
  for (const std::string& type : types) {
    const std::string whole = good.replies[HostQuery(type)];
    const std::string unusable = "The league host's reply to " + type + " cannot be used: ";
    const std::string quoted_page = "line 1 (\"" + page.substr(0, 60) + "...\")";
    std::string repeated;
    for (int i = 0; i < 200; ++i) repeated += whole;
    std::string cut = whole.substr(0, whole.size() / 2);
    while (!cut.empty() && (cut.back() == '\n' || cut.back() == '\r')) cut.pop_back();

    // What each kind of reply is refused for, by the download it answers.
    std::string page_error = unusable + quoted_page + " is not KEY=value. Nothing was changed.";
    std::string repeated_error;
    if (type == "LINFO") {
      page_error =
          "The league host's reply is not a league (it names no league). Nothing was changed.";
      repeated_error = unusable + "line 6 (\"LEAGUE_NAME Test League\") comes twice";
    } else if (type == "MATCHUPS") {
      page_error = unusable + quoted_page + " is not a matchup line of week 12";
      repeated_error = unusable + "line 2 (\"H2H12 2,1\") comes twice";
    } else if (type == "RULES") {
      // Its one line reads as a position header ("T" is a position).
      page_error = unusable + "it holds no rules";
      // Repeated without a blank line, the header reads as a rule.
      repeated_error = unusable + "the rule \"QB\" does not read";
    } else if (type == "PLAYER_ADJUSTMENTS") {
      page_error = unusable + quoted_page + " is not an adjustment";
      repeated_error = unusable + "line 2 (\"1001 1 2.5 Stat correction\") comes twice";
    } else if (type == "PLAYERS") {
      page_error = unusable + quoted_page + " is not a player";
      repeated_error = unusable + "line 2 (\"900 Smith, Jim|DAL|QB\") comes twice";
    } else if (type != "LEAGUE_INFO") {
      page_error = unusable + "it names no franchise";
      repeated_error = unusable + "line 3 (\"FRANCHISE_NAME " +
                       std::string(type == "FRANCHISE0001" ? "Alpha" : "Beta") + "\") comes twice";
    }
    if (type != "LINFO" && type != "LEAGUE_INFO") page_error += ". Nothing was changed.";
    if (!repeated_error.empty()) repeated_error += ". Nothing was changed.";
    const bool optional = type == "MATCHUPS" || type == "PLAYER_ADJUSTMENTS" || type == "PLAYERS";

    cases.push_back({type + " error page", type, page, page_error});
    cases.push_back({type + " repeated 200 times", type, repeated, repeated_error});
    cases.push_back(
        {type + " cut short", type, cut, unusable + "it was cut short. Nothing was changed."});
    // Refused where the file cannot do without the reply, the import ends
    // and says which request it was.
    const bool required = type == "RULES" || base::StartsWith(type, "FRANCHISE");
    cases.push_back(
        {type + " refused", type, "Invalid league ID\r\n",
         required ? "The league host refused " + type + ": Invalid league ID. Nothing was changed."
                  : "Invalid league ID",
         optional});
  }
  return cases;
}

}  // namespace scrimlet::testing_support

#endif  // SCRIMLET_TESTS_SUPPORT_FAKE_LEAGUE_HOST_H_
