/*
 * Runs the live statistics cycle from a once-a-second Tick. The countdown falls each tick, and at
 * zero RunUpdate fetches the mirror list when one is pending, then the package. FinishUpdate then
 * loads the package, rebuilds the page, runs the alerts and sets a new random countdown. Between
 * updates, every fifth count starts an announcement pass and a chat update, and on the My Leagues
 * page two counts per cycle rotate a row. LiveState in Program holds the shared flags: updating
 * holds ticks back until FinishUpdate clears it, and update_due keeps an update that fell due
 * during announcements until Tick or AnnouncementsEnded runs it.
 */
#include "app/live_cycle.h"

#include "app/alerts.h"
#include "app/my_leagues.h"
#include "app/subsystems.h"
#include "base/busy.h"
#include "base/calendar.h"
#include "base/files.h"
#include "base/server_addresses.h"
#include "base/text.h"
#include "nfldata/schedule.h"

namespace scrimlet::app {

namespace {

constexpr const char* kMirrorListFile = "scrimlet.txt";
// Every download writes this file in the resources folder, and FinishUpdate opens it from there.
constexpr const char* kPackageFile = "scrimlet.zip";
// Only the direct HTTP path sleeps here; the transfer path passes it on as pause_after_failure_ms.
constexpr int kFailedDownloadPauseMs = 500;
// Counted in cycles, not ticks: the counter moves once each time the countdown reaches 1.
constexpr int kAutoStopCycles = 5;
// A countdown below this with no update due restarts at kCountdownReset, e.g. -11 becomes 60.
constexpr int kCountdownFloor = -10;
constexpr int kCountdownReset = 60;

constexpr const char* kUpdatingText = "<font bgcolor=\"clRed\"> Updating Stats... </font>";

// "Next Update: N", and in red when the last update brought nothing new.
// The countdown runs on below 0 while an update is under way or waits for
// the announcements to end; the text says so instead of a negative count.
std::string StatusPanelText(const LiveState& live) {
  if (live.updating) return kUpdatingText;
  const std::string when =
      live.update_due ? std::string("after announcements") : std::to_string(live.countdown);
  std::string text = "Next Update: <b>" + when + "</b>";
  if (!live.update_problem.empty()) text = "<font color=\"clRed\">Not updated</font> " + text;
  return text;
}

}  // namespace

// Empty after a good update; otherwise names the clock time of the last good load, or the file on
// disk while statistics_time is still 0.
std::string UpdateProblemText(const LiveState& live) {
  if (live.update_problem.empty()) return std::string();
  const std::string shown = live.statistics_time > 0
                                ? "the statistics shown are of " +
                                      base::FormatDateTime("hh:mm:ss ampm", live.statistics_time)
                                : "the statistics shown are those on disk";
  return "Could not update (" + live.update_problem + "); " + shown + ".";
}

void ResetMirrors(Program& program) {
  for (std::string& slot : program.live.mirrors) slot = program.servers.default_package_url;
}

std::string LiveCycle::PackagePath() const { return program_.folders.ResourceFile(kPackageFile); }

void LiveCycle::SetRunTimer(bool checked) {
  program_.options.run_timer = checked;
  // Checking the box clears the red mark that the auto-stop in Tick sets; unchecking leaves the
  // mark as it is.
  if (checked) program_.screen.run_timer_red = false;
  program_.Notify(ProgramView::kRunTimer);
}

void LiveCycle::Tick() {
  LiveState& live = program_.live;
  // Nothing runs, not even the clock panel, until the timer is on and a week (1-based) is
  // selected.
  if (!program_.options.run_timer || program_.selected_week < 1) return;

  platform_.status.SetPanelText(platform::kTimePanel,
                                base::FormatDateTime("hh:mm:ss ampm", platform_.clock.Now()));
  // An update's transfers run beside the window: the clock goes on, the
  // countdown waits for the update to end, and nothing else starts.
  if (live.updating) return;
  // The decrement comes before every test below, so UpdateAtNextTick's 1 starts the update on this
  // tick and RequestUpdateSoon's 2 on the next.
  live.countdown -= 1;
  platform_.status.SetPanelText(platform::kStatusPanel, StatusPanelText(live));

  // Two rotations per cycle, at zero and halfway: with a base of 60, at 30 and at 0.
  if (program_.screen.active_page == kMyLeaguesPage &&
      (live.countdown == 0 || live.countdown == LiveState::kBaseInterval / 2)) {
    RotateMyLeagues(program_, platform_);
  }

  // Clips play and the chat waits in local event loops: an update must not
  // start under a running announcement pass, nor a pass under another. An
  // update that falls due meanwhile runs as soon as the sounds have played.
  const bool announcing = live.announcing || AnnouncementsPlaying(program_);
  // update_due keeps this branch taken on every tick until the pending update runs, so no pass
  // starts meanwhile.
  if ((live.countdown == 0 || live.update_due) && !live.updating) {
    if (announcing) {
      live.update_due = true;
      platform_.status.SetPanelText(platform::kStatusPanel, StatusPanelText(live));
    } else {
      RunUpdate();
    }
  } else if (live.countdown % 5 == 0 && !announcing) {
    // The flag spans the whole pass, so AnnouncementsEnded ignores a callback that fires inside
    // it; update_due then stays set for a later tick.
    live.announcing = true;
    AnnouncePlays(program_, platform_, [this] { AnnouncementsEnded(); });
    UpdateChat(program_, platform_);
    live.announcing = false;
  }

  // After a synchronous update this already shows the new countdown against the new maximum.
  platform_.status.SetProgress(live.countdown, live.progress_maximum);

  if (live.countdown == 1) {
    // A WeekStatus of 1 or less zeroes the counter; five cycles in a row above it turn the timer
    // off and mark the box red.
    if (WeekStatus(program_, program_.selected_week) <= 1) {
      live.auto_stop_counter = 0;
    } else {
      live.auto_stop_counter += 1;
    }
    if (live.auto_stop_counter >= kAutoStopCycles) {
      program_.options.run_timer = false;
      program_.screen.run_timer_red = true;
      program_.Notify(ProgramView::kRunTimer);
    }
  }

  if (live.countdown < kCountdownFloor && !live.update_due) live.countdown = kCountdownReset;
}

void LiveCycle::AnnouncementsEnded() {
  const LiveState& live = program_.live;
  // Runs only a pending update, and not while one runs or while a pass is still inside
  // AnnouncePlays.
  if (!live.update_due || live.updating || live.announcing) return;
  // The same gate as Tick: with the timer off or no week, nothing starts and update_due stays set.
  if (!program_.options.run_timer || program_.selected_week < 1) return;
  RunUpdate();
}

void LiveCycle::ReadMirrors() {
  std::string text;
  // A missing or unreadable file leaves the current mirror slots as they are.
  if (base::ReadFile(program_.folders.HomeFile(kMirrorListFile), text).ok()) {
    base::ReadMirrorList(program_.servers, text, program_.live.mirrors);
  }
}

void LiveCycle::MirrorListFetched(const base::Status& fetched, bool had_previous,
                                  const std::string& previous) {
  // Keep the list of the last run; an empty one when there was none.
  if (!fetched.ok()) {
    base::WriteFileAtomically(program_.folders.HomeFile(kMirrorListFile),
                              had_previous ? previous : std::string());
  }
  // Re-read on success and failure alike, so the slots follow the file as it now stands.
  ReadMirrors();
}

void LiveCycle::RunUpdate() {
  LiveState& live = program_.live;
  // Ticks keep arriving while a download waits; they must not start a
  // second update.
  live.updating = true;
  live.update_due = false;
  // Taken before the new package loads, so FinishUpdate drops the week's scores if the old or the
  // new statistics had game states.
  week_had_games_ = WeekHasGameStates(program_.stats, program_.selected_week);

  const std::string path = program_.folders.HomeFile(kMirrorListFile);
  std::string previous;
  // The current list is read before any fetch so that a failed fetch can put it back.
  const bool had_previous = base::ReadFile(path, previous).ok();
  // The pending flag is consumed even when the fetch then fails.
  const bool fetch_list = live.mirror_list_pending;
  live.mirror_list_pending = false;
  const std::string url = base::MirrorListUrl(program_.servers);

  // Without a transfer service every step runs on this thread inside busy sections, and
  // FinishUpdate has run by the time RunUpdate returns.
  if (platform_.transfers == nullptr) {
    base::Status fetched;
    if (fetch_list) {
      base::BusySection busy(platform_.busy);
      fetched = platform_.http.GetToFile(url, path);
    }
    MirrorListFetched(fetched, had_previous, previous);
    platform::Validators validators = HeldPackage();
    bool not_modified = false;
    {
      base::BusySection busy(platform_.busy);
      ShowUpdating();
      fetched =
          platform_.http.GetToFileIfChanged(PackageUrl(), PackagePath(), validators, not_modified);
      if (!fetched.ok()) platform_.clock.Sleep(kFailedDownloadPauseMs);
    }
    if (observer_ != nullptr) {
      // The observer gets a result of the same shape as on the transfer path; only its status and
      // not_modified are filled.
      platform::TransferResult result;
      result.status = fetched;
      result.not_modified = not_modified;
      observer_->PackageArrived(result);
    }
    FinishUpdate(fetched, not_modified, validators);
    return;
  }

  // One lambda serves both the direct start and the mirror-list callback.
  auto fetch_package = [this] {
    ShowUpdating();
    platform::Transfer package;
    package.url = PackageUrl();
    package.path = PackagePath();
    package.pause_after_failure_ms = kFailedDownloadPauseMs;
    package.label = "statistics";
    package.conditional = true;
    package.validators = HeldPackage();
    platform_.transfers->Start(std::move(package), [this](platform::TransferResult result) {
      if (observer_ != nullptr) observer_->PackageArrived(result);
      FinishUpdate(result.status, result.not_modified, result.validators);
    });
  };
  // With no list due, the slots are re-read from the file and the package starts at once.
  if (!fetch_list) {
    ReadMirrors();
    fetch_package();
    return;
  }
  platform::Transfer list;
  list.url = url;
  list.path = path;
  list.label = "mirror list";
  // previous is captured by value because it must outlive RunUpdate until the list transfer ends.
  platform_.transfers->Start(std::move(list), [this, had_previous, previous,
                                               fetch_package](platform::TransferResult result) {
    MirrorListFetched(result.status, had_previous, previous);
    fetch_package();
  });
}

void LiveCycle::ShowUpdating() {
  platform_.status.SetPanelText(platform::kStatusPanel, kUpdatingText);
}

std::string LiveCycle::PackageUrl() {
  const base::SeasonWeek now =
      base::SeasonCalendar::Get().WeekOfDate(base::DateOf(platform_.clock.Now()));
  // The slot is drawn before the week test, so each call takes one random number even when it
  // returns a past-week URL.
  const int index = platform_.random.Next(LiveState::kMirrorSlots);
  // E.g. calendar week 7 with week 5 selected gives week 5's past package; week 7 selected, or a
  // calendar week of 0, picks a mirror.
  if (now.week != 0 && program_.selected_week < now.week) {
    return base::PastWeekPackageUrl(program_.servers, program_.selected_week);
  }
  return program_.live.mirrors[static_cast<size_t>(index)];
}

platform::Validators LiveCycle::HeldPackage() const {
  const LiveState& live = program_.live;
  // Validators from another week are not sent, so the first update after a week change asks for
  // the whole package.
  return live.package_week == program_.selected_week ? live.package_validators
                                                     : platform::Validators();
}

void LiveCycle::FinishUpdate(const base::Status& fetched, bool not_modified,
                             const platform::Validators& validators) {
  LiveState& live = program_.live;
  // A not-modified reply skips loading: the page is not rebuilt, and PackageOpened and PageRebuilt
  // are not sent.
  if (fetched.ok() && not_modified) {
    // The statistics merged last are still current: nothing to unzip,
    // score or paint again, and no chance moved.
    program_.alerts.last.clear();
    live.update_problem.clear();
    live.statistics_time = platform_.clock.Now();
  } else {
    base::Status opened;
    {
      base::BusySection busy(platform_.busy);
      opened = OpenStatsPackage(program_, platform_, PackagePath());
    }
    if (observer_ != nullptr) observer_->PackageOpened(opened.ok());
    // A failed download leaves no package: its own reason says more.
    if (opened.ok()) {
      live.update_problem.clear();
      live.statistics_time = platform_.clock.Now();
      live.package_validators = validators;
      live.package_week = program_.selected_week;
    } else {
      // E.g. a failed download gives "Failed: " and its message; a download that arrived but was
      // refused gives the open's own message.
      live.update_problem = fetched.ok() ? opened.message() : "Failed: " + fetched.message();
      // The next request asks for the whole package.
      live.package_validators = platform::Validators();
    }

    bool week_has_games = week_had_games_;
    if (WeekHasGameStates(program_.stats, program_.selected_week)) week_has_games = true;
    if (week_has_games) DropWeekScores(program_, program_.season, program_.selected_week);

    // The page is rebuilt and the alerts run even when the package was refused.
    ChangePage();
    if (observer_ != nullptr) observer_->PageRebuilt();
    // Chances move only with new statistics.
    RunAlerts(program_, platform_);
  }
  if (!live.update_problem.empty()) {
    platform_.status.SetPanelText(platform::kProgressPanel, UpdateProblemText(live));
  }
  // E.g. a base of 60 and an extra of 30 give 60 to 89; progress_maximum takes the same value, so
  // the bar starts full.
  live.countdown = poll_base_ + platform_.random.Next(poll_extra_);
  live.progress_maximum = live.countdown;
  live.new_statistics = true;
  live.updating = false;
  // "Updating Stats..." must not stay up until the next tick.
  platform_.status.SetPanelText(platform::kStatusPanel, StatusPanelText(live));
  // Reached on both branches, the not-modified one included.
  if (on_update_finished) on_update_finished();
}

void LiveCycle::ChangeWeek(int week_index) {
  const int weeks = base::WeeksInSeason(program_.season);
  // Out-of-range indexes are ignored; with 18 weeks, 0 to 17 are accepted and give weeks 1 to 18.
  if (week_index < 0 || week_index >= weeks) return;
  program_.selected_week = week_index + 1;
  program_.screen.week_selector.index = week_index;
  ClearAnnouncedPlays(program_);
  nfldata::BuildWeekGames(program_.nfl, program_.season, program_.selected_week, true);
  RebuildGameSelectors(program_);
  nfldata::BuildWeekGames(program_.nfl, program_.season, program_.selected_week, false);
  program_.Notify(ProgramView::kSelectors);
  ChangePage();
}

void LiveCycle::ChangePage() { BuildPageContent(program_, platform_, program_.screen.active_page); }

}  // namespace scrimlet::app
