#include "demo_server.h"

#include <httplib.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/files.h"
#include "base/text.h"
#include "league_host.h"
#include "make_databases/database_maker.h"
#include "platform/local_clock.h"

namespace scrimlet::demo {

namespace {

// Handed to set_payload_max_length in Start, so the library turns away larger bodies before any
// handler sees them.
constexpr size_t kMaxRequestBody = 64 * 1024;
// The most a single request may move the demo clock: over a week of
// games, so that any week can be run to its end in one step.
constexpr int32_t kMaxAdvance = 1000000;

// Upper-casing first makes the match ignore case, so "password", "Password" and "NEW_PASSWORD" are
// all masked.
bool IsSecretKey(const std::string& key) {
  return base::Contains(base::UpperCase(key), "PASSWORD");
}

void Text(httplib::Response& response, const std::string& body) {
  response.set_content(body, "text/plain; charset=windows-1252");
}

// Appends CRLF so that refusals end like the server's other line replies.
void Refuse(httplib::Response& response, int status, const std::string& body) {
  response.status = status;
  Text(response, body + "\r\n");
}

// A missing parameter and an empty one both give "", so callers that must tell them apart check
// has_param first, as ServeScore and ServeLogin do.
std::string Param(const httplib::Request& request, const std::string& key) {
  return request.has_param(key.c_str()) ? request.get_param_value(key.c_str()) : std::string();
}

// Now on this machine's clock, in its local time, as the chat shows it.
std::string LocalTimeText() {
  return base::FormatDateTime("mm/dd/yyyy hh:mm:ss ampm", platform::LocalNow());
}

// "name.name[...][:port]" with letters, digits and hyphens in the names.
bool IsDottedHost(const std::string& host) {
  // Without a colon, npos makes the whole host the name. Examples: "demo.lan:8642" passes;
  // "localhost:8642" fails for lack of a dot; "a..b" and ".a.b" fail; "demo.lan:0" and "demo.lan:"
  // fail on the port.
  const size_t colon = host.find(':');
  const std::string name = host.substr(0, colon);
  if (name.empty() || name.size() > 253 || name.front() == '.' || name.back() == '.' ||
      name.find('.') == std::string::npos || base::Contains(name, "..")) {
    return false;
  }
  // Only ASCII letters, digits, '-' and '.' pass, so bracketed IPv6 literals and underscores are
  // turned away.
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  if (colon == std::string::npos) return true;
  // The port must be 1 to 5 characters with no leading space or sign, and must parse to a number
  // from 1 to 65535.
  const std::string port = host.substr(colon + 1);
  const std::optional<int32_t> number = base::ParseInt(port);
  return !port.empty() && port.size() <= 5 && port[0] != ' ' && port[0] != '+' && port[0] != '-' &&
         number && *number > 0 && *number <= 65535;
}

// A route handler that calls one of the server's Serve functions.
template <typename Server>
auto Handler(Server* server, void (Server::*serve)(const httplib::Request&, httplib::Response&)) {
  // Captures the server pointer and the member pointer, so each route can be registered as a plain
  // callable.
  return [server, serve](const httplib::Request& request, httplib::Response& response) {
    (server->*serve)(request, response);
  };
}

}  // namespace

// Keys come out in the multimap's sorted order, and repeated keys each appear. Example:
// "/2025/login" with L=10001 and PASSWORD=x gives "/2025/login?L=10001&PASSWORD=***".
std::string LoggedTarget(const std::string& path,
                         const std::multimap<std::string, std::string>& params) {
  std::string target = path;
  char separator = '?';
  for (const auto& [key, value] : params) {
    target += separator + key + "=" + (IsSecretKey(key) ? std::string("***") : value);
    separator = '&';
  }
  // Decoded values may hold line breaks; a request stays one line.
  std::string line;
  for (char c : target) {
    // The cast keeps bytes of 0x80 and above from turning negative, so they pass through untouched
    // and only C0 controls and DEL are escaped. Example: '\n' (0x0A) gives high nibble 0 and low
    // nibble 10, written as "%0A".
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      static const char kHex[] = "0123456789ABCDEF";
      line += '%';
      line += kHex[byte >> 4];
      line += kHex[byte & 15];
    } else {
      line += c;
    }
  }
  return line;
}

// Members are initialized in declaration order with options_ first, so the later initializers read
// the options already moved in.
DemoServer::DemoServer(ServerOptions options)
    : options_(std::move(options)),
      server_(std::make_unique<httplib::Server>()),
      clips_(base::JoinPath(options_.work_folder, "clips")),
      clock_(options_.speed) {}

// Stopping and joining here means the background thread never runs past the object whose members
// it uses.
DemoServer::~DemoServer() { Stop(); }

bool DemoServer::Start(std::string& error) {
  if (!base::MakeFolders(options_.work_folder)) {
    error = "cannot create the work folder " + options_.work_folder;
    return false;
  }
  // An empty data_folder option falls back to the maker's default folder.
  const std::string data_folder =
      options_.data_folder.empty() ? maker::DefaultDataFolder() : options_.data_folder;
  if (base::Status s =
          world_.Prepare(data_folder, base::JoinPath(options_.work_folder, "nfl"), options_.seed);
      !s.ok()) {
    error = "cannot prepare the NFL databases: " + s.message();
    return false;
  }
  // Built from the same world and seed, so each run with equal options gives the same leagues.
  leagues_ = MakeDemoLeagues(world_, options_.seed);
  season_league_ = MakeSeasonLeague(world_, options_.seed);
  live_ = std::make_unique<LiveGames>(world_, options_.seed);
  // Chat gets only leagues_, so the season league has no chat room.
  chat_ = std::make_unique<ChatRooms>(leagues_);
  host_results_ =
      std::make_unique<HostResults>(*live_, base::JoinPath(options_.work_folder, "nfl"));
  // Checked once live games exist: a --week with no games fails Start before anything binds.
  if (!live_->HasWeek(options_.week)) {
    error = "week " + std::to_string(options_.week) + " has no games";
    return false;
  }

  Routes();
  server_->set_payload_max_length(kMaxRequestBody);
  // bind_to_any_port returns the chosen port, while a fixed port maps failure to -1, so the single
  // port_ <= 0 test covers both cases.
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
    return false;
  }
  // Runs after binding because the league files are labelled with port_.
  if (base::Status s = WriteWorkFiles(); !s.ok()) {
    error = s.message();
    return false;
  }
  // Reset last, so the time spent preparing is not counted and demo time starts at 0.
  clock_.Reset();
  return true;
}

// The leagues as an import would save them, and the chat passwords: for
// the user to look at; the server keeps its own copies.
base::Status DemoServer::WriteWorkFiles() const {
  const std::string label = "127.0.0.1:" + std::to_string(port_);
  const std::string league_folder = base::JoinPath(options_.work_folder, "leagues");
  if (!base::MakeFolders(league_folder)) {
    return base::Status::Error("cannot create " + league_folder);
  }
  std::string passwords = "# Chat passwords of the demo franchises: league, franchise, password.\n";
  for (const DemoLeague& league : leagues_) {
    if (base::Status s =
            league::WriteLeagueFile(league_folder, league.id, league.FileSections(label));
        !s.ok()) {
      return s;
    }
    // Franchise numbers are index + 1, padded to four digits: the third franchise of league 10001
    // gives "10001 0003 <password>".
    for (size_t i = 0; i < league.franchises.size(); ++i) {
      passwords += league.id + " " + base::ZeroPad(static_cast<int64_t>(i) + 1, 4) + " " +
                   league.franchises[i].password + "\n";
    }
  }
  // Reached only after every league file was written; the first failure returns before the
  // passwords file.
  return base::WriteFileAtomically(base::JoinPath(options_.work_folder, "chat_passwords.txt"),
                                   passwords);
}

// Blocks until Stop and relies on the bind that Start already did.
void DemoServer::Run() { server_->listen_after_bind(); }

void DemoServer::RunInBackground() {
  // Polls every 2 ms until the server is running, so callers can send requests as soon as this
  // returns.
  thread_ = std::thread([this] { Run(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Stop may run twice, by a caller and by the destructor; the join happens only while the thread is
// still joinable.
void DemoServer::Stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

void DemoServer::Reset() {
  clock_.Reset();
  // live_ is null before Start, so this only clears added plays once live games exist.
  if (live_) live_->ClearAddedPlays();
}

void DemoServer::Log(const httplib::Request& request, const httplib::Response& response) const {
  if (!options_.log) return;
  // One line per request, for example "GET /demo/plays 200 123", giving method, masked target,
  // status and body size.
  std::fprintf(stderr, "%s %s %d %zu\n", request.method.c_str(),
               LoggedTarget(request.path, request.params).c_str(), response.status,
               response.body.size());
}

std::string DemoServer::PublicHost(const httplib::Request& request) const {
  // The client uses a label with a dot as a whole host name; anything
  // else (no Host header, "localhost", junk) would send it elsewhere.
  const std::string host = request.get_header_value("Host");
  if (IsDottedHost(host)) return host;
  return "127.0.0.1:" + std::to_string(port_);
}

void DemoServer::Routes() {
  InstallHandlers();
  UpdateServerRoutes();
  LeagueHostRoutes();
  DemoRoutes();
}

void DemoServer::InstallHandlers() {
  httplib::Server& s = *server_;
  s.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    Log(request, response);
  });
  // Only empty bodies are filled, so Refuse messages survive; a bare 404 becomes "404\n".
  s.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty()) {
      Text(response, std::to_string(response.status) + "\n");
    }
  });
  // Any exception thrown from a handler becomes a plain 500, and the exception itself is dropped.
  s.set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        Text(response, "500 Internal Server Error\n");
      });
}

void DemoServer::UpdateServerRoutes() {
  httplib::Server& s = *server_;
  s.Get("/scrimlet/scrimlet.txt", Handler(this, &DemoServer::ServeUpdateText));
  s.Get("/scrimlet/Scrimlet.INF", [](const httplib::Request&, httplib::Response& response) {
    Text(response, "[update]\r\nversion=2025.12.1.0\r\n");
  });
  s.Get("/scrimlet/scrimlet.zip", Handler(this, &DemoServer::ServeCurrentPackage));
  // The regex allows exactly two digits: "scrimlet07.zip" serves week 7 through matches[1].
  s.Get(R"(/scrimlet/scrimlet([0-9]{2})\.zip)", Handler(this, &DemoServer::ServeWeekPackage));
  s.Get("/files/nfl/mast2025.txt", Handler(this, &DemoServer::ServeControlFile));
  // The control file's HTTP-URL + "nfl/" + the archive name; the archives
  // are also found one folder deeper.
  s.Get(R"(/files/nfl/(nfl/)?([a-z0-9-]{1,20})\.f-0)", Handler(this, &DemoServer::ServeArchive));
}

void DemoServer::LeagueHostRoutes() {
  httplib::Server& s = *server_;
  // The download service, by POST and (alternate protocol) GET.
  s.Post("/2025/download", Handler(this, &DemoServer::ServeDownload));
  s.Get("/2025/download", Handler(this, &DemoServer::ServeDownload));
  // The league id in group 1 goes to ChatRooms::Document.
  s.Get(R"(/dynamic2025/([A-Za-z0-9]{1,10})_chat\.xml)",
        Handler(this, &DemoServer::ServeChatDocument));
  s.Get("/2025/login", Handler(this, &DemoServer::ServeLogin));
  s.Get("/2025/chat_save", Handler(this, &DemoServer::ServeChatPost));
}

void DemoServer::DemoRoutes() {
  httplib::Server& s = *server_;
  s.Get(R"(/sounds/([a-z]+)/([A-Za-z0-9-]{1,40})\.wav)", Handler(this, &DemoServer::ServeClip));
  s.Post("/demo/advance", Handler(this, &DemoServer::ServeAdvance));
  s.Post("/demo/publish", Handler(this, &DemoServer::ServePublish));
  s.Post("/demo/fault", Handler(this, &DemoServer::ServeFault));
  s.Post("/demo/score", Handler(this, &DemoServer::ServeScore));
  s.Get("/demo/plays", Handler(this, &DemoServer::ServePlays));
  s.Post("/demo/reset", [this](const httplib::Request&, httplib::Response& response) {
    Reset();
    Text(response, DemoTimeText());
  });
  s.Get("/demo/clock", [this](const httplib::Request&, httplib::Response& response) {
    // Shows demo time and the end of the configured week's timeline, so a client knows how far it
    // must advance.
    Text(response, DemoTimeText() + "week " + std::to_string(options_.week) + " ends at " +
                       std::to_string(live_->Timeline(options_.week).End()) + "\r\n");
  });
}

void DemoServer::ServePublish(const httplib::Request& request, httplib::Response& response) {
  std::string what;
  // On success, PublishNewer fills `what` with the text of the reply.
  const base::Status published = world_.PublishNewer(Param(request, "file"), options_.week, what);
  if (!published.ok()) {
    Refuse(response, 400, published.message());
    return;
  }
  Text(response, what + "\r\n");
}

namespace {

// ordered_json keeps the fields in this order in the output.
nlohmann::ordered_json PlayJson(const AddedPlay& play, const std::string& name) {
  return {{"play", play.id},
          {"published_us", play.published_us},
          {"packaged_us", play.packaged_us},
          {"week", play.week},
          {"demo_time", play.demo_time},
          {"player", play.player},
          {"name", name},
          {"team", play.team},
          {"yards", play.yards},
          {"game_time", play.game_time}};
}

void Json(httplib::Response& response, const nlohmann::ordered_json& json) {
  response.set_content(json.dump() + "\n", "application/json");
}

// The player ids a franchise (or, with `franchise` 0, every franchise)
// starts in a week, from the STARTERSww lines of the host's replies.
std::vector<int> Starters(const DemoLeague& league, int franchise, int week) {
  // The week is padded to two digits and followed by a space, so week 7 matches only lines that
  // start with "STARTERS07 ". Ids that do not parse are skipped, and with franchise 0 an id
  // started by two franchises appears twice.
  const std::string key = "STARTERS" + base::ZeroPad(week, 2) + " ";
  std::vector<int> ids;
  for (size_t i = 0; i < league.franchises.size(); ++i) {
    if (franchise != 0 && static_cast<int>(i) + 1 != franchise) continue;
    for (const std::string& line : league.franchises[i].lines) {
      if (!base::StartsWith(line, key)) continue;
      for (const std::string& id : base::Split(line.substr(key.size()), ',')) {
        if (std::optional<int32_t> n = base::ParseInt(id)) ids.push_back(*n);
      }
    }
  }
  return ids;
}

}  // namespace

void DemoServer::ServeScore(const httplib::Request& request, httplib::Response& response) {
  const std::string league_id =
      request.has_param("league") ? Param(request, "league") : leagues_.front().id;
  // The season league is accepted here even though it is never served; the loop below looks up the
  // served leagues.
  const DemoLeague* league = league_id == season_league_.id ? &season_league_ : nullptr;
  for (const DemoLeague& l : leagues_) {
    if (l.id == league_id) league = &l;
  }
  if (league == nullptr) {
    Refuse(response, 400, "No demo league " + league_id);
    return;
  }
  int franchise = 0;
  if (request.has_param("franchise")) {
    const std::optional<int32_t> n = base::ParseInt(Param(request, "franchise"));
    // A franchise number that does not parse or has no franchise is refused with 400.
    if (!n || league->Franchise(*n) == nullptr) {
      Refuse(response, 400,
             "No franchise " + Param(request, "franchise") + " in league " + league->id);
      return;
    }
    franchise = *n;
  }
  int week = options_.week;
  if (request.has_param("week")) {
    const std::optional<int32_t> n = base::ParseInt(Param(request, "week"));
    if (!n || !live_->HasWeek(*n)) {
      Refuse(response, 400,
             "week must be a week with games, from 1 to " + std::to_string(kDemoWeeks));
      return;
    }
    week = *n;
  }
  AddedPlay play;
  // The touchdown is drawn from the chosen starters at the current demo time; any failure from
  // AddTouchdown is answered with 409.
  const base::Status added =
      live_->AddTouchdown(week, clock_.Now(), Starters(*league, franchise, week), play);
  if (!added.ok()) {
    Refuse(response, 409, added.message());
    return;
  }
  nlohmann::ordered_json json = PlayJson(play, world_.SpokenName(play.player));
  json["league"] = league->id;
  Json(response, json);
}

void DemoServer::ServePlays(const httplib::Request&, httplib::Response& response) {
  nlohmann::ordered_json plays = nlohmann::ordered_json::array();
  for (const AddedPlay& play : live_->AddedPlays()) {
    plays.push_back(PlayJson(play, world_.SpokenName(play.player)));
  }
  Json(response, plays);
}

void DemoServer::ServeFault(const httplib::Request& request, httplib::Response& response) {
  // Every call sets all three update faults from this request alone, so a parameter left out
  // switches its fault off. Missing wins over page, both here and in ServeControlFile.
  control_file_missing_ = Param(request, "control") == "missing";
  control_file_page_ = Param(request, "control") == "page";
  archives_damaged_ = Param(request, "archive") == "damaged";
  const std::string reply = Param(request, "reply");
  const std::string as = Param(request, "as");
  // The update-server flags above are already stored when this check refuses.
  if (!reply.empty() && as != "page" && as != "repeated" && as != "short" && as != "refused") {
    Refuse(response, 400, "as= must be page, repeated, short or refused");
    return;
  }
  FaultReply(reply, as);
  Text(response,
       std::string("control file ") +
           (control_file_missing_ ? "missing"
            : control_file_page_  ? "an error page"
                                  : "served") +
           ", archives " + (archives_damaged_ ? "damaged" : "whole") + ", " +
           (reply.empty() ? std::string("league replies whole") : reply + " replies " + as) +
           "\r\n");
}

void DemoServer::FaultReply(const std::string& type, const std::string& as) {
  std::lock_guard<std::mutex> lock(reply_fault_mutex_);
  faulty_reply_ = type;
  // An empty type also clears `as`, so a download whose DOWNLOAD_TYPE is empty still finds no
  // fault.
  reply_fault_ = type.empty() ? std::string() : as;
}

std::string DemoServer::DemoTimeText() const {
  return "demo time " + std::to_string(clock_.Now()) + "\r\n";
}

void DemoServer::ServeUpdateText(const httplib::Request& request, httplib::Response& response) {
  Text(response, "http://" + PublicHost(request) + "/scrimlet/scrimlet.zip\r\n");
}

namespace {

// A package's entity tag: a hash of its bytes, so that every mirror gives
// the same package the same tag.
std::string EntityTag(std::string_view bytes) {
  // 64-bit FNV-1a with its standard offset basis and prime; the tag depends only on the bytes.
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : bytes) {
    hash = (hash ^ c) * 1099511628211ull;
  }
  char text[24];
  // 16 hex digits plus two quotes and a NUL fit in 24 bytes.
  std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

void DemoServer::ServePackage(int week, const httplib::Request& request,
                              httplib::Response& response) {
  std::string zip;
  if (!live_->HasWeek(week)) {
    Refuse(response, 404, "No games in week " + std::to_string(week));
    return;
  }
  // The package is rebuilt on every request from the current demo time, so its tag changes as
  // plays are added.
  if (base::Status status = live_->Package(week, clock_.Now(), zip); !status.ok()) {
    Refuse(response, 500, status.message());
    return;
  }
  // A client that holds this very package is told so, without it.
  const std::string tag = EntityTag(zip);
  response.set_header("ETag", tag);
  // Compared as one exact string, so a list of tags or a weak tag in If-None-Match does not match
  // and the full package is sent.
  if (request.get_header_value("If-None-Match") == tag) {
    response.status = 304;
    return;
  }
  response.set_content(zip, "application/zip");
}

void DemoServer::ServeCurrentPackage(const httplib::Request& request, httplib::Response& response) {
  ServePackage(options_.week, request, response);
}

void DemoServer::ServeWeekPackage(const httplib::Request& request, httplib::Response& response) {
  // The route's regex ensures two digits, so parsing cannot fail; "00" gives week 0, which HasWeek
  // then judges.
  ServePackage(*base::ParseInt(request.matches[1].str()), request, response);
}

void DemoServer::ServeControlFile(const httplib::Request& request, httplib::Response& response) {
  if (control_file_missing_) {
    Refuse(response, 404, "No control file");
    return;
  }
  if (control_file_page_) {
    // What a proxy in front of a sleeping server answers, with status 200.
    response.set_content("<html><body><h1>Service Unavailable</h1></body></html>\r\n", "text/html");
    return;
  }
  std::string text =
      "; Scrimlet demo server: the NFL databases of seed " + std::to_string(options_.seed) + "\r\n";
  text += "HTTP-URL,http://" + PublicHost(request) + "/files/\r\n";
  for (const PublishedFile& file : world_.published()) {
    text += file.name + "," + std::to_string(file.version) + "\r\n";
  }
  Text(response, text);
}

void DemoServer::ServeArchive(const httplib::Request& request, httplib::Response& response) {
  // The name in the URL plus ".nfl" must equal a published file's name.
  const std::string name = request.matches[2].str() + ".nfl";
  for (const PublishedFile& file : world_.published()) {
    if (file.name == name) {
      // A damaged archive: cut off in the middle, as by a broken transfer.
      response.set_content(
          archives_damaged_ ? file.archive.substr(0, file.archive.size() / 2) : file.archive,
          "application/zip");
      return;
    }
  }
  Refuse(response, 404, "No such database");
}

void DemoServer::ServeDownload(const httplib::Request& request, httplib::Response& response) {
  // A POST carries the fields in its body, a GET in its query; the query
  // of a POST counts too.
  FormFields fields = request.method == "POST" ? DecodeForm(request.body) : FormFields();
  for (const auto& [key, value] : request.params) fields.emplace(key, value);
  std::string fault;
  {
    std::lock_guard<std::mutex> lock(reply_fault_mutex_);
    auto type = fields.find("DOWNLOAD_TYPE");
    // The fault is copied out under the lock, so the lock is not held while the reply is built.
    if (type != fields.end() && type->second == faulty_reply_) fault = reply_fault_;
  }
  std::string body = JoinLines(DownloadReply(
      leagues_, fields, PublicHost(request), [this](const DemoLeague& league, int franchise) {
        std::vector<std::string> lines;
        for (int week = 1; week <= league.weeks; ++week) {
          if (!WeekPublished(week)) continue;
          for (std::string& line : host_results_->Lines(league, franchise, week)) {
            lines.push_back(std::move(line));
          }
        }
        return lines;
      }));
  if (fault == "page") {
    body = "<html><head><title>502 Bad Gateway</title></head><body>Try later</body></html>\r\n";
  } else if (fault == "repeated") {
    std::string once = std::move(body);
    // The original reply is appended over and over, back to back.
    for (int i = 0; i < 200; ++i) body += once;
  } else if (fault == "short") {
    // As a reply whose Content-Length ends it half way.
    body.resize(body.size() / 2);
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
  } else if (fault == "refused") {
    body = "Invalid league ID\r\n";
  }
  Text(response, body);
}

bool DemoServer::WeekPublished(int week) const {
  if (!live_->HasWeek(week) || week > options_.week) return false;
  // Example with --week 5: week 3 is published, week 5 only once the clock reaches its timeline
  // end, and week 6 never.
  return week < options_.week || clock_.Now() >= live_->Timeline(week).End();
}

void DemoServer::ServeChatDocument(const httplib::Request& request, httplib::Response& response) {
  // The smilies base follows the request's host, so the links point back at whichever address the
  // client used.
  const std::string smilies = "http://" + PublicHost(request) + "/smilies/";
  std::optional<std::string> xml = chat_->Document(request.matches[1].str(), smilies);
  if (!xml) {
    Refuse(response, 404, "No such league");
    return;
  }
  response.set_content(*xml, "text/xml; charset=utf-8");
}

void DemoServer::ServeLogin(const httplib::Request& request, httplib::Response& response) {
  const std::string league = Param(request, "L");
  const std::string franchise = Param(request, "FRANCHISE_ID");
  // The PASSWORD parameter must be present, though its value may be empty.
  if (!base::IsValidLeagueId(league) || franchise.empty() || !request.has_param("PASSWORD")) {
    Refuse(response, 400, "Missing league, franchise or password");
    return;
  }
  std::optional<std::string> token = chat_->Login(league, franchise, Param(request, "PASSWORD"));
  if (!token) {
    Refuse(response, 403, "Invalid login");
    return;
  }
  // The token from ChatRooms::Login becomes a cookie for the whole site, and later chat posts send
  // it back.
  response.set_header("Set-Cookie", std::string(kChatCookieName) + "=" + *token + "; Path=/");
  Text(response, "Logged in\r\n");
}

void DemoServer::ServeChatPost(const httplib::Request& request, httplib::Response& response) {
  const std::string league = Param(request, "L");
  if (!base::IsValidLeagueId(league) || !request.has_param("MESSAGE")) {
    Refuse(response, 400, "Missing league or message");
    return;
  }
  const std::string message = Param(request, "MESSAGE");
  // Posts are stamped with this machine's local time, not the demo clock.
  if (!chat_->Post(league, request.get_header_value("Cookie"), message, LocalTimeText())) {
    // A rejected post gets an HTML page instead of a refusal status.
    response.set_content(std::string("<html><body><h1>") + kIntruderAlert +
                             "</h1><p>Log in before posting.</p></body></html>\r\n",
                         "text/html");
    return;
  }
  Text(response, "Message saved\r\n");
}

void DemoServer::ServeClip(const httplib::Request& request, httplib::Response& response) {
  std::string wav;
  // The callback lets the clip maker turn player ids into spoken names from the world.
  const base::Status status = clips_.Clip(
      request.matches[1], request.matches[2], [this](int id) { return world_.SpokenName(id); },
      wav);
  if (!status.ok()) {
    // Unknown words and voices are the client's business; a speech
    // synthesizer that cannot run is the server's, and it is said once.
    if (base::StartsWith(status.message(), "cannot run espeak-ng") ||
        base::StartsWith(status.message(), "espeak-ng failed")) {
      // The flag is per server, so this message is printed at most once for each DemoServer.
      std::call_once(clips_failed_, [&status] {
        std::fprintf(stderr,
                     "scrimlet-demo-server: voice clips cannot be made (%s); install espeak-ng. "
                     "/sounds/ answers 404 until then.\n",
                     status.message().c_str());
      });
    }
    response.status = 404;
    return;
  }
  response.set_content(wav, "audio/wav");
}

void DemoServer::ServeAdvance(const httplib::Request& request, httplib::Response& response) {
  const std::optional<int32_t> seconds = base::ParseInt(Param(request, "seconds"));
  // Accepts 0 to kMaxAdvance inclusive; 0 leaves the clock where it is and just reports it.
  if (!seconds || *seconds < 0 || *seconds > kMaxAdvance) {
    Refuse(response, 400,
           "seconds must be a whole number from 0 to " + std::to_string(kMaxAdvance));
    return;
  }
  clock_.Advance(*seconds);
  Text(response, DemoTimeText());
}

}  // namespace scrimlet::demo
