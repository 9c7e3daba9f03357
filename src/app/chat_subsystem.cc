#include <string.h>  // explicit_bzero

#include "app/beside.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/busy.h"
#include "base/files.h"
#include "base/html_text.h"
#include "base/text.h"
#include "chat/chat_document.h"
#include "chat/chat_lines.h"
#include "chat/chat_protocol.h"
#include "views/chat_grid.h"

namespace scrimlet::app {

namespace {

// The pause after a failed chat download, before its file is deleted.
constexpr int kFailedReadPauseMs = 100;

// One request of the chat client: the busy cursor, the chat marked busy so
// that a tick arriving while the request waits starts no other, and the
// cookie the client sends.
class ChatRequest {
 public:
  ChatRequest(Program& program, platform::Platform& platform)
      : program_(program), busy_(platform.busy) {
    program_.chat.busy = true;
    platform.chat_http.SetCookie(program.chat_cookie);
  }
  ~ChatRequest() { program_.chat.busy = false; }
  ChatRequest(const ChatRequest&) = delete;
  ChatRequest& operator=(const ChatRequest&) = delete;

 private:
  Program& program_;
  base::BusySection busy_;
};

bool LeagueLoaded(const Program& program) {
  return program.session.league.settings.league_loaded &&
         base::IsValidLeagueId(program.session.league.settings.league_id);
}

// The league host's address of the season for the loaded league.
std::string LeagueHostUrl(const Program& program, bool main_site, bool dynamic) {
  const std::string& label = program.league_host.server_label.empty()
                                 ? program.servers.default_server_label
                                 : program.league_host.server_label;
  return base::BuildLeagueHostUrl(program.servers, label, program.season, main_site, dynamic);
}

// The franchise selector's text: the owner's franchise.
std::string FranchiseBoxText(const Program& program) {
  const Selector& selector = program.screen.franchise_selector;
  if (selector.index < 0 || selector.index >= static_cast<int>(selector.items.size())) return "";
  return selector.items[static_cast<size_t>(selector.index)];
}

// Overwrites a secret before its memory is given back.
void Wipe(std::string& secret) {
  explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

// A post's requests, made beside the program: the login first when there
// is no cookie yet, then the post.
struct ChatPost {
  std::string login_url;  // holds the password: wiped once sent
  std::string post_url;
  std::string cookie;  // the program's; the login's when it logged in
  bool logged_in = false;
  platform::HttpResponse reply;
  base::Status sent;
};

// Asks for the franchise's password; the address of the login that sends
// it, or empty when the user cancelled. Nothing of the request or its
// failure is ever shown: its address holds the password.
std::string LoginUrl(Program& program, platform::Platform& platform) {
  std::string password;
  if (!platform.prompts.AskPassword(chat::kPasswordCaption,
                                    "Password for " + FranchiseBoxText(program) + ":", password)) {
    return std::string();
  }
  const league::NewFantasyLeague& settings = program.session.league.settings;
  std::string url = base::ChatLoginUrl(LeagueHostUrl(program, false, false), settings.league_id,
                                       settings.my_franchise, password);
  Wipe(password);
  return url;
}

void SendChatPost(ChatPost& post, platform::HttpClient& chat_http) {
  if (!post.login_url.empty()) {
    platform::HttpResponse login;
    chat_http.SetCookie("");
    // A refused login still carries its header lines; a failed one has
    // none, and either way the cookie stays empty.
    (void)chat_http.Get(post.login_url, login);
    Wipe(post.login_url);
    post.cookie = chat::LoginCookie(login.header_lines);
    post.logged_in = true;
  }
  chat_http.SetCookie(post.cookie);
  post.sent = chat_http.Get(post.post_url, post.reply);
}

// Shows the chat document that arrived at `path`, beeping when the newest
// message shown changed.
base::Status ShowChatFile(Program& program, platform::Platform& platform, const std::string& path) {
  std::vector<chat::ChatMessage> messages;
  if (base::Status read = chat::ReadChatFile(path, messages); !read.ok()) return read;

  program.chat.messages = std::move(messages);
  views::GridModel& grid = program.screen.chat_grid;
  const std::string newest = grid.Text(views::kChatMessageColumn, 1);
  views::BuildChatGrid(
      chat::ChatLines(program.chat.messages, program.screen.franchise_selector.items,
                      program.servers.smiley_address),
      FranchiseBoxText(program), grid);
  if (grid.Text(views::kChatMessageColumn, 1) != newest) platform.sound.Beep();
  program.Notify(ProgramView::kGrids);
  return base::Status::Ok();
}

}  // namespace

base::Status UpdateChat(Program& program, platform::Platform& platform) {
  if (program.chat.busy) return base::Status::Error("A chat request is under way");
  if (program.screen.active_page != kChatPage || !program.options.enable_league_chat) {
    return base::Status::Error("The chat is not shown");
  }
  if (!LeagueLoaded(program)) return base::Status::Error("No league is loaded");
  if (program.chat.league_id != program.session.league.settings.league_id) {
    // Another league's chat must not stay on screen should this one fail.
    program.chat = ChatState{program.session.league.settings.league_id, {}, false};
    program.screen.chat_grid = views::GridModel();
    program.Notify(ProgramView::kGrids);
  }
  const std::string path = program.folders.HomeFile(chat::kChatFile);
  const std::string url = base::ChatDocumentUrl(LeagueHostUrl(program, true, true),
                                                program.session.league.settings.league_id);
  if (platform.transfers != nullptr) {
    program.chat.busy = true;
    platform::Transfer transfer;
    transfer.client = platform::Transfer::Client::kChat;
    transfer.url = url;
    transfer.path = path;
    transfer.cookie = program.chat_cookie;
    transfer.pause_after_failure_ms = kFailedReadPauseMs;
    transfer.label = "chat";
    platform.transfers->Start(
        std::move(transfer),
        [&program, &platform, path, league = program.chat.league_id](platform::TransferResult got) {
          program.chat.busy = false;
          // Another league's chat is not shown in this one's place.
          if (!got.status.ok() || program.chat.league_id != league) return;
          (void)ShowChatFile(program, platform, path);
        });
    return base::Status::Ok();
  }
  base::Status fetched;
  {
    ChatRequest request(program, platform);
    fetched = platform.chat_http.GetToFile(url, path);
  }
  if (!fetched.ok()) {
    platform.clock.Sleep(kFailedReadPauseMs);
    base::RemoveFile(path);
    return fetched;
  }
  return ShowChatFile(program, platform, path);
}

void PostChatMessage(Program& program, platform::Platform& platform, const std::string& message,
                     std::function<void(const ChatPostResult&)> done) {
  ChatPostResult result;
  if (program.chat.busy) {
    result.reason = "A chat request is under way";
    if (done) done(result);
    return;
  }
  if (!LeagueLoaded(program)) {
    result.reason = "No league is loaded";
    if (done) done(result);
    return;
  }
  auto post = std::make_shared<ChatPost>();
  if (program.chat_cookie.empty()) post->login_url = LoginUrl(program, platform);
  post->cookie = program.chat_cookie;
  post->post_url = base::ChatPostUrl(LeagueHostUrl(program, true, false),
                                     program.session.league.settings.league_id, message);
  // A tick arriving meanwhile starts no other chat request.
  program.chat.busy = true;
  RunBeside(
      platform, "chat",
      [post](platform::WorkContext& context) { SendChatPost(*post, context.chat_http); },
      [&program, &platform, post, done = std::move(done)] {
        program.chat.busy = false;
        if (post->logged_in) program.chat_cookie = post->cookie;
        ChatPostResult outcome;
        if (chat::IsRefusedPost(post->reply.body)) {
          program.chat_cookie.clear();
          platform.prompts.ShowError(chat::kRefusedPostText);
          outcome.outcome = ChatPostOutcome::kRefused;
        } else if (!post->sent.ok()) {
          // The message stays where the user typed it, to be sent again.
          outcome.reason = post->sent.message();
          platform.status.SetPanelText(
              platform::kStatusPanel, "Chat message not sent: " + base::EscapeHtml(outcome.reason));
        } else {
          outcome.outcome = ChatPostOutcome::kSaved;
          (void)UpdateChat(program, platform);
        }
        if (done) done(outcome);
      });
}

void ChatOptionChanged(Program& program, platform::Platform& platform) {
  const bool enabled = program.options.enable_league_chat;
  program.screen.page_visible[kChatPage] = enabled;
  program.Notify(ProgramView::kPages | ProgramView::kOptions);
  if (enabled || program.screen.active_page != kChatPage) return;
  SelectPage(program, platform, LeagueListEmpty(program) ? kGetLeaguePage : kFantasyGamesPage);
}

}  // namespace scrimlet::app
