// A Program on a temporary home folder with every platform interface
// replaced by its recording fake.

#ifndef SCRIMLET_TESTS_SUPPORT_PROGRAM_FIXTURE_H_
#define SCRIMLET_TESTS_SUPPORT_PROGRAM_FIXTURE_H_

#include <memory>

#include "app/folders.h"
#include "app/live_cycle.h"
#include "app/program.h"
#include "base/busy.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/platform.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace scrimlet::testing_support {

// Builds a Program on a fresh temporary home folder, a Platform made of the recording fakes plus a
// real LibzipReader, and a LiveCycle over both. Members are constructed in declaration order, and
// the initializers read home.path() and bind the fakes and busy by reference, so those members
// must stay declared above program, platform and live.
class ProgramFixture {
 public:
  // The default server configuration comes from ForServer("srv:1"); a test passes its own to point
  // the Program elsewhere.
  explicit ProgramFixture(base::ServerConfig servers = base::ServerConfig::ForServer("srv:1"))
      : program(app::PrepareFolders(home.path()), servers),
        platform{http, chat_http, sound, prompts, status, clock, random, zip, busy},
        live(program, platform) {
    // Each busy change reaches the status fake, so tests read the sequence from
    // status.busy_changes.
    busy.SetListener([this](bool b) { status.SetBusy(b); });
  }

  TempDir home;
  platform::FakeHttpClient http;
  platform::FakeHttpClient chat_http;
  platform::RecordingSoundPlayer sound;
  platform::ScriptedPrompts prompts;
  platform::RecordingStatusSink status;
  platform::FixedClock clock;
  platform::ScriptedRandom random;
  platform::LibzipReader zip;
  base::BusyCounter busy;
  app::Program program;
  platform::Platform platform;
  app::LiveCycle live;
};

}  // namespace scrimlet::testing_support

#endif  // SCRIMLET_TESTS_SUPPORT_PROGRAM_FIXTURE_H_
