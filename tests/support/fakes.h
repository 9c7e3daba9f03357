// Recording and scripted stand-ins for the platform interfaces, for tests,
// benchmarks and fuzz targets. The programs never link them.

#ifndef SCRIMLET_SUPPORT_FAKES_H_
#define SCRIMLET_SUPPORT_FAKES_H_

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/desktop_notifier.h"
#include "platform/http_client.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "platform/status_sink.h"
#include "platform/transfers.h"
#include "platform/user_prompts.h"

namespace scrimlet::platform {

// Keeps the notifications shown; refuses them with `refusal` when it is
// set. The actions in `to_choose` are handed over at the next call.
class RecordingNotifier : public DesktopNotifier {
 public:
  bool Show(const DesktopNotification& notification, uint32_t& id, std::string& why) override {
    if (!refusal.empty()) {
      why = refusal;
      ++refused;
      return false;
    }
    shown.push_back(notification);
    id = static_cast<uint32_t>(shown.size());
    return true;
  }
  std::vector<ChosenAction> TakeChosenActions() override {
    std::vector<ChosenAction> out;
    out.swap(to_choose);
    return out;
  }

  std::vector<DesktopNotification> shown;
  std::string refusal;
  int refused = 0;
  std::vector<ChosenAction> to_choose;
};

// Transfers the test ends by hand: each runs on `http` when the test
// says so, and its result is handed back then, as an event loop would.
class ManualTransfers : public Transfers {
 public:
  explicit ManualTransfers(HttpClient& http) : http_(http) {}
  void Start(Transfer transfer, Done done) override {
    started.push_back(transfer.url);
    pending_.push_back([this, transfer = std::move(transfer), done = std::move(done)] {
      TransferResult result;
      result.validators = transfer.validators;
      if (transfer.path.empty()) {
        result.status = http_.Get(transfer.url, result.response);
      } else if (transfer.conditional) {
        result.status = http_.GetToFileIfChanged(transfer.url, transfer.path, result.validators,
                                                 result.not_modified);
      } else {
        result.status = http_.GetToFile(transfer.url, transfer.path);
      }
      done(std::move(result));
    });
  }
  void StartWork(std::string label, Work work, std::function<void()> done) override {
    started.push_back("work:" + label);
    pending_.push_back([this, work = std::move(work), done = std::move(done)] {
      WorkContext context{http_, http_, [](std::function<void()> step) { step(); },
                          [](int) { return true; }};
      work(context);
      done();
    });
  }
  void CancelAll() override { pending_.clear(); }
  size_t Pending() const { return pending_.size(); }
  // Runs the oldest transfer or work and hands its result back.
  void CompleteNext() {
    std::function<void()> next = std::move(pending_.front());
    pending_.pop_front();
    next();
  }
  std::vector<std::string> started;  // the URLs (a work: "work:" and its label), in order

 private:
  HttpClient& http_;
  std::deque<std::function<void()>> pending_;
};

// Answers from a table of URLs; unknown URLs fail like a refused
// connection. Records every request.
class FakeHttpClient : public HttpClient {
 public:
  struct Request {
    std::string method;
    std::string url;
    std::string body;
    std::string cookie;
  };

  void SetReply(const std::string& url, std::string body, int status_code = 200,
                std::vector<std::string> headers = {});
  void SetFailure(const std::string& url, const std::string& message);

  base::Status Get(const std::string& url, HttpResponse& response) override;
  base::Status GetToFile(const std::string& url, const std::string& path) override;
  base::Status PostForm(const std::string& url, const std::string& body,
                        HttpResponse& response) override;
  void SetCookie(const std::string& cookie) override { cookie_ = cookie; }

  const std::vector<Request>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

 private:
  struct Entry {
    bool fail = false;
    std::string message;
    HttpResponse response;
  };
  base::Status Answer(const std::string& url, HttpResponse& response);

  std::map<std::string, Entry> replies_;
  std::vector<Request> requests_;
  std::string cookie_;
};

// Records the files played (blocking or started) and the silences. A
// started sound ends at once, or with `hold` set when the test calls
// FinishSound.
class RecordingSoundPlayer : public SoundPlayer {
 public:
  void PlayFile(const std::string& path) override { played.push_back(path); }
  void StartFile(const std::string& path, std::function<void()> finished) override;
  void StartSilence(int milliseconds, std::function<void()> finished) override;
  void Stop() override { pending_ = nullptr; }
  void Beep() override { ++beeps; }

  // Ends the held sound, running its `finished`; false when none is held.
  bool FinishSound();
  // Whether a held sound is under way.
  bool sounding() const { return static_cast<bool>(pending_); }

  std::vector<std::string> played;
  std::vector<int> silences;  // milliseconds, in order
  bool hold = false;
  int beeps = 0;

 private:
  void Started(std::function<void()> finished);

  std::function<void()> pending_;
};

class ScriptedPrompts : public UserPrompts {
 public:
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void ShowInfo(const std::string& text) override { infos.push_back(text); }
  Answer AskOkCancel(const std::string& text) override;
  Answer AskYesNoCancel(const std::string& text) override;
  bool AskPassword(const std::string& caption, const std::string& prompt,
                   std::string& password) override;
  bool ShiftKeyDown() override { return shift_down; }

  std::vector<std::string> errors;
  std::vector<std::string> infos;
  std::vector<std::string> questions;
  std::deque<Answer> answers;         // next answers; kOk / kYes when empty
  std::deque<std::string> passwords;  // next passwords; cancel when empty
  bool shift_down = false;
};

class RecordingStatusSink : public StatusSink {
 public:
  void SetPanelText(int panel, const std::string& html) override;
  std::string PanelText(int panel) const override;
  void SetProgress(int position, int maximum) override {
    progress_position = position;
    progress_maximum = maximum;
  }
  void AppendMemoLine(const std::string& line) override {
    memo.push_back(line);
    if (on_memo_line) on_memo_line();
  }
  void ClearMemo() override { memo.clear(); }
  void SetBusy(bool busy) override { busy_changes.push_back(busy); }

  std::map<int, std::string> panels;
  std::vector<std::pair<int, std::string>> panel_history;
  int progress_position = 0;
  int progress_maximum = 0;
  std::vector<std::string> memo;
  std::function<void()> on_memo_line;  // called after each memo line
  std::vector<bool> busy_changes;
};

// A clock that stands still unless told to move; Sleep advances it.
class FixedClock : public Clock {
 public:
  explicit FixedClock(base::DateTime now = 0) : now_(now) {}
  base::DateTime Now() override { return now_; }
  void Sleep(int milliseconds) override;
  void Set(base::DateTime now) { now_ = now; }

  std::vector<int> sleeps;

 private:
  base::DateTime now_;
};

// Returns scripted draws in order, then `fallback`, each limited to the
// range asked for.
class ScriptedRandom : public Random {
 public:
  int Next(int range) override;

  std::deque<int> draws;
  int fallback = 0;
  std::vector<int> ranges_asked;
};

class MemorySettingsStore : public SettingsStore {
 public:
  std::optional<std::string> Value(const std::string& section,
                                   const std::string& key) const override;
  void SetValue(const std::string& section, const std::string& key,
                const std::string& value) override;
  void Sync() override { ++syncs; }

  std::map<std::string, std::string> values;  // "section/key"
  int syncs = 0;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_SUPPORT_FAKES_H_
