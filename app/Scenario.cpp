/*
 * Reads a line-based test script and plays it against a running game. Load reads the file and
 * hands its text to Parse, which checks the verb, argument count and numbers of each step, so that
 * a typo fails before the first frame. Run then gives the steps in order to one Player, which
 * queues pointer input, runs frames, and checks the scene and the trace. Problems travel as
 * strings, where an empty one means success, and the first problem ends the parse or the run.
 * Player converts arguments without checking them again, so it relies on Parse having accepted
 * them.
 */
#include "app/Scenario.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <glm/common.hpp>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRect.h"

namespace squadfire {

namespace {

// Verb → smallest and largest argument counts (-1: any).
const std::map<std::string, std::pair<int, int>, std::less<>> kVerbs = {
    {"wait", {1, 1}},          {"wait-real", {1, 1}},    {"frames", {1, 1}},        {"tap", {1, 1}},
    {"press", {2, 2}},         {"move", {2, 3}},         {"drag", {2, 3}},          {"release", {0, 0}},
    {"back", {0, 0}},          {"timescale", {1, 1}},    {"expect-state", {1, 1}},  {"wait-state", {1, 2}},
    {"expect-event", {1, -1}}, {"log", {0, -1}},         {"expect-count", {2, -1}}, {"expect-text", {2, -1}},
    {"wait-text", {2, -1}},    {"expect-shown", {1, 1}}, {"expect-hidden", {1, 1}}, {"background", {0, 0}},
    {"foreground", {0, 0}},    {"clock", {1, 1}},        {"send", {2, 2}},          {"expect-position", {5, 5}},
    {"expect-rect", {6, 6}},
};

// The whole string must be used up, so "1.5x" is refused, as are a leading space or '+'. "inf" and
// "nan" do parse, which is why callers test for finite values themselves.
bool ToFloat(const std::string& s, float& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// "10.5" fails because parsing stops at the point, and a number too large for an int gives an
// error instead of wrapping round.
bool ToInt(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// What a "clock" step does to the device clock: move it by a signed amount ("+30m", "-2h", "+90s",
// "+1d") or set it to a local date and time ("2026-12-25T09:00:00").
struct ClockStep {
  // Signed seconds. ClockChange sets exactly one of the two fields, and MoveClock dereferences the
  // second when the first is empty.
  std::optional<double> moveSeconds;
  std::optional<std::int64_t> setLocalMs;
};

// A leading sign picks the relative form, anything else is tried as a date and time. nullopt means
// neither form fits.
std::optional<ClockStep> ClockChange(const std::string& arg) {
  if (!arg.empty() && (arg[0] == '+' || arg[0] == '-')) {
    static const std::map<char, double> kUnits = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
    // Three characters are the least that can work: a sign, a digit and a unit.
    if (arg.size() < 3 || !kUnits.count(arg.back())) return std::nullopt;
    float amount = 0;
    // The text between sign and unit is the amount: "-2h" gives "2", then 2 * 3600 = 7200, negated
    // below to -7200. A second sign, as in "+-5m", is refused by the test for a negative amount.
    if (!ToFloat(arg.substr(1, arg.size() - 2), amount) || amount < 0) return std::nullopt;
    const double seconds = amount * kUnits.at(arg.back());
    return ClockStep{arg[0] == '-' ? -seconds : seconds, std::nullopt};
  }
  if (auto local = sf::DeviceClock::ParseLocal(arg)) return ClockStep{std::nullopt, *local};
  return std::nullopt;
}

// Bounds of a step's numbers: a run stays within them however the script was written, so a
// typo or a hostile script ends with an error instead of running for ever.
constexpr float kMostSeconds = 3600;               // wait, wait-real, wait-state: an hour
constexpr int kMostFrames = 60 * 3600;             // frames, and the frames of a move or drag: an hour
constexpr float kMostTimeScale = 100;              // timescale
constexpr float kMostCoordinate = 1e6f;            // press, move, drag: pixels either way
constexpr double kMostClockMove = 3650 * 86400.0;  // clock: ten years either way

// Why a number of a step cannot be used (empty: every number is fine), checked at parse time so a
// typo fails before the run.
std::string NumberProblem(const ScenarioStep& step) {
  // Scratch values shared by the lambdas below, which capture them by reference; each conversion
  // overwrites the last one.
  float f = 0;
  int i = 0;
  const auto& a = step.args;
  // zeroAllowed separates a pause, where 0 is harmless, from the wait-state timeout, where 0 is
  // refused.
  auto seconds = [&](const std::string& text, bool zeroAllowed) -> std::string {
    if (!ToFloat(text, f) || !std::isfinite(f)) return "\"" + text + "\" is not a number of seconds";
    if (f < 0 || (!zeroAllowed && f == 0) || f > kMostSeconds) {
      return "seconds must be " + std::string(zeroAllowed ? "0" : "above 0") + " to " +
             std::to_string(static_cast<int>(kMostSeconds));
    }
    return "";
  };
  auto frames = [&](const std::string& text, int least) -> std::string {
    if (!ToInt(text, i) || i < least || i > kMostFrames) {
      return "frames must be a whole number from " + std::to_string(least) + " to " + std::to_string(kMostFrames);
    }
    return "";
  };
  auto coordinate = [&](const std::string& text) -> std::string {
    if (!ToFloat(text, f) || !std::isfinite(f) || std::fabs(f) > kMostCoordinate) {
      return "\"" + text + "\" is not a screen coordinate (pixels within a million either way)";
    }
    return "";
  };
  // The problems passed in have all been worked out by the time this runs; it picks the leftmost
  // one that is not empty.
  auto first = [](std::initializer_list<std::string> problems) {
    for (const std::string& p : problems) {
      if (!p.empty()) return p;
    }
    return std::string();
  };
  // Indexing the arguments from here on relies on Parse having checked their count against kVerbs
  // first.
  if (step.verb == "wait" || step.verb == "wait-real") return seconds(a[0], true);
  if (step.verb == "timescale") {
    if (!ToFloat(a[0], f) || !std::isfinite(f) || f < 0 || f > kMostTimeScale) {
      return "the time scale must be a number from 0 to " + std::to_string(static_cast<int>(kMostTimeScale));
    }
    return "";
  }
  if (step.verb == "frames") return frames(a[0], 0);
  if (step.verb == "press") return first({coordinate(a[0]), coordinate(a[1])});
  if (step.verb == "move" || step.verb == "drag") {
    // A move or drag needs at least 1 frame, while the "frames" step accepts 0. The frame count is
    // optional, so it is looked at only when a third argument exists.
    return first({coordinate(a[0]), coordinate(a[1]), a.size() < 3 ? "" : frames(a[2], 1)});
  }
  if (step.verb == "wait-state") return a.size() < 2 ? "" : seconds(a[1], false);
  if (step.verb == "expect-position" || step.verb == "expect-rect") {
    // Every argument after the path is a number; the last, the tolerance, is not negative.
    for (std::size_t k = 1; k < a.size(); ++k) {
      if (!ToFloat(a[k], f) || !std::isfinite(f) || std::fabs(f) > kMostCoordinate) {
        return "\"" + a[k] + "\" is not a number (within a million either way)";
      }
    }
    if (ToFloat(a.back(), f) && f < 0) return "the tolerance must be 0 or more";
    return "";
  }
  if (step.verb == "expect-count") return ToInt(a[1], i) && i >= 0 ? "" : "the count must be a whole number, 0 or more";
  if (step.verb == "clock") {
    const std::optional<ClockStep> change = ClockChange(a[0]);
    if (!change) return "a number is malformed";
    // Written as a negated <= so that NaN is refused as well: "+nand" parses to NaN, for which a
    // plain > test would be false.
    if (change->moveSeconds && !(std::fabs(*change->moveSeconds) <= kMostClockMove)) {
      return "the clock moves ten years at most";
    }
  }
  // Verbs without numbers end up here. A new verb whose argument Player passes to stof or stoi
  // needs its own check above, because those throw on text that is not a number.
  return "";
}

// Searches from the newest line back and returns the first state found, or "" when none has been
// traced. It needs the trace lines kept in memory, which RuntimeOptionsFrom arranges for runs with
// a scenario.
std::string LastState(const sf::Trace& trace) {
  const auto& lines = trace.lines();
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if ((*it)["event"] == "state" && it->contains("state") && (*it)["state"].is_string()) {
      return (*it)["state"].get<std::string>();
    }
  }
  return "";
}

// How long wait-text waits, in real seconds.
constexpr double kWaitTextSeconds = 30;

// Strings come back without quotes and other values as JSON text, so a step can write state=MENU
// or win=true. A floating-point 1 reads as "1.0", not "1".
std::string FieldText(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// The step's line after its first `words` words (the verb counts), spaces inside kept as written.
std::string RestAfter(const ScenarioStep& step, int words) {
  // `at` hops over one word per round. With "expect-text Menu/Title Level  2" and two words, it
  // passes the verb, then the path, and the rest is "Level  2" with both spaces, which the split
  // arguments would have lost.
  std::size_t at = 0;
  for (int i = 0; i < words; ++i) {
    at = step.text.find_first_not_of(" \t", at);
    at = step.text.find_first_of(" \t", at);
    if (at == std::string::npos) return "";
  }
  const std::size_t start = step.text.find_first_not_of(" \t", at);
  return start == std::string::npos ? "" : step.text.substr(start);
}

// Plays steps on one runtime and keeps the finger's position between them. Steps that feed input
// go through the scripted source and then Deliver; checks look at the scene or the trace without
// running a frame, except for the waiting ones.
class Player {
 public:
  // Switches the runtime's input to the script. The finger starts at the middle of the screen, so
  // a drag before the first press or tap is measured from there.
  explicit Player(sf::Runtime& runtime) : runtime_(runtime), script_(runtime.input().UseScript()) {
    const auto& screen = runtime.screen();
    finger_ = {screen.width() * 0.5f, screen.height() * 0.5f};
  }

  // Runs one step; an empty string means it passed.
  std::string Do(const ScenarioStep& s) {
    // The conversions below are unguarded because NumberProblem has already refused bad numbers.
    const auto& a = s.args;
    if (s.verb == "wait") return WaitGame(std::stof(a[0]));
    if (s.verb == "wait-real") {
      // Counts real seconds, unlike "wait", which follows game time and so depends on the time
      // scale.
      runtime_.RunForRealSeconds(std::stof(a[0]));
      return "";
    }
    if (s.verb == "frames") {
      runtime_.RunFrames(std::stoi(a[0]));
      return "";
    }
    if (s.verb == "tap") return Tap(a[0]);
    if (s.verb == "press") {
      finger_ = {std::stof(a[0]), std::stof(a[1])};
      script_.PointerDown(finger_);
      Deliver();
      return "";
    }
    if (s.verb == "move" || s.verb == "drag") {
      const sf::Vec2 v{std::stof(a[0]), std::stof(a[1])};
      // Without a frame count a drag is spread over 10 frames and a move over 1.
      const int frames = a.size() > 2 ? std::stoi(a[2]) : (s.verb == "drag" ? 10 : 1);
      // A move goes to a point, a drag goes by an offset: from (540, 300), "drag 100 0" ends at
      // (640, 300) and "move 100 0" at (100, 0).
      finger_ = s.verb == "move" ? v : finger_ + v;
      script_.MoveOver(finger_, frames);
      Deliver();
      return "";
    }
    if (s.verb == "release") {
      // finger_ stays where it was let go, so a later drag is still measured from that point.
      script_.PointerUp();
      Deliver();
      return "";
    }
    if (s.verb == "back") {
      script_.Back();
      Deliver();
      return "";
    }
    if (s.verb == "timescale") {
      runtime_.clock().SetTimeScale(std::stof(a[0]));
      return "";
    }
    if (s.verb == "expect-state") {
      const std::string now = LastState(runtime_.trace());
      return now == a[0] ? "" : "the screen state is " + (now.empty() ? std::string("none yet") : now);
    }
    if (s.verb == "wait-state") return WaitState(a[0], a.size() > 1 ? std::stof(a[1]) : 30.0f);
    if (s.verb == "expect-event") return ExpectEvent(a);
    if (s.verb == "expect-count") return ExpectCount(a);
    // The wanted text comes from the raw line, not from the arguments, to keep its inner spaces.
    if (s.verb == "expect-text") return ExpectText(a[0], RestAfter(s, 2));
    if (s.verb == "wait-text") return WaitText(a[0], RestAfter(s, 2));
    if (s.verb == "expect-shown" || s.verb == "expect-hidden") return ExpectShown(a[0], s.verb == "expect-shown");
    if (s.verb == "expect-position") return ExpectPosition(a);
    if (s.verb == "expect-rect") return ExpectRect(a);
    if (s.verb == "background" || s.verb == "foreground") {
      runtime_.services().SetAppState(s.verb == "background" ? sf::AppState::Background : sf::AppState::Foreground);
      // One frame is run so that the game gets to act on the new state before the next step.
      runtime_.RunFrame();
      return "";
    }
    if (s.verb == "clock") return MoveClock(a[0]);
    if (s.verb == "send") return SendToObject(a[0], a[1]);
    if (s.verb == "log") {
      // The step's text begins with the verb, so the first "log" found is the verb itself, even in
      // "log catalog".
      std::printf("scenario: %s\n", s.text.substr(s.text.find("log") + 3).c_str());
      return "";
    }
    // Parse refuses verbs missing from kVerbs, so a step gets here only if its verb was added
    // there without a branch above.
    return "unknown step";
  }

 private:
  // Runs frames until every queued input action has reached the game (at least one frame).
  void Deliver() {
    // A quit request also ends the loop, so input still queued at that point cannot hold it up.
    do {
      runtime_.RunFrame();
    } while (script_.pending() > 0 && !runtime_.quitRequested());
  }

  std::string WaitGame(float seconds) {
    // The small slack absorbs rounding: sixty steps of 1/60 s may add up to slightly less than 1,
    // which would otherwise cost an extra frame.
    const double end = runtime_.clock().time() + seconds - 1e-6;
    // Game time may stand still (time scale 0): give up after a generous real-time allowance.
    const double realLimit = runtime_.clock().realTime() + seconds * 10 + 60;
    // For "wait 5" the allowance is 5 * 10 + 60 = 110 real seconds, so a time scale of 0.1, which
    // needs about 50, still gets through.
    while (runtime_.clock().time() < end) {
      if (runtime_.clock().realTime() > realLimit) return "game time does not advance (time scale 0?)";
      runtime_.RunFrame();
    }
    return "";
  }

  // Waits for the state to be the current one, not for a fresh switch to it: if it already holds,
  // the step passes without running a frame. The state is tested before the time limit, so a
  // switch on the last frame still counts.
  std::string WaitState(const std::string& state, float timeout) {
    const double limit = runtime_.clock().realTime() + timeout;
    while (LastState(runtime_.trace()) != state) {
      if (runtime_.clock().realTime() >= limit) {
        const std::string now = LastState(runtime_.trace());
        return "no switch to " + state + " within " + std::to_string(timeout) + " s; the state is " +
               (now.empty() ? std::string("none yet") : now);
      }
      runtime_.RunFrame();
    }
    return "";
  }

  // Presses at the widget's centre through the pointer, as a finger would, instead of calling the
  // object. The object has to exist and be shown already; there is no waiting here.
  std::string Tap(const std::string& path) {
    sf::SceneObject* o = runtime_.scene().Find(path);
    if (!o) return "no object at that path";
    if (!o->shown()) return "the object is hidden";
    auto* rect = o->Get<sf::WidgetRect>();
    if (!rect) return "the object is not a widget (no WidgetRect)";
    // Kept in finger_, so a drag after a tap starts from this widget.
    finger_ = rect->ScreenCenter();
    script_.PointerDown(finger_).Then().PointerUp();
    Deliver();
    return "";
  }

  // How many trace lines so far have event `event` and every KEY=VALUE (or KEY) of `wants`.
  int CountLines(const std::string& event, const std::vector<std::string>& wants) const {
    // With no `wants`, each line of that event counts. The inner loop stops at the first condition
    // that fails.
    int count = 0;
    for (const auto& line : runtime_.trace().lines()) {
      if (line["event"] != event) continue;
      bool all = true;
      for (std::size_t i = 0; i < wants.size() && all; ++i) {
        const auto eq = wants[i].find('=');
        // Without '=', eq is npos and substr returns the whole word as the key. A bare KEY then
        // asks only that the field exists, whereas "KEY=" asks for an empty value.
        const std::string key = wants[i].substr(0, eq);
        const std::string want = eq == std::string::npos ? "" : wants[i].substr(eq + 1);
        // contains comes first because the const line must not be indexed with a key it lacks.
        all = line.contains(key) && (eq == std::string::npos || FieldText(line[key]) == want);
      }
      count += all ? 1 : 0;
    }
    return count;
  }

  std::string ExpectEvent(const std::vector<std::string>& a) {
    // Looks at the whole trace so far, so an event from long before the previous step passes too.
    return CountLines(a[0], {a.begin() + 1, a.end()}) > 0 ? "" : "no such trace line";
  }

  std::string ExpectCount(const std::vector<std::string>& a) {
    const int want = std::stoi(a[1]);
    // The conditions start after the event name and the count. A count of 0 checks that no such
    // line has been written.
    const int found = CountLines(a[0], {a.begin() + 2, a.end()});
    return found == want ? "" : std::to_string(found) + " such trace lines, not " + a[1];
  }

  // The text of the widget at `path`: its own Text, else the one text below it (a button's label).
  std::string ExpectText(const std::string& path, const std::string& want) {
    sf::SceneObject* o = runtime_.scene().Find(path);
    if (!o) return "no object at that path";
    sf::Text* text = o->Get<sf::Text>();
    // A text on the object itself wins. Otherwise exactly one below it is accepted, since with
    // several the step would not say which it means.
    if (!text) {
      const std::vector<sf::Text*> below = o->GetAllBelow<sf::Text>(true);
      if (below.empty()) return "the object has no text";
      if (below.size() > 1) return std::to_string(below.size()) + " texts below the object; name one";
      text = below.front();
    }
    return text->text() == want ? "" : "the text is \"" + text->text() + "\"";
  }

  // Retries on whatever ExpectText reports, a missing object included, so it can wait for a screen
  // that has not been built yet. On giving up it returns the latest problem.
  std::string WaitText(const std::string& path, const std::string& want) {
    const double limit = runtime_.clock().realTime() + kWaitTextSeconds;
    for (;;) {
      const std::string problem = ExpectText(path, want);
      if (problem.empty()) return "";
      if (runtime_.clock().realTime() >= limit || runtime_.quitRequested()) {
        return problem + " after " + std::to_string(static_cast<int>(kWaitTextSeconds)) + " s";
      }
      runtime_.RunFrame();
    }
  }

  std::string ExpectShown(const std::string& path, bool shown) {
    sf::SceneObject* o = runtime_.scene().Find(path);
    // A missing object fails "expect-hidden" as well, so a mistyped path cannot pass as hidden.
    if (!o) return "no object at that path";
    if (o->shown() == shown) return "";
    // shown() takes the parents into account and shownSelf() does not, which lets the message say
    // where to look.
    return shown ? (o->shownSelf() ? "the object is hidden by a parent" : "the object is hidden")
                 : "the object is shown";
  }

  // The object's world position against x y z, each within the tolerance.
  std::string ExpectPosition(const std::vector<std::string>& a) {
    sf::SceneObject* o = runtime_.scene().Find(a[0]);
    if (!o) return "no object at that path";
    const sf::Vec3 at = o->transform().position();
    const sf::Vec3 want{std::stof(a[1]), std::stof(a[2]), std::stof(a[3])};
    const float tolerance = std::stof(a[4]);
    // Each axis is compared separately, not the distance: with a tolerance of 0.1, being off by
    // 0.1 on all three axes still passes.
    const sf::Vec3 off = glm::abs(at - want);
    if (off.x <= tolerance && off.y <= tolerance && off.z <= tolerance) return "";
    return "the object stands at " + Numbers({at.x, at.y, at.z});
  }

  // The widget's rectangle on the screen (pixels, origin bottom-left: left, bottom, width, height)
  // against the step's, each within the tolerance.
  std::string ExpectRect(const std::vector<std::string>& a) {
    sf::SceneObject* o = runtime_.scene().Find(a[0]);
    if (!o) return "no object at that path";
    auto* rect = o->Get<sf::WidgetRect>();
    if (!rect) return "the object is not a widget (no WidgetRect)";
    const sf::Rect r = rect->screenRect();
    // Turns corners into left, bottom, width and height: (100, 200) to (300, 260) becomes 100 200
    // 200 60.
    const float got[4] = {r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y};
    const float tolerance = std::stof(a[5]);
    for (int k = 0; k < 4; ++k) {
      // The + 1 skips the path in a[0]; a[1] to a[4] are the rectangle and a[5] is the tolerance.
      if (std::fabs(got[k] - std::stof(a[static_cast<std::size_t>(k) + 1])) > tolerance) {
        return "the widget is drawn at " + Numbers({got[0], got[1], got[2], got[3]});
      }
    }
    return "";
  }

  // "1.5 0 -2.25": each number with up to three decimals, as a step would write it.
  static std::string Numbers(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) {
      char buffer[32];
      // Three decimals are printed and then trimmed: "1.500" becomes "1.5" and "10.000" becomes
      // "10." and then "10". The point stops the trimming, so the zero of 10 survives.
      std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
      std::string text = buffer;
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
      // A tiny negative such as -0.0001 prints as "-0.000" and is trimmed to "-0".
      if (text == "-0") text = "0";
      out += (out.empty() ? "" : " ") + text;
    }
    return out;
  }

  // Runs no frame, so a check right after this step sees just what the message changed on the
  // spot.
  std::string SendToObject(const std::string& path, const std::string& message) {
    sf::SceneObject* o = runtime_.scene().Find(path);
    if (!o) return "no object at that path";
    if (runtime_.scene().Send(*o, message) == 0) return "no component there takes that message";
    return "";
  }

  std::string MoveClock(const std::string& arg) {
    sf::DeviceClock& clock = runtime_.services().deviceClock();
    const std::optional<ClockStep> change = ClockChange(arg);
    // `change` is not tested because Parse has already run ClockChange on the same argument and
    // refused what it could not read.
    if (change->moveSeconds) {
      clock.Move(*change->moveSeconds);
    } else {
      // The clock reads local time; the difference is the same in any zone.
      const std::int64_t nowLocal = clock.NowMs() + std::int64_t{clock.utcOffsetMinutes()} * 60'000;
      // Works by difference: with the local clock at 08:00 and a target of 09:00, the gap is
      // 3,600,000 ms, so the clock moves by 3600 s. An earlier target gives a negative move.
      clock.Move(static_cast<double>(*change->setLocalMs - nowLocal) / 1000.0);
    }
    // Written before the frame below, so the clock line stands ahead of whatever that frame
    // traces.
    runtime_.trace().Write("clock", {{"local", clock.NowText()}});
    // Whatever fell due while the clock jumped is delivered on this frame.
    runtime_.RunFrame();
    return "";
  }

  sf::Runtime& runtime_;
  // Borrowed, like runtime_; both must outlive the Player.
  sf::ScriptedInputSource& script_;
  // Last pointer position in pixels, updated by press, move, drag and tap.
  sf::Vec2 finger_{0};
};

}  // namespace

// Gives the full list of steps or nothing: the first bad line sets `error` and ends the parse. A
// script with no steps is accepted.
std::optional<Scenario> Scenario::Parse(std::string_view text, std::string& error) {
  Scenario out;
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counts blank and comment lines too, so the number in a message matches the one in an editor.
    ++number;
    // '\r' is trimmed along with blanks so that scripts with Windows line endings read the same.
    const auto first = raw.find_first_not_of(" \t\r");
    // A '#' starts a comment only as the first character of a line; in "log a # b" it belongs to
    // the text.
    if (first == std::string::npos || raw[first] == '#') continue;
    const auto last = raw.find_last_not_of(" \t\r");
    ScenarioStep step;
    step.line = number;
    step.text = raw.substr(first, last - first + 1);
    std::istringstream words(step.text);
    words >> step.verb;
    for (std::string w; words >> w;) step.args.push_back(w);
    auto verb = kVerbs.find(step.verb);
    const std::string where = "line " + std::to_string(number) + " (" + step.text + "): ";
    if (verb == kVerbs.end()) {
      error = where + "unknown step \"" + step.verb + "\"";
      return std::nullopt;
    }
    const auto [least, most] = verb->second;
    const int count = static_cast<int>(step.args.size());
    if (count < least || (most >= 0 && count > most)) {
      error = where + "wrong number of arguments";
      return std::nullopt;
    }
    // Must come after the count check, since NumberProblem indexes the arguments directly.
    if (const std::string problem = NumberProblem(step); !problem.empty()) {
      error = where + problem;
      return std::nullopt;
    }
    out.steps_.push_back(std::move(step));
  }
  return out;
}

std::optional<Scenario> Scenario::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read scenario " + file.string();
    return std::nullopt;
  }
  // Scripts are a few hundred lines; a file past this is not one.
  constexpr std::streamsize kMostBytes = 1 << 20;
  // One byte more than the limit, so that a file of exactly 1,048,576 bytes can be told from a
  // longer one without reading the rest.
  std::string text(static_cast<std::size_t>(kMostBytes) + 1, '\0');
  in.read(text.data(), kMostBytes + 1);
  // A file shorter than the buffer makes read stop early; gcount gives the bytes that really
  // arrived, and the padding is cut off.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (in.gcount() > kMostBytes) {
    error = "scenario " + file.string() + " is larger than 1 MB";
    return std::nullopt;
  }
  return Parse(text, error);
}

ScenarioResult Scenario::Run(sf::Runtime& runtime) const {
  ScenarioResult result;
  // One Player serves the whole run, so the finger's position carries over from step to step.
  Player player(runtime);
  for (const auto& step : steps_) {
    const std::string problem = player.Do(step);
    if (!problem.empty()) {
      result.ok = false;
      result.error = "line " + std::to_string(step.line) + " (" + step.text + "): " + problem;
      return result;
    }
    // Reached only after a step passes, so stepsRun leaves out the one that failed.
    ++result.stepsRun;
  }
  return result;
}

}  // namespace squadfire
