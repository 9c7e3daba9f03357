// chat --league ID [--franchise N] [--post TEXT]: prints the league's chat,
// after posting a message when asked. One line a message, newest first:
// "franchise<TAB>message<TAB>posted" after a header line, smileys as their
// codes. The password of the first post comes from SCRIMLET_CHAT_PASSWORD,
// else it is asked on the terminal.

#include <stdlib.h>

#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/encoding.h"
#include "base/files.h"
#include "chat/chat_lines.h"
#include "chat/smileys.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "league/league.h"
#include "league/league_list.h"

namespace scrimlet::cli {

namespace {

constexpr const char* kPasswordVariable = "SCRIMLET_CHAT_PASSWORD";

constexpr Flag kFlags[] = {
    LeagueFlag("the league file's ID", true),
    {.name = "--franchise",
     .kind = FlagKind::kInt,
     .value_name = "N",
     .help = "post as this franchise (default: yours in the league list)",
     .min = 1,
     .max = league::kMaxFranchises},
    {.name = "--post",
     .kind = FlagKind::kText,
     .value_name = "TEXT",
     .help = "post this message first"},
};

// The runtime's prompts, except that errors are kept for the command to
// report and the password comes from the environment when it is set there.
class ChatPrompts : public platform::UserPrompts {
 public:
  explicit ChatPrompts(platform::UserPrompts& inner) : inner_(inner) {}

  void ShowError(const std::string& text) override { errors.push_back(text); }
  void ShowInfo(const std::string& text) override { inner_.ShowInfo(text); }
  platform::Answer AskOkCancel(const std::string& text) override {
    return inner_.AskOkCancel(text);
  }
  platform::Answer AskYesNoCancel(const std::string& text) override {
    return inner_.AskYesNoCancel(text);
  }
  bool AskPassword(const std::string& caption, const std::string& prompt,
                   std::string& password) override {
    if (const char* given = ::getenv(kPasswordVariable); given != nullptr) {
      password = base::Utf8ToCp1252(given);
      return true;
    }
    return inner_.AskPassword(caption, prompt, password);
  }
  bool ShiftKeyDown() override { return false; }

  std::vector<std::string> errors;

 private:
  platform::UserPrompts& inner_;
};

void PrintChat(const app::Program& program, std::ostream& out) {
  out << "franchise\tmessage\tposted\n";
  for (const chat::ChatMessage& message : program.chat.messages) {
    if (!chat::IsShown(message)) continue;
    out << Utf8(chat::PosterName(message, program.screen.franchise_selector.items)) << '\t'
        << Utf8(chat::MessageWithCodes(message.message, program.servers.smiley_address)) << '\t'
        << Utf8(message.posted) << '\n';
  }
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  const std::string league_id = args.Text("--league");
  app::Program& program = runtime.program();
  if (!base::FileExists(program.folders.HomeFile(league_id + ".vrl"))) {
    return runtime.Fail("no league " + league_id + " yet: run `scrimlet-cli import --league " +
                        league_id + "`");
  }
  platform::Platform& outside = runtime.platform();
  ChatPrompts prompts(outside.prompts);
  platform::Platform platform{outside.http,   outside.chat_http, outside.sound,
                              prompts,        outside.status,    outside.clock,
                              outside.random, outside.zip,       outside.busy};

  // As the window does it, with the Chat page shown while the league
  // loads, so that no scores are computed. The chat is turned on last:
  // a post made before reads nothing, which leaves one read for the end.
  app::LoadLeagueList(program, platform);
  app::SelectPage(program, platform, app::kChatPage);
  if (const int row = league::FindLeague(program.league_list, league_id); row > 0) {
    program.screen.league_selector.index = row;
  }
  app::LoadLeague(program, platform, league_id, true, false);
  if (!program.session.league.settings.league_loaded ||
      program.session.league.settings.league_id != league_id) {
    return runtime.Fail("cannot read the league file " +
                        program.folders.HomeFile(league_id + ".vrl"));
  }
  if (args.Has("--franchise")) {
    const int franchise = args.Int("--franchise");
    if (franchise >= static_cast<int>(program.screen.franchise_selector.items.size())) {
      return runtime.Fail("the league has no franchise " + std::to_string(franchise));
    }
    app::SelectFranchise(program, platform, franchise);
  }

  if (args.Has("--post")) {
    if (program.session.league.settings.my_franchise < 1) {
      return runtime.Fail("which franchise posts? give --franchise N");
    }
    // Without transfers beside it the post has ended when this returns.
    app::ChatPostResult posted;
    app::PostChatMessage(program, platform, base::Utf8ToCp1252(args.Text("--post")),
                         [&posted](const app::ChatPostResult& result) { posted = result; });
    if (posted.outcome == app::ChatPostOutcome::kRefused) {
      return runtime.Fail(Utf8(prompts.errors.empty() ? "" : prompts.errors.back()));
    }
    if (posted.outcome == app::ChatPostOutcome::kFailed) {
      return runtime.Fail("the message was not sent: " + Utf8(posted.reason));
    }
  }
  app::ChangeOption(program, platform, &app::Options::enable_league_chat, true);
  if (base::Status read = app::UpdateChat(program, platform); !read.ok()) {
    return runtime.Fail("cannot read the chat: " + Utf8(read.message()));
  }
  PrintChat(program, runtime.out());
  return kExitOk;
}

}  // namespace

extern const Command kChatCommand{
    .name = "chat",
    .summary = "Print a league's chat, or post to it",
    .details =
        "One line a message, newest first: \"FRANCHISE<TAB>MESSAGE<TAB>POSTED\", smileys as "
        "their codes. The first post logs the franchise in with its password, taken from "
        "SCRIMLET_CHAT_PASSWORD or asked on the terminal.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
