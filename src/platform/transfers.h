// Network transfers that run beside the program instead of inside it: a
// transfer starts at once and its result comes back later, on the
// program's own thread, from its event loop. The window stays live while
// a server is slow, and nothing it shows changes but from that loop.

#ifndef SCRIMLET_PLATFORM_TRANSFERS_H_
#define SCRIMLET_PLATFORM_TRANSFERS_H_

#include <cstdint>
#include <functional>
#include <string>

#include "base/status.h"
#include "platform/http_client.h"

namespace scrimlet::platform {

struct Transfer {
  enum class Client {
    kMain,  // league host, packages, clips, databases
    kChat,  // no redirects, sends `cookie`
  };
  Client client = Client::kMain;
  std::string url;
  // GET into this file (replaced whole, or absent after a failure); empty
  // for a GET into the result's body.
  std::string path;
  std::string cookie;  // of a chat transfer
  // After a failure the result waits this long, off the program's thread,
  // so that a dead server is not asked again at once.
  int pause_after_failure_ms = 0;
  std::string label;  // what the progress panel names while it runs
  // A GET into `path` that names the copy held (HttpClient::GetToFileIfChanged).
  bool conditional = false;
  Validators validators;
};

struct TransferResult {
  base::Status status;
  HttpResponse response;  // of a transfer without a path
  // Of a conditional transfer: the copy held is current and stays; else
  // the validators of the new copy.
  bool not_modified = false;
  Validators validators;
  // Unix microseconds on the worker: the request went out, and the
  // transfer ended (its last byte was in, or it failed). For timing.
  int64_t sent_us = 0;
  int64_t ended_us = 0;
};

// What a piece of work running beside the program may use: the clients,
// and a way to report as it goes. It touches nothing of the program.
struct WorkContext {
  HttpClient& http;       // league host, packages, clips, databases
  HttpClient& chat_http;  // no redirects, keeps the cookie
  // Runs `step` on the program's thread, from its event loop, before the
  // work's own `done` (at once where the work runs on that thread).
  std::function<void(std::function<void()> step)> report;
  // Waits `ms`; false, at once, when the work was cancelled meanwhile (or
  // before), so that it stops.
  std::function<bool(int ms)> pause;
};

class Transfers {
 public:
  using Done = std::function<void(TransferResult)>;
  // `label` of the transfer under way, bytes received so far and the
  // whole size (0 while it is not known).
  using Progress = std::function<void(const std::string& label, uint64_t bytes, uint64_t total)>;

  virtual ~Transfers() = default;

  // Starts `transfer` behind those already started. `done` runs once, on
  // the program's thread and never inside Start, unless the transfer is
  // cancelled first.
  virtual void Start(Transfer transfer, Done done) = 0;

  // Runs `work` behind what was started before it, off the program's
  // thread: a sequence of requests whose later steps depend on the
  // earlier replies. `done` runs as for a transfer; whatever `work`
  // found goes to it through what both capture.
  using Work = std::function<void(WorkContext& context)>;
  virtual void StartWork(std::string label, Work work, std::function<void()> done) = 0;

  // Ends every transfer started, at once; their `done` never runs and no
  // file they were writing is left behind.
  virtual void CancelAll() = 0;

  // Called on the program's thread, a few times a second while a transfer
  // runs.
  void SetProgress(Progress progress) { progress_ = std::move(progress); }

 protected:
  Progress progress_;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_TRANSFERS_H_
