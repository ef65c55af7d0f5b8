// LevelReport: what an autoplay run tells the person who started it. It follows the trace line by
// line and turns it into one result per finished level (level, stage, win or loss, squad size,
// coins earned, game time), and formats those results and the profile's summary for stdout.
//
// A level starts when the screen first switches to INGAME after a level was built (leaving the
// menu), and finishes at its `level_finished` line, or at a switch to LOSE without one (giving up
// on the revive screen loses the level without the finish routine). Its result is complete once
// the coins have been paid: at the next switch to MENU. The squad size is the last `squad` count
// before the finish; the coins are the profile's money at that MENU switch minus the money when
// the level started (a run that ends before the payout reports the coins paid so far). Main
// thread; it only reads what it is given.
#pragma once

#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace squadfire {

/// One finished level, as the summary line shows it.
struct LevelResult {
  int level = 0;
  int stage = 0;
  bool win = false;
  int squad = 0;
  int coins = 0;
  double seconds = 0;
};

/// The profile at the end of a run, with the run's own win count.
struct ProfileSummary {
  int level = 1;
  int money = 0;
  int upgradeAlly = 1;
  int upgradeHP = 1;
  int upgradeCoin = 1;
  int wins = 0;
  int played = 0;
};

/// "level 1  stage 1  win   squad 31  coins +95  time 42.3 s"
std::string FormatLevelLine(const LevelResult& result);
/// "profile  level 2  money 195  upgrades ally 1 hp 1 coin 1  wins 1 of 1"
std::string FormatSummary(const ProfileSummary& summary);

/// The profile record stored under `profileText` (the preferences' "_data" text) as a summary;
/// missing or unreadable values keep the new-profile defaults. `results` gives the win count.
ProfileSummary SummarizeProfile(const std::string& profileText, const std::vector<LevelResult>& results);

class LevelLog {
 public:
  /// `startMoney`: the profile's money before the first trace line fed.
  explicit LevelLog(int startMoney = 0) : money_(startMoney) {}

  /// Feeds one trace line; returns true when it completed a level (then results().back() is it).
  bool Feed(const nlohmann::json& line);
  /// Feeds every line of `lines` from the first one not fed yet; returns the levels completed.
  int FeedNew(const std::vector<nlohmann::json>& lines);
  /// Feeds the lines of a trace's window not fed yet: `window` holds the latest of `written` lines
  /// in all (sf::Trace::lines() and written()). Lines that left the window unfed count in missed().
  int FeedNew(const std::deque<nlohmann::json>& window, std::size_t written);
  /// Trace lines that left the window before they were fed (0 when the window is wide enough).
  std::size_t missed() const { return missed_; }

  /// Completes a finished level whose coins have not all been paid yet, with the coins so far
  /// (the end of a run). False when no level is waiting for its payout.
  bool CompleteUnpaid();
  /// Completed levels, in order.
  const std::vector<LevelResult>& results() const { return results_; }
  /// Levels that have finished, paid out or not.
  int finishedCount() const { return static_cast<int>(results_.size()) + (finished_ ? 1 : 0); }
  /// A level is being played (started, not finished).
  bool playing() const { return running_ && !finished_; }

 private:
  void Finish(bool win, double time);

  std::vector<LevelResult> results_;
  std::size_t fed_ = 0;
  std::size_t missed_ = 0;
  int money_ = 0;
  int builtLevel_ = 0, builtStage_ = 0;
  int squad_ = 0;
  bool running_ = false, finished_ = false;
  int moneyBefore_ = 0;
  double startTime_ = 0;
  LevelResult current_;
};

}  // namespace squadfire
