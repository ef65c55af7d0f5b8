/*
 * Follows the trace as a small state machine and formats what it finds. Feed remembers the latest
 * money, squad and built level as they pass, copies them into the current result when play starts
 * or finishes, and stores the result once the coins can be counted. Both FeedNew overloads share
 * one position in the trace, so a line is fed once however often they are called.
 */
#include "app/LevelReport.h"

#include <cstdio>

namespace squadfire {

namespace {

// Accepts a number written with a fraction and cuts it towards zero (12.9 gives 12); a missing key
// or a value that is no number gives the fallback.
int IntField(const nlohmann::json& line, const char* key, int fallback) {
  auto it = line.find(key);
  if (it == line.end()) return fallback;
  if (it->is_number_integer()) return it->get<int>();
  if (it->is_number()) return static_cast<int>(it->get<double>());
  return fallback;
}

double TimeOf(const nlohmann::json& line) {
  auto it = line.find("time");
  return it != line.end() && it->is_number() ? it->get<double>() : 0.0;
}

std::string StringField(const nlohmann::json& line, const char* key) {
  auto it = line.find(key);
  return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string FormatLevelLine(const LevelResult& r) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "level %d  stage %d  %-4s  squad %d  coins %+d  time %.1f s", r.level, r.stage,
                r.win ? "win" : "loss", r.squad, r.coins, r.seconds);
  return buffer;
}

std::string FormatSummary(const ProfileSummary& s) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "profile  level %d  money %d  upgrades ally %d hp %d coin %d  wins %d of %d",
                s.level, s.money, s.upgradeAlly, s.upgradeHP, s.upgradeCoin, s.wins, s.played);
  return buffer;
}

ProfileSummary SummarizeProfile(const std::string& profileText, const std::vector<LevelResult>& results) {
  ProfileSummary s;
  s.money = 100;  // a new profile's coins
  // With exceptions off, text that is not JSON gives a discarded value, which is no object, so the
  // defaults stand.
  const nlohmann::json record = nlohmann::json::parse(profileText, nullptr, /*allow_exceptions=*/false);
  if (record.is_object()) {
    s.level = IntField(record, "level", s.level);
    s.money = IntField(record, "money", s.money);
    s.upgradeAlly = IntField(record, "upgradeAlly", s.upgradeAlly);
    s.upgradeHP = IntField(record, "upgradeHP", s.upgradeHP);
    s.upgradeCoin = IntField(record, "upgradeCoin", s.upgradeCoin);
  }
  s.played = static_cast<int>(results.size());
  for (const auto& r : results) s.wins += r.win ? 1 : 0;
  return s;
}

// Fixes the squad and the time at the finish. The coins are left to CompleteUnpaid, as the payout
// may come later in the trace.
void LevelLog::Finish(bool win, double time) {
  finished_ = true;
  current_.win = win;
  current_.squad = squad_;
  current_.seconds = time - startTime_;
}

bool LevelLog::Feed(const nlohmann::json& line) {
  const std::string event = StringField(line, "event");
  if (event == "profile") {
    if (StringField(line, "key") == "money") money_ = IntField(line, "value", money_);
  } else if (event == "squad") {
    squad_ = IntField(line, "soldiers", squad_);
  } else if (event == "level_loaded") {
    builtLevel_ = IntField(line, "level", 0);
    builtStage_ = IntField(line, "stage", 0);
  } else if (event == "level_finished") {
    // Guards against a second finish: once the level is lost or won, or before one has started,
    // the line changes nothing.
    if (playing()) {
      current_.level = IntField(line, "level", current_.level);
      const auto win = line.find("win");
      Finish(win != line.end() && win->is_boolean() && win->get<bool>(), TimeOf(line));
    }
  } else if (event == "state") {
    const std::string state = StringField(line, "state");
    bool completed = false;
    // The old level must be closed before the test below: CompleteUnpaid clears running_, so this
    // same line can also start the next level, and the return value still reports the completed
    // one.
    if (state == "INGAME" && finished_) completed = CompleteUnpaid();  // a retry straight into play
    if (state == "INGAME" && !running_) {
      // Leaving the menu; a switch back to INGAME after a revive belongs to the same level.
      running_ = true;
      current_ = LevelResult{};
      current_.level = builtLevel_;
      current_.stage = builtStage_;
      moneyBefore_ = money_;
      startTime_ = TimeOf(line);
      return completed;
    } else if (state == "LOSE" && playing()) {
      Finish(false, TimeOf(line));
    } else if (state == "MENU" && finished_) {
      return CompleteUnpaid();
    }
  }
  return false;
}

bool LevelLog::CompleteUnpaid() {
  if (!finished_) return false;
  // With 100 coins at the start and 195 now, the level earned 95.
  current_.coins = money_ - moneyBefore_;
  results_.push_back(current_);
  running_ = finished_ = false;
  return true;
}

int LevelLog::FeedNew(const std::vector<nlohmann::json>& lines) {
  int completed = 0;
  for (; fed_ < lines.size(); ++fed_) completed += Feed(lines[fed_]) ? 1 : 0;
  return completed;
}

int LevelLog::FeedNew(const std::deque<nlohmann::json>& window, std::size_t written) {
  // The position of the window's oldest line among all lines written. With 1000 written and 300 in
  // the window it is 700; if 650 were fed, 50 are counted as missed and feeding goes on from
  // window[0].
  const std::size_t first = written - window.size();
  if (fed_ < first) {
    missed_ += first - fed_;
    fed_ = first;
  }
  int completed = 0;
  for (; fed_ < written; ++fed_) completed += Feed(window[fed_ - first]) ? 1 : 0;
  return completed;
}

}  // namespace squadfire
