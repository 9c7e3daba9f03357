// scrimlet_fuzz_seeds: writes a seed corpus for every fuzz target from what
// the demo server serves, fetched over HTTP as the program fetches it (the
// league host's replies, the mirror list, the control file, packages,
// database archives, chat documents, a voice clip), and from the files it
// keeps (the NFL databases, the league files an import writes).
//
//   scrimlet_fuzz_seeds --out DIR
//
// Each seed is put in the input form of its target (see the targets'
// comments). Large files are cut to their first records, lines or
// franchises: a fuzz target runs thousands of inputs a second only when
// they are a few kilobytes long, and mutations grow them where it pays.

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/server_addresses.h"
#include "base/text.h"
#include "demo_server.h"
#include "league/league_file.h"
#include "league/league_list.h"
#include "nfldata/field_stream.h"
#include "nfldata/season_stats.h"
#include "nfldata/stats_file.h"
#include "platform/curl/curl_http_client.h"
#include "platform/libzip/libzip_reader.h"

namespace {

using namespace scrimlet;

// Largest part of a database file, statistics file or league file a seed
// takes.
constexpr size_t kFileBudget = 6 << 10;
// The zip reader's input for an archive as it is, with caps of 512 KiB
// that a real one keeps within.
const std::string kReadWhole = "\x16\x0b";
// Weeks of lineups a franchise keeps in the seeds.
constexpr int kSeedWeeks = 2;

class SeedWriter {
 public:
  explicit SeedWriter(std::string folder) : folder_(std::move(folder)) {}

  void Add(const std::string& target, const std::string& name, std::string_view bytes) {
    const std::string folder = base::JoinPath(folder_, target);
    std::filesystem::create_directories(folder);
    if (!base::WriteFileAtomically(base::JoinPath(folder, name), bytes).ok()) {
      std::cerr << "scrimlet_fuzz_seeds: cannot write into " << folder << "\n";
      failed_ = true;
    }
    ++count_;
  }

  bool failed() const { return failed_; }
  int count() const { return count_; }

 private:
  std::string folder_;
  bool failed_ = false;
  int count_ = 0;
};

// The header and the whole records of a database file that fit the budget.
std::string FirstRecords(const std::string& file) {
  nfldata::FieldReader reader(file);
  nfldata::DataFileHeader header;
  if (!reader.ReadHeader(header)) return file;
  size_t end = reader.position();
  while (!reader.AtEnd()) {
    const bool whole = nfldata::ReadEndMarkedRecord(reader, [](int32_t, nfldata::FieldReader& r) {
      r.SkipField();
      return true;
    });
    if (!whole || reader.position() > kFileBudget) break;
    end = reader.position();
  }
  return file.substr(0, end);
}

// A database target's input: flags (database and update present), where
// the database ends, then both images.
std::string DatabaseInput(const std::string& database, const std::string& update) {
  const std::string cut = FirstRecords(database);
  std::string input(1, '\x03');
  input += static_cast<char>(cut.size() & 0xff);
  input += static_cast<char>(cut.size() >> 8);
  return input + cut + update;
}

// Keeps the lines of a franchise's first weeks: keys that end in a week
// number above kSeedWeeks go.
bool EarlyWeekLine(std::string_view line) {
  const std::string key(line.substr(0, line.find(' ')));
  if (key.size() < 3) return true;
  const std::optional<int32_t> week = base::ParseInt(key.substr(key.size() - 2));
  const bool numbered = key[key.size() - 3] < '0' || key[key.size() - 3] > '9';
  return !week || !numbered || *week <= kSeedWeeks;
}

std::string EarlyWeeks(std::string_view reply) {
  std::string kept;
  for (const std::string& line : base::SplitLines(reply)) {
    if (EarlyWeekLine(line)) kept += line + "\r\n";
  }
  return kept;
}

// A league file with its first two franchises, each with its first weeks.
std::string SmallLeagueFile(const demo::DemoLeague& league, const std::string& server) {
  league::LeagueFileSections sections = league.FileSections(server);
  if (sections.franchises.size() > 2) sections.franchises.resize(2);
  for (league::FranchiseSection& franchise : sections.franchises) {
    std::vector<std::string> kept;
    for (const std::string& line : franchise.lines) {
      if (EarlyWeekLine(line)) kept.push_back(line);
    }
    franchise.lines = std::move(kept);
  }
  return league::FormatLeagueFile(sections);
}

class Fetcher {
 public:
  explicit Fetcher(std::string base) : base_(std::move(base)) {}

  // The body of a GET; empty (and noted) on failure.
  std::string Get(const std::string& path) {
    platform::HttpResponse response;
    const base::Status got = http_.Get(base_ + path, response);
    if (!got.ok() || response.status_code != 200) {
      std::cerr << "scrimlet_fuzz_seeds: GET " << path << " failed\n";
      failed_ = true;
      return std::string();
    }
    return std::move(response.body);
  }

  std::string Download(const std::string& query) {
    platform::HttpResponse response;
    if (!http_.PostForm(base_ + "/2025/download", query, response).ok()) {
      std::cerr << "scrimlet_fuzz_seeds: download " << query << " failed\n";
      failed_ = true;
    }
    return std::move(response.body);
  }

  bool failed() const { return failed_; }

 private:
  std::string base_;
  platform::CurlHttpClient http_;
  bool failed_ = false;
};

std::string Member(const std::string& archive, const std::string& name, const std::string& work) {
  const std::string path = base::JoinPath(work, "member.zip");
  base::WriteFileAtomically(path, archive);
  platform::LibzipReader zip;
  std::vector<platform::ZipData> members;
  zip.Read(path, {name}, uint64_t{16} << 20, members);
  base::RemoveFile(path);
  return members.empty() ? std::string() : members[0].data;
}

void ImportSeeds(demo::DemoServer& server, Fetcher& fetch, SeedWriter& seeds) {
  league::LeagueList list;
  list.last_database_check = 1765600000;
  for (const demo::DemoLeague& league : server.leagues()) {
    const std::string query = "LEAGUE_ID=" + league.id + "&VERSION=400&DOWNLOAD_TYPE=";
    std::string input = "\x15";  // a single server, week 11: the matchups are asked for
    for (const char* type : {"LEAGUE_INFO", "LINFO", "MATCHUPS&WEEK=11", "RULES",
                             "PLAYER_ADJUSTMENTS", "PLAYERS", "FRANCHISE0001", "FRANCHISE0002"}) {
      const std::string reply = fetch.Download(query + type);
      input += base::StartsWith(type, "FRANCHISE") ? EarlyWeeks(reply) : reply;
      input += '\0';
      if (std::string_view(type) == "RULES") {
        // Precision byte, four values, then the rules.
        std::string rules(1 + 4 * sizeof(double), '\0');
        const double values[4] = {112.0, 3.0, 0.0, -6.0};
        std::memcpy(&rules[1], values, sizeof values);
        seeds.Add("scoring_rules_fuzz", "rules_" + league.id, rules + reply);
      }
    }
    input.pop_back();
    seeds.Add("league_import_fuzz", "import_" + league.id, input);
    seeds.Add("league_file_fuzz", "league_" + league.id,
              SmallLeagueFile(league, "127.0.0.1:" + std::to_string(server.port())));
    seeds.Add("chat_document_fuzz", "chat_" + league.id,
              fetch.Get("/dynamic2025/" + league.id + "_chat.xml"));

    league::LeagueRecord record;
    record.league_id = league.id;
    record.league_name = league.name;
    record.franchise = 3;
    record.last_update = "12/07/2025 01:05pm";
    record.league_timestamp = 1765130700;
    list.leagues.push_back(record);
  }
  seeds.Add("league_list_fuzz", "leagues", league::FormatLeagueList(list));
}

void UpdateServerSeeds(demo::DemoServer& server, Fetcher& fetch, SeedWriter& seeds,
                       const std::string& work) {
  seeds.Add("mirror_list_fuzz", "scrimlet.txt", fetch.Get("/scrimlet/scrimlet.txt"));
  seeds.Add("control_file_fuzz", "mast2025.txt", fetch.Get("/files/nfl/mast2025.txt"));

  // Packages before the first kickoff and with games under way.
  nfldata::SeasonStats season;
  for (int64_t advance : {int64_t{0}, int64_t{1500}}) {
    server.Advance(advance);
    for (int week : {1, 2, 18, 22}) {
      const std::string name =
          "week" + base::TwoDigits(week) + "_at" + std::to_string(server.DemoTime());
      const std::string package = fetch.Get("/scrimlet/scrimlet" + base::TwoDigits(week) + ".zip");
      if (package.empty()) continue;
      seeds.Add("stats_package_fuzz", name, std::string(1, '\0') + package);
      seeds.Add("zip_reader_fuzz", name, kReadWhole + package);
      const std::string week_file = Member(package, "indstats.nfl", work);
      if (week_file.size() <= 2 * kFileBudget) {
        seeds.Add("stats_file_fuzz", name, std::string(1, '\1') + week_file);
        seeds.Add("stats_package_fuzz", name + "_built",
                  std::string(1, '\1') + "orbinfo.rtf\n" + week_file);
      }
    }
  }
  // A season of the last weeks, small enough to read thousands of times
  // a second.
  for (int week : {21, 22}) server.live().Simulate(week, 0, season);
  nfldata::PackageContext context;
  seeds.Add("stats_file_fuzz", "season",
            std::string(1, '\0') + nfldata::EncodeStatsFile(season, context, 2025, 0));

  // Database archives, and archives built from named members.
  for (const char* name : {"sch-2005", "inj-2005", "tra-2005"}) {
    seeds.Add("zip_reader_fuzz", name,
              kReadWhole + fetch.Get("/files/nfl/" + std::string(name) + ".f-0"));
  }
  seeds.Add("zip_reader_fuzz", "built",
            std::string("\x17\x0b") + "indstats.nfl\n*8" + '\0' + "ORBINFO.RTF\nnews" + '\0' +
                "sub/play2005.nfl\nx");
  const std::string clip = fetch.Get("/sounds/tenor/touchdown.wav");
  if (!clip.empty()) seeds.Add("wav_fuzz", "touchdown.wav", clip);
}

void DatabaseSeeds(const std::string& nfl, SeedWriter& seeds) {
  auto file = [&nfl](const char* name) {
    std::string bytes;
    base::ReadFile(base::JoinPath(nfl, name), bytes);
    return bytes;
  };
  seeds.Add("player_database_fuzz", "players",
            DatabaseInput(file("play2005.nfl"), file("pla-2005.nfl")));
  seeds.Add("transactions_fuzz", "transactions",
            DatabaseInput(file("tran2005.nfl"), file("tra-2005.nfl")));
  seeds.Add("transactions_fuzz", "injuries_over_transactions",
            DatabaseInput(file("tran2005.nfl"), file("inj-2005.nfl")));
  seeds.Add("injuries_fuzz", "injuries", DatabaseInput(file("inj2005.nfl"), file("inj-2005.nfl")));
  seeds.Add("schedule_fuzz", "schedule", DatabaseInput(file("sch2005.nfl"), file("sch-2005.nfl")));
  seeds.Add("depth_chart_fuzz", "depth", FirstRecords(file("depth2005.nfl")));
  for (const char* name : {"play2005.nfl", "sch2005.nfl", "tran2005.nfl"}) {
    seeds.Add("field_stream_fuzz", name, FirstRecords(file(name)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "--out") {
    std::cerr << "usage: scrimlet_fuzz_seeds --out DIR\n";
    return 1;
  }
  const std::string out = argv[2];
  std::error_code error;
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("scrimlet_fuzz_seeds_" + std::to_string(getpid()));
  std::filesystem::create_directories(work, error);

  demo::ServerOptions options;
  options.port = 0;
  options.work_folder = work.string();
  options.speed = 0;
  demo::DemoServer server(options);
  std::string reason;
  if (!server.Start(reason)) {
    std::cerr << "scrimlet_fuzz_seeds: the demo server did not start: " << reason << "\n";
    std::filesystem::remove_all(work, error);
    return 1;
  }
  server.RunInBackground();

  SeedWriter seeds(out);
  Fetcher fetch(server.BaseUrl());
  ImportSeeds(server, fetch, seeds);
  UpdateServerSeeds(server, fetch, seeds, work.string());
  DatabaseSeeds((work / "nfl").string(), seeds);
  server.Stop();
  std::filesystem::remove_all(work, error);

  if (seeds.failed() || fetch.failed()) return 1;
  std::cout << seeds.count() << " seeds written to " << out << "\n";
  return 0;
}
