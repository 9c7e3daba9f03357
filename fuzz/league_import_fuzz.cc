// The league host's replies as an import reads them: the lookup, the
// settings, this week's matchups, the rules, the adjustments, the league's
// players and every franchise, through the league host client, then the
// league file they make and the check that decides whether the import
// keeps it. Every request must stay on the configured server.
//
// Input: byte 0 picks the server set-up and the selected week; the rest
// holds the replies, separated by NUL bytes, in the order they are asked
// for (lookup, LINFO, MATCHUPS, RULES, PLAYER_ADJUSTMENTS, PLAYERS, then
// the franchises, which take the remaining replies in turn).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/busy.h"
#include "base/server_addresses.h"
#include "base/text.h"
#include "league/league_file.h"
#include "league/league_import.h"
#include "platform/http_client.h"
#include "support/fakes.h"

namespace {

using namespace scrimlet;

constexpr const char* kLeagueId = "10001";
constexpr size_t kFixedReplies = 6;

// Answers each POST with the reply for its download type.
class ReplyServer final : public platform::HttpClient {
 public:
  explicit ReplyServer(std::vector<std::string_view> replies) : replies_(std::move(replies)) {}

  base::Status Get(const std::string& url, platform::HttpResponse&) override {
    return Unexpected(url);
  }
  base::Status GetToFile(const std::string& url, const std::string&) override {
    return Unexpected(url);
  }
  base::Status PostForm(const std::string& url, const std::string& body,
                        platform::HttpResponse& response) override {
    urls.push_back(url);
    response.status_code = 200;
    response.body = std::string(Reply(body));
    return base::Status::Ok();
  }
  void SetCookie(const std::string&) override {}

  std::vector<std::string> urls;

 private:
  static base::Status Unexpected(const std::string& url) {
    return base::Status::Error("not asked for in an import: " + url);
  }

  std::string_view Reply(const std::string& body) const {
    static const std::map<std::string, size_t, std::less<>> kFixed = {
        {"LEAGUE_INFO", 0},        {"LINFO", 1},  {"MATCHUPS", 2}, {"RULES", 3},
        {"PLAYER_ADJUSTMENTS", 4}, {"PLAYERS", 5}};
    const std::string key = "DOWNLOAD_TYPE=";
    const size_t at = body.find(key);
    if (at == std::string::npos) return {};
    std::string type = body.substr(at + key.size());
    type = type.substr(0, type.find('&'));
    size_t index = 0;
    if (auto fixed = kFixed.find(type); fixed != kFixed.end()) {
      index = fixed->second;
    } else if (base::StartsWith(type, "FRANCHISE") && replies_.size() > kFixedReplies) {
      // Each franchise reply serves two franchises, so that players held
      // by two franchises come with every league; the franchises past
      // those get an empty reply, which ends the import. Serving every franchise of the league
      // from the few replies an input holds did the same work over and
      // over, most of each run.
      const size_t given = replies_.size() - kFixedReplies;
      const auto number = static_cast<size_t>(base::ParseInt(type.substr(9)).value_or(1));
      if (number < 1 || number > 2 * given) return {};
      index = kFixedReplies + (number - 1) % given;
    } else {
      return {};
    }
    return index < replies_.size() ? replies_[index] : std::string_view();
  }

  std::vector<std::string_view> replies_;
};

// The host part of an address: what lies between "http://" and the next
// slash. Empty when the address is not a plain http one.
std::string_view HostOf(std::string_view url) {
  if (!base::StartsWith(url, "http://")) return {};
  url.remove_prefix(7);
  return url.substr(0, url.find('/'));
}

void CheckAddresses(const std::vector<std::string>& urls, bool single_server) {
  for (const std::string& url : urls) {
    const std::string_view host = HostOf(url);
    if (single_server && url != "http://127.0.0.1:8642/2025/download") abort();
    if (host.empty()) abort();
    for (char c : host) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-' || c == ':';
      if (!ok) abort();
    }
  }
}

using Result = league::LeagueHost::Result;

// The downloads of an import, in its order; false when it would stop.
bool Download(league::LeagueHost& host, int week, league::LeagueFileSections& sections) {
  if (host.DownloadLeagueData(kLeagueId, "LINFO", 0) != Result::kOk) return false;
  if (!league::CheckLeagueSettings(host.reply()).ok()) return false;
  sections.server_label = host.server_label();
  for (const std::string& line : host.reply()) {
    if (league::KeepLinfoLine(line)) sections.settings.push_back(line);
  }
  const int franchises = league::ReplyInteger(host.reply(), "FRANCHISES");
  if (week >= 10) {
    const Result matchups = host.DownloadLeagueData(kLeagueId, "MATCHUPS", week);
    if (matchups == Result::kFailed) return false;
    if (matchups == Result::kOk) {
      league::MergeMatchups(host.reply(), sections.leading, sections.settings);
    }
  }
  const struct {
    const char* type;
    std::vector<std::string>* lines;
  } kSections[] = {{"RULES", &sections.rules},
                   {"PLAYER_ADJUSTMENTS", &sections.score_adjustments},
                   {"PLAYERS", &sections.players}};
  // The rules and every franchise must come; the other sections may be
  // refused.
  for (const auto& section : kSections) {
    const Result result = host.DownloadLeagueData(kLeagueId, section.type, 0);
    if (result == Result::kFailed) return false;
    if (result != Result::kOk) {
      if (section.lines == &sections.rules) return false;
      continue;
    }
    *section.lines = host.reply();
    if (section.lines == &sections.rules) sections.has_rules = true;
  }
  for (int n = 1; n <= franchises; ++n) {
    if (host.DownloadLeagueData(kLeagueId, "FRANCHISE" + base::ZeroPad(n, 4), 0) != Result::kOk) {
      return false;
    }
    league::FranchiseSection section;
    section.number = n;
    for (const std::string& line : host.reply()) {
      if (league::KeepFranchiseLine(line)) section.lines.push_back(line);
    }
    sections.franchises.push_back(std::move(section));
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool single_server = (data[0] & 1) != 0;
  const int week = 1 + (data[0] >> 1) % 22;
  std::vector<std::string_view> replies;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  while (true) {
    const size_t nul = rest.find('\0');
    replies.push_back(rest.substr(0, nul));
    if (nul == std::string_view::npos) break;
    rest.remove_prefix(nul + 1);
  }

  const base::ServerConfig servers =
      single_server ? base::ServerConfig::ForServer("127.0.0.1:8642") : base::ServerConfig();
  league::LookupCache cache;
  ReplyServer http(std::move(replies));
  base::BusyCounter busy;
  league::LeagueHost host(servers, cache, http, busy, league::LeagueHost::Options());
  league::LeagueFileSections sections;
  const bool downloaded = Download(host, week, sections);
  CheckAddresses(http.urls, single_server);
  if (busy.count() != 0) abort();
  if (!downloaded) return 0;

  // The file the import would write; what a load does with a league file
  // is league_file_fuzz's part.
  league::CheckLeagueFileText(league::FormatLeagueFile(sections), kLeagueId);
  return 0;
}
