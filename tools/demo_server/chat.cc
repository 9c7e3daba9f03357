/*
 * Runs an in-memory chat for each demo league. The constructor seeds one room per league with
 * franchise passwords and sample messages. Login checks a password and hands out a random session
 * token, Post appends a message for the session named in the Cookie header, and Document renders a
 * room as XML. Document, Login and Post each hold mutex_ while they touch the rooms and sessions.
 * Sessions are kept in login order so the oldest are dropped first.
 */
#include "chat.h"

#include <random>

#include "base/encoding.h"
#include "base/text.h"

namespace scrimlet::demo {

namespace {

// Sessions kept at most; the oldest logins are forgotten first.
constexpr size_t kMaxSessions = 1000;

// Maps a smiley name to its text form for the image's alt text; an unknown name gives no text.
const char* SmileyCode(const std::string& name) {
  static const std::map<std::string, const char*> codes = {
      {"smile", ":-)"}, {"wink", ";-)"}, {"biggrin", ":-D"}, {"mad", ":angry:"}, {"cool", "B-)"},
  };
  auto it = codes.find(name);
  return it == codes.end() ? "" : it->second;
}

// An attribute value: markup characters escaped, control characters
// (which XML 1.0 cannot carry) made blanks, Windows-1252 turned to UTF-8.
std::string Attribute(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        // Bytes below 0x20, tab and newline included, become spaces, and high bytes pass on to the
        // conversion.
        escaped += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        break;
    }
  }
  // Conversion runs after escaping; the added entities are ASCII, which Windows-1252 and UTF-8
  // encode alike.
  return base::Cp1252ToUtf8(escaped);
}

// Compares without stopping at the first difference.
bool SameSecret(const std::string& a, const std::string& b) {
  // A size mismatch marks the pair unequal up front, and the loop still runs over all of a,
  // reading 0 where b is shorter.
  unsigned char difference = a.size() == b.size() ? 0 : 1;
  for (size_t i = 0; i < a.size(); ++i) {
    difference |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
  }
  return difference == 0;
}

// The value of our cookie in a Cookie header ("a=1; SCRIMLET_CHAT=x;").
std::string CookieValue(const std::string& header) {
  // Each ';'-separated item is trimmed, and the first that starts with the cookie name and '='
  // gives its value.
  const std::string prefix = std::string(kChatCookieName) + "=";
  for (const std::string& part : base::Split(header, ';')) {
    const std::string item = base::Trim(part);
    if (base::StartsWith(item, prefix)) return item.substr(prefix.size());
  }
  return "";
}

}  // namespace

ChatRooms::ChatRooms(const std::vector<DemoLeague>& leagues) {
  for (const DemoLeague& league : leagues) {
    Room& room = rooms_[league.id];
    for (size_t i = 0; i < league.franchises.size(); ++i) {
      // Each password is keyed by ZeroPad of the franchise's 1-based position in the league.
      room.passwords[base::ZeroPad(static_cast<int64_t>(i) + 1, 4)] = league.franchises[i].password;
    }
    room.messages = {
        {0, 0, "Welcome to the " + league.name + "! Lineups lock at each game's kickoff.", "",
         "09/01/2025 09:15:00 AM"},
        {0, 2, "Good luck this week, everyone!", "smile", "09/04/2025 06:02:31 PM"},
        {0, 5, "Who let my kicker miss from 38?", "mad", "09/07/2025 02:47:10 PM"},
        {3, 1, "Trade offer sent, check your inbox.", "", "09/07/2025 03:05:44 PM"},
        {0, 3, "Monday night comeback incoming", "cool", "09/08/2025 08:11:09 PM"},
        {0, 0, "Week 1 is final. See you Thursday!", "", "09/09/2025 10:00:00 AM"},
    };
  }
}

std::optional<std::string> ChatRooms::Document(const std::string& league_id,
                                               const std::string& smiley_address) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto room = rooms_.find(league_id);
  if (room == rooms_.end()) return std::nullopt;
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<chat league_id=\"" +
                    Attribute(league_id) + "\">\r\n";
  // Walks back from the end, so the newest messages, appended last, come first.
  for (auto it = room->second.messages.rbegin(); it != room->second.messages.rend(); ++it) {
    std::string text = it->text;
    if (!it->smiley.empty()) {
      // The smiley image joins the text before escaping, so it reaches the client as escaped
      // markup inside the message attribute.
      text += " <img src='" + smiley_address + it->smiley + ".gif' alt='" + SmileyCode(it->smiley) +
              "'/>";
    }
    xml += "<message to=\"" + std::to_string(it->to) + "\" franchise_id=\"" +
           std::to_string(it->franchise) + "\" message=\"" + Attribute(text) + "\" posted=\"" +
           Attribute(it->posted) + "\"/>\r\n";
  }
  xml += "</chat>\r\n";
  return xml;
}

std::optional<std::string> ChatRooms::Login(const std::string& league_id,
                                            const std::string& franchise_id,
                                            const std::string& password) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto room = rooms_.find(league_id);
  if (room == rooms_.end()) return std::nullopt;
  auto entry = room->second.passwords.find(franchise_id);
  // An unknown league, an unknown franchise and a wrong password all give the same nullopt.
  if (entry == room->second.passwords.end() || !SameSecret(password, entry->second)) {
    return std::nullopt;
  }
  const std::string token = NewToken();
  // franchise_id matched a key the constructor made from a number, so the parsed value is used
  // without a check.
  sessions_[token] = {league_id, *base::ParseInt(franchise_id)};
  session_order_.push_back(token);
  // Past kMaxSessions the oldest tokens are dropped from both the order and the map.
  while (session_order_.size() > kMaxSessions) {
    sessions_.erase(session_order_.front());
    session_order_.pop_front();
  }
  return token;
}

bool ChatRooms::Post(const std::string& league_id, const std::string& cookie_header,
                     const std::string& message, const std::string& posted) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto room = rooms_.find(league_id);
  auto session = sessions_.find(CookieValue(cookie_header));
  // The session must exist and belong to this league; its franchise becomes the poster.
  if (room == rooms_.end() || session == sessions_.end() ||
      session->second.league_id != league_id) {
    return false;
  }
  Message m;
  m.franchise = session->second.franchise;
  // The text is cut to at most kMaxChatMessage characters.
  m.text = message.substr(0, kMaxChatMessage);
  m.posted = posted;
  room->second.messages.push_back(std::move(m));
  while (room->second.messages.size() > kMaxChatMessages) room->second.messages.pop_front();
  return true;
}

std::string ChatRooms::NewToken() {
  static const char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string token;
  // Builds 32 hex digits, each from one random_device draw reduced mod 16.
  for (int i = 0; i < 32; ++i) token += kHex[device() % 16];
  return token;
}

}  // namespace scrimlet::demo
