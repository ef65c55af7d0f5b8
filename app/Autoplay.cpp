/*
 * Runs the driver one frame at a time and feeds new trace lines to a LevelLog, whose results are
 * printed as they appear. The stored profile is read twice: before the first frame for the
 * starting money, and after the last for the summary. A failure text gathered on the way turns the
 * exit code to 1.
 */
#include "app/Autoplay.h"

#include <string>

#include "app/AutoplayDriver.h"
#include "app/CommandLine.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/prefs/DataFile.h"
#include "engine/prefs/PrefsStore.h"
#include "game/flow/UserData.h"

namespace squadfire {

namespace {

// The profile as the preferences file on disk holds it (the record's text under "_data"), so the
// summary shows what was saved, not what the game only meant to save; read, never written.
std::string StoredProfile(sf::Runtime& runtime) {
  const sf::DataFileRead read = sf::ReadDataFile(runtime.prefs().file());
  nlohmann::json document;
  std::string error;
  if (read.outcome != sf::DataFileRead::Read || !sf::ParseBoundedJson(read.text, document, error)) return "";
  const nlohmann::json* text = nullptr;
  // Type and key are checked before indexing: operator[] with a key throws on an array or string,
  // and on this non-const document it would insert a missing key.
  if (document.is_object() && document.contains("string") && document["string"].is_object() &&
      document["string"].contains(UserData::kKey)) {
    text = &document["string"][UserData::kKey];
  }
  return text && text->is_string() ? text->get<std::string>() : "";
}

// Game frames a finished level is given to pay its coins out before its line is written anyway.
constexpr long long kPayoutFrames = 30 * 60;
// Game seconds on one screen with nothing to do before the run gives up.
constexpr double kStuckSeconds = 120;

}  // namespace

AutoplayOutcome PlayLevels(sf::Runtime& runtime, int levels, int frames, std::FILE* out, long long frameLimit,
                           AutoplaySkill skill) {
  AutoplayOutcome outcome;
  AutoplayDriver driver(runtime, skill);
  LevelLog log(SummarizeProfile(StoredProfile(runtime), {}).money);
  const sf::Trace& trace = runtime.trace();
  // The cast comes first so that the product is computed in long long. Two levels, for example,
  // get 2 * 72000 + 3600 = 147600 frames.
  if (frameLimit <= 0) frameLimit = static_cast<long long>(kFramesPerLevel) * (levels > 0 ? levels : 0) + 3600;

  auto report = [&] {
    // The number of levels already copied to outcome is the cursor, so repeated calls print each
    // result once.
    for (std::size_t i = outcome.levels.size(); i < log.results().size(); ++i) {
      outcome.levels.push_back(log.results()[i]);
      std::fprintf(out, "%s\n", FormatLevelLine(log.results()[i]).c_str());
    }
    std::fflush(out);
  };
  long long frame = 0, allFinishedAt = -1;
  std::string failure;
  while (!runtime.quitRequested()) {
    if (levels <= 0) {
      if (frame >= frames) break;
    } else {
      if (static_cast<int>(log.results().size()) >= levels) break;
      // Finished levels may still lack a result while their payout is pending. If the last is seen
      // finished at frame 1000, the wait ends at frame 2801, the first more than 1800 later.
      if (log.finishedCount() >= levels && allFinishedAt < 0) allFinishedAt = frame;
      if (allFinishedAt >= 0 && frame - allFinishedAt > kPayoutFrames) break;
      if (frame >= frameLimit) {
        failure = "finished only " + std::to_string(log.finishedCount()) + " of " + std::to_string(levels) +
                  " levels within " + std::to_string(frameLimit) + " frames";
        break;
      }
      if (driver.stuckSeconds() > kStuckSeconds) {
        failure = "is stuck on the " + driver.screen() + " screen (nothing on it moved the game on for " +
                  std::to_string(static_cast<int>(kStuckSeconds)) + " s) after " + std::to_string(log.finishedCount()) +
                  " of " + std::to_string(levels) + " levels";
        break;
      }
    }
    driver.RunFrame();
    ++frame;
    if (log.FeedNew(trace.lines(), trace.written()) > 0) report();
  }
  // Levels still unpaid when the loop ends get their lines here, before the summary is made from
  // outcome.levels.
  if (log.CompleteUnpaid()) report();
  // Missed trace lines put the level results in doubt, so this reason replaces an earlier one and
  // also fails a run counted in frames.
  if (log.missed() > 0) {
    failure = "missed " + std::to_string(log.missed()) + " trace lines (more than the kept window in one frame)";
  }

  outcome.summary = SummarizeProfile(StoredProfile(runtime), outcome.levels);
  std::fprintf(out, "%s\n", FormatSummary(outcome.summary).c_str());
  std::fflush(out);
  if (!failure.empty()) {
    std::fprintf(stderr, "squadfire: autoplay %s\n", failure.c_str());
    outcome.exitCode = 1;
  }
  return outcome;
}

int RunAutoplay(sf::Runtime& runtime, const CommandLine& commandLine) {
  const AutoplaySkill skill = ParseAutoplaySkill(commandLine.autoplaySkill).value_or(AutoplaySkill::Best);
  return PlayLevels(runtime, commandLine.levels, commandLine.frames, stdout, 0, skill).exitCode;
}

}  // namespace squadfire
