#include "app/Scenario.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WidgetRect.h"

namespace squadfire {

namespace {

// Verb → smallest and largest argument counts (-1: any).
const std::map<std::string, std::pair<int, int>, std::less<>> kVerbs = {
    {"wait", {1, 1}},          {"wait-real", {1, 1}}, {"frames", {1, 1}},       {"tap", {1, 1}},
    {"press", {2, 2}},         {"move", {2, 3}},      {"drag", {2, 3}},         {"release", {0, 0}},
    {"back", {0, 0}},          {"timescale", {1, 1}}, {"expect-state", {1, 1}}, {"wait-state", {1, 2}},
    {"expect-event", {1, -1}}, {"log", {0, -1}},
};

bool ToFloat(const std::string& s, float& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

bool ToInt(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// Every numeric argument of a step, checked at parse time so a typo fails before the run.
bool NumbersValid(const ScenarioStep& step) {
  float f = 0;
  int i = 0;
  const auto& a = step.args;
  if (step.verb == "wait" || step.verb == "wait-real" || step.verb == "timescale") return ToFloat(a[0], f) && f >= 0;
  if (step.verb == "frames") return ToInt(a[0], i) && i >= 0;
  if (step.verb == "press") return ToFloat(a[0], f) && ToFloat(a[1], f);
  if (step.verb == "move" || step.verb == "drag") {
    return ToFloat(a[0], f) && ToFloat(a[1], f) && (a.size() < 3 || (ToInt(a[2], i) && i >= 1));
  }
  if (step.verb == "wait-state") return a.size() < 2 || (ToFloat(a[1], f) && f > 0);
  return true;
}

std::string LastState(const sf::Trace& trace) {
  const auto& lines = trace.lines();
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if ((*it)["event"] == "state" && it->contains("state") && (*it)["state"].is_string()) {
      return (*it)["state"].get<std::string>();
    }
  }
  return "";
}

std::string FieldText(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

class Player {
 public:
  explicit Player(sf::Runtime& runtime) : runtime_(runtime), script_(runtime.input().UseScript()) {
    const auto& screen = runtime.screen();
    finger_ = {screen.width() * 0.5f, screen.height() * 0.5f};
  }

  // Runs one step; an empty string means it passed.
  std::string Do(const ScenarioStep& s) {
    const auto& a = s.args;
    if (s.verb == "wait") return WaitGame(std::stof(a[0]));
    if (s.verb == "wait-real") {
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
      const int frames = a.size() > 2 ? std::stoi(a[2]) : (s.verb == "drag" ? 10 : 1);
      finger_ = s.verb == "move" ? v : finger_ + v;
      script_.MoveOver(finger_, frames);
      Deliver();
      return "";
    }
    if (s.verb == "release") {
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
    if (s.verb == "log") {
      std::printf("scenario: %s\n", s.text.substr(s.text.find("log") + 3).c_str());
      return "";
    }
    return "unknown step";
  }

 private:
  // Runs frames until every queued input action has reached the game (at least one frame).
  void Deliver() {
    do {
      runtime_.RunFrame();
    } while (script_.pending() > 0 && !runtime_.quitRequested());
  }

  std::string WaitGame(float seconds) {
    const double end = runtime_.clock().time() + seconds - 1e-6;
    // Game time may stand still (time scale 0): give up after a generous real-time allowance.
    const double realLimit = runtime_.clock().realTime() + seconds * 10 + 60;
    while (runtime_.clock().time() < end) {
      if (runtime_.clock().realTime() > realLimit) return "game time does not advance (time scale 0?)";
      runtime_.RunFrame();
    }
    return "";
  }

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

  std::string Tap(const std::string& path) {
    sf::SceneObject* o = runtime_.scene().Find(path);
    if (!o) return "no object at that path";
    if (!o->shown()) return "the object is hidden";
    auto* rect = o->Get<sf::WidgetRect>();
    if (!rect) return "the object is not a widget (no WidgetRect)";
    finger_ = rect->ScreenCenter();
    script_.PointerDown(finger_).Then().PointerUp();
    Deliver();
    return "";
  }

  std::string ExpectEvent(const std::vector<std::string>& a) {
    for (const auto& line : runtime_.trace().lines()) {
      if (line["event"] != a[0]) continue;
      bool all = true;
      for (std::size_t i = 1; i < a.size() && all; ++i) {
        const auto eq = a[i].find('=');
        const std::string key = a[i].substr(0, eq);
        const std::string want = eq == std::string::npos ? "" : a[i].substr(eq + 1);
        all = line.contains(key) && (eq == std::string::npos || FieldText(line[key]) == want);
      }
      if (all) return "";
    }
    return "no such trace line";
  }

  sf::Runtime& runtime_;
  sf::ScriptedInputSource& script_;
  sf::Vec2 finger_{0};
};

}  // namespace

std::optional<Scenario> Scenario::Parse(std::string_view text, std::string& error) {
  Scenario out;
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    const auto first = raw.find_first_not_of(" \t\r");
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
    if (!NumbersValid(step)) {
      error = where + "a number is malformed";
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
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

ScenarioResult Scenario::Run(sf::Runtime& runtime) const {
  ScenarioResult result;
  Player player(runtime);
  for (const auto& step : steps_) {
    const std::string problem = player.Do(step);
    if (!problem.empty()) {
      result.ok = false;
      result.error = "line " + std::to_string(step.line) + " (" + step.text + "): " + problem;
      return result;
    }
    ++result.stepsRun;
  }
  return result;
}

}  // namespace squadfire
