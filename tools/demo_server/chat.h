// The league chat of the demo leagues: the chat document, the login that
// hands out a session cookie, and posting with that cookie. Thread-safe.

#ifndef SCRIMLET_TOOLS_DEMO_SERVER_CHAT_H_
#define SCRIMLET_TOOLS_DEMO_SERVER_CHAT_H_

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "demo_leagues.h"

namespace scrimlet::demo {

// The name of the session cookie.
inline constexpr const char* kChatCookieName = "SCRIMLET_CHAT";
// What a refused post answers; the program looks for these words.
inline constexpr const char* kIntruderAlert = "Intruder Alert";
// The longest message kept, in bytes; longer ones are cut.
inline constexpr size_t kMaxChatMessage = 1000;
// Messages kept per league; the oldest go first.
inline constexpr size_t kMaxChatMessages = 200;

class ChatRooms {
 public:
  // A room per league, with a few messages already posted; the
  // franchises log in with the passwords the leagues hold.
  explicit ChatRooms(const std::vector<DemoLeague>& leagues);

  // The chat document of a league, newest message first; nothing for an
  // unknown league. `smiley_address` ends in "/smilies/".
  std::optional<std::string> Document(const std::string& league_id,
                                      const std::string& smiley_address) const;

  // Checks a franchise's password ("FRANCHISE_ID" is four digits). On
  // success returns the session's cookie value; otherwise nothing.
  std::optional<std::string> Login(const std::string& league_id, const std::string& franchise_id,
                                   const std::string& password);

  // Posts `message` (Windows-1252 bytes) for the franchise whose session
  // the request's Cookie header names, if that session belongs to the
  // league. `posted` is the time shown. False when refused.
  bool Post(const std::string& league_id, const std::string& cookie_header,
            const std::string& message, const std::string& posted);

 private:
  struct Message {
    int to = 0;
    int franchise = 0;  // 0: the commissioner
    std::string text;
    std::string smiley;  // a smiley of the host after the text; empty for none
    std::string posted;
  };
  struct Room {
    std::map<std::string, std::string> passwords;  // four-digit franchise -> password
    std::deque<Message> messages;                  // oldest first
  };
  struct Session {
    std::string league_id;
    int franchise = 0;
  };

  std::string NewToken();

  mutable std::mutex mutex_;
  std::map<std::string, Room> rooms_;
  std::map<std::string, Session> sessions_;  // by token
  std::deque<std::string> session_order_;    // oldest first, to bound the table
};

}  // namespace scrimlet::demo

#endif  // SCRIMLET_TOOLS_DEMO_SERVER_CHAT_H_
