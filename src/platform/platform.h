// The outside world as the core sees it: one reference per interface.
// Created by the entry points (window, command line, tests).

#ifndef SCRIMLET_PLATFORM_PLATFORM_H_
#define SCRIMLET_PLATFORM_PLATFORM_H_

#include "base/busy.h"
#include "platform/clock.h"
#include "platform/desktop_notifier.h"
#include "platform/http_client.h"
#include "platform/sound_player.h"
#include "platform/status_sink.h"
#include "platform/transfers.h"
#include "platform/user_prompts.h"
#include "platform/zip_reader.h"

namespace scrimlet::platform {

struct Platform {
  HttpClient& http;       // league host, packages, clips, databases
  HttpClient& chat_http;  // the chat client: no redirects, keeps the cookie
  SoundPlayer& sound;
  UserPrompts& prompts;
  StatusSink& status;
  Clock& clock;
  Random& random;
  ZipReader& zip;
  base::BusyCounter& busy;
  // Transfers beside the program's thread (the window); null where the
  // program may wait for the network itself (the command line, tests),
  // which then uses `http` and `chat_http`.
  Transfers* transfers = nullptr;
  // The desktop's notifications; null where the program raises none.
  DesktopNotifier* notifier = nullptr;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_PLATFORM_H_
