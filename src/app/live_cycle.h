// The live update cycle: a one-second tick that counts down, downloads the
// newest statistics package, has it loaded and redraws the visible page;
// between downloads it drives the announcements and the chat, rotates the
// My Leagues page and stops itself once the week's statistics are final.
// Also the week selector and the page dispatch.

#ifndef SCRIMLET_APP_LIVE_CYCLE_H_
#define SCRIMLET_APP_LIVE_CYCLE_H_

#include <functional>
#include <string>

#include "app/program.h"
#include "base/status.h"
#include "platform/platform.h"
#include "platform/transfers.h"

namespace scrimlet::app {

// Told where each statistics update has got to, for timing the way from a
// play to the painted page. The steps come in this order, on the
// program's thread; a step an update does not reach is left out.
class UpdateObserver {
 public:
  virtual ~UpdateObserver() = default;
  // The package transfer ended and its result reached this thread.
  virtual void PackageArrived(const platform::TransferResult& result) = 0;
  // The package was loaded into the statistics (`loaded`), or refused.
  virtual void PackageOpened(bool loaded) = 0;
  // The visible page was rebuilt from it: the update is done.
  virtual void PageRebuilt() = 0;
};

class LiveCycle {
 public:
  LiveCycle(Program& program, platform::Platform& platform)
      : program_(program), platform_(platform) {}
  // Announcements still playing no longer report their end here.
  ~LiveCycle() { program_.speech.on_end = nullptr; }
  LiveCycle(const LiveCycle&) = delete;
  LiveCycle& operator=(const LiveCycle&) = delete;

  // One tick of the one-second timer. Does nothing while "Run Timer!" is
  // unchecked or no week is selected.
  void Tick();

  // The week selector chose item `week_index` (week = index + 1).
  void ChangeWeek(int week_index);

  // Rebuilds the active page (tab change, week change, after an update).
  void ChangePage();

  // A double click on the status bar: the update starts within two
  // seconds.
  void RequestUpdateSoon() { program_.live.countdown = 2; }

  // The next tick starts an update.
  void UpdateAtNextTick() { program_.live.countdown = 1; }

  // "Run Timer!" was clicked.
  void SetRunTimer(bool checked);

  // The package file a download writes.
  std::string PackagePath() const;

  // Null (the default) tells no one.
  void SetUpdateObserver(UpdateObserver* observer) { observer_ = observer; }

  // The countdown after each update: `base_seconds` plus a random 0 to
  // `random_extra` - 1. Only timing tools shorten it; users keep the
  // default.
  void SetPollInterval(int base_seconds, int random_extra) {
    poll_base_ = base_seconds;
    poll_extra_ = random_extra;
  }

  // Called after each update, once the page is rebuilt (the live board
  // publishes from here); may be empty.
  std::function<void()> on_update_finished;

 private:
  // The mirror list (when due), then the package, then FinishUpdate: in
  // one go without transfers, else each step when the one before it ends.
  void RunUpdate();
  void ReadMirrors();
  void MirrorListFetched(const base::Status& fetched, bool had_previous,
                         const std::string& previous);
  void ShowUpdating();
  // The package of the selected week: a mirror's, or a past week's.
  std::string PackageUrl();
  // Loads the package that arrived (or says why none did) and redraws.
  // `not_modified`: the server said the package merged last is current.
  // `validators` name the package that arrived.
  void FinishUpdate(const base::Status& fetched, bool not_modified = false,
                    const platform::Validators& validators = {});
  // What names the package held for this week; empty when there is none.
  platform::Validators HeldPackage() const;
  // The sounds of a pass have played: an update that fell due runs now.
  void AnnouncementsEnded();

  Program& program_;
  platform::Platform& platform_;
  bool week_had_games_ = false;  // before the update under way
  UpdateObserver* observer_ = nullptr;
  int poll_base_ = LiveState::kBaseInterval;
  int poll_extra_ = LiveState::kRandomExtra;
};

// Why the last update brought nothing new and what the statistics shown
// are, in one line ("Could not update (Failed: Connection refused); the
// statistics shown are of 01:39:02 PM."); empty after a good update.
std::string UpdateProblemText(const LiveState& live);

// Fills every mirror slot with the default package URL.
void ResetMirrors(Program& program);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_LIVE_CYCLE_H_
