/*
 * Turns controller JSON into a checked AnimatorController, passing from file to text to parsed
 * root to Build. Build fills parameters first, then states, the default state and transitions,
 * because each reader resolves names against the partly filled controller it is handed. The first
 * fault throws through all the readers to ParseAnimatorController, which logs it and returns null,
 * so the partial controller is dropped. An unknown pose is the exception: it warns and loading
 * goes on.
 */
#include "engine/animation/AnimatorControllerLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace sf {

namespace {

using nlohmann::json;

// Thrown inside this file only, caught by ParseAnimatorController: it keeps the many checks below
// one line each while callers still never see an exception.
struct Malformed {
  // Completes the sentence after "is malformed: " in the log, so it names the place and the fault.
  std::string why;
};

// Being noreturn lets callers use a value straight after the check, and lets ReadArg end in a call
// to it without a return.
[[noreturn]] void Fail(std::string why) { throw Malformed{std::move(why)}; }

// The returned reference points into the JSON document and is valid only while that lives. Only
// presence is checked: a key holding null passes, and the caller must test the type.
const json& Require(const json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) Fail(where + " has no \"" + key + "\"");
  return *it;
}

std::string RequireName(const json& object, const char* key, const std::string& where) {
  const json& value = Require(object, key, where);
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    Fail(where + ": \"" + key + "\" must be a non-empty string");
  }
  return value.get<std::string>();
}

float RequireNumber(const json& value, const std::string& what) {
  if (!value.is_number()) Fail(what + " must be a number");
  const double number = value.get<double>();
  // The range is tested while the value is still a double, because narrowing one that float cannot
  // hold is undefined. For example 1e39 fails here, while 0.1 passes and is merely rounded.
  if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
    Fail(what + " is out of range");
  }
  return static_cast<float>(number);
}

// The fallback covers an absent key only. A key that is present with another type, such as 1 or
// null, fails the load instead of quietly counting as the default.
bool OptionalBool(const json& object, const char* key, bool fallback, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_boolean()) Fail(where + ": \"" + key + "\" must be true or false");
  return it->get<bool>();
}

// Null means the key is absent, which callers skip with a plain if. An empty array gives a
// non-null pointer and simply loops zero times; any other type fails.
const json* OptionalArray(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return nullptr;
  if (!it->is_array()) Fail(std::string("\"") + key + "\" must be an array");
  return &*it;
}

void RequireObject(const json& value, const std::string& what) {
  if (!value.is_object()) Fail(what + " must be an object");
}

AnimatorParameter ReadParameter(const json& entry, const AnimatorController& c) {
  RequireObject(entry, "a parameter");
  AnimatorParameter p;
  p.name = RequireName(entry, "name", "a parameter");
  const std::string where = "parameter \"" + p.name + "\"";
  // At this point the controller holds just the parameters read before this one, so a hit can only
  // be an earlier entry of the same name.
  if (c.FindParameter(p.name) >= 0) Fail(where + " is declared twice");
  const json& type = Require(entry, "type", where);
  if (type == "float") {
    p.type = AnimatorParameterType::Float;
    // The contains test must come first: indexing a const JSON object with a missing key is
    // undefined in this library, not a null result.
    if (entry.contains("default")) p.defaultFloat = RequireNumber(entry["default"], where + " default");
  } else if (type == "bool") {
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = OptionalBool(entry, "default", false, where);
  } else {
    Fail(where + ": \"type\" must be \"float\" or \"bool\"");
  }
  return p;
}

MessageArg ReadArg(const json& value, const std::string& where) {
  if (value.is_boolean()) return MessageArg(value.get<bool>());
  // Integers are taken before the general number test, which accepts them too. So 1 becomes an int
  // argument and 1.0 a float one.
  if (value.is_number_integer()) {
    // Read as 64 bits so that a value such as 3000000000 is seen to exceed int and fails, rather
    // than being changed by the cast.
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
      Fail(where + ": \"arg\" is out of range");
    }
    return MessageArg(static_cast<int>(number));
  }
  if (value.is_number()) return MessageArg(RequireNumber(value, where + " arg"));
  Fail(where + ": \"arg\" must be an int, a float or a bool");
}

// A pose is only drawing: a wrong name costs the look of one state, not the whole controller.
AnimatorPose ReadPose(const json& value, const AnimatorController& c, const std::string& where) {
  // A value that is not a string gets the same treatment as an unknown name: None and a warning,
  // not a failed load.
  const AnimatorPose pose =
      value.is_string() ? AnimatorPoseNamed(value.get_ref<const std::string&>()) : AnimatorPose::None;
  if (pose == AnimatorPose::None) {
    Log::Warning("animator controller \"" + c.name + "\": " + where + " has unknown pose " + value.dump() +
                 " (known: fall, hop, bob, recoil); it is drawn unposed");
  }
  return pose;
}

AnimatorState ReadState(const json& entry, const AnimatorController& c) {
  RequireObject(entry, "a state");
  AnimatorState s;
  s.name = RequireName(entry, "name", "a state");
  const std::string where = "state \"" + s.name + "\"";
  // Transitions use this name as their wildcard, so a state bearing it could not be told apart
  // from any state in "from".
  if (s.name == "*") Fail("\"*\" is reserved for any state and cannot name one");
  if (c.FindState(s.name) >= 0) Fail(where + " is declared twice");
  s.length = RequireNumber(Require(entry, "length", where), where + " length");
  if (s.length <= 0) Fail(where + ": \"length\" must be above 0");
  s.loop = OptionalBool(entry, "loop", false, where);
  // A state without the key keeps None silently; the warning is only for a pose that was asked for
  // and not recognised.
  if (auto pose = entry.find("pose"); pose != entry.end()) s.pose = ReadPose(*pose, c, where);
  if (const json* events = OptionalArray(entry, "events")) {
    for (const json& e : *events) {
      RequireObject(e, where + ": an event");
      AnimationEvent event;
      event.message = RequireName(e, "message", where + ": an event");
      const std::string at = where + " event \"" + event.message + "\"";
      event.time = RequireNumber(Require(e, "time", at), at + " time");
      // Both ends are allowed: with length 0.5, times 0 and 0.5 pass and 0.6 fails. Both values
      // are already floats, so equal numbers in the file compare equal here. The length must
      // therefore be read before the events.
      if (event.time < 0 || event.time > s.length) Fail(at + ": \"time\" must lie within the state's length");
      if (e.contains("arg")) event.arg = ReadArg(e["arg"], at);
      s.events.push_back(std::move(event));
    }
    // Stable, so events at one time fire in the order the designer wrote them.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return s;
}

AnimatorCondition ReadCondition(const json& entry, const AnimatorController& c, const std::string& where) {
  RequireObject(entry, where + ": a condition");
  const std::string name = RequireName(entry, "parameter", where + ": a condition");
  AnimatorCondition condition;
  condition.parameter = c.FindParameter(name);
  if (condition.parameter < 0) Fail(where + ": unknown parameter \"" + name + "\"");
  const bool isBool = c.parameters[condition.parameter].type == AnimatorParameterType::Bool;
  // Counts the tests present. No test gives 0 and "greater" with "less" gives 2, and both fail. A
  // range is written as two conditions on the same parameter, since a transition needs all of its
  // conditions.
  const int tests = static_cast<int>(entry.contains("is")) + static_cast<int>(entry.contains("greater")) +
                    static_cast<int>(entry.contains("less"));
  if (tests != 1) Fail(where + ": a condition on \"" + name + "\" needs exactly one of is, greater, less");
  if (entry.contains("is")) {
    if (!isBool) Fail(where + ": \"is\" needs a bool parameter, \"" + name + "\" is a float");
    // The key is known to be present, so the fallback is never used; the call is made for its type
    // check.
    condition.kind =
        OptionalBool(entry, "is", true, where) ? AnimatorConditionKind::IsTrue : AnimatorConditionKind::IsFalse;
  } else {
    if (isBool) Fail(where + ": \"greater\" and \"less\" need a float parameter, \"" + name + "\" is a bool");
    const bool greater = entry.contains("greater");
    condition.kind = greater ? AnimatorConditionKind::Greater : AnimatorConditionKind::Less;
    // The key is chosen by the same flag as the kind, so the threshold belongs to the test that
    // was written.
    condition.threshold = RequireNumber(entry[greater ? "greater" : "less"], where + " threshold");
  }
  return condition;
}

int RequireState(const json& entry, const char* key, const AnimatorController& c, const std::string& where) {
  const std::string name = RequireName(entry, key, where);
  const int index = c.FindState(name);
  if (index < 0) Fail(where + ": unknown state \"" + name + "\"");
  return index;
}

AnimatorTransition ReadTransition(const json& entry, const AnimatorController& c, std::size_t index) {
  // Transitions have no names, so messages give their place in the list counted from 1: index 0 is
  // reported as "transition 1".
  const std::string where = "transition " + std::to_string(index + 1);
  RequireObject(entry, where);
  AnimatorTransition t;
  const json& from = Require(entry, "from", where);
  // Only "from" accepts the wildcard. A "to" of "*" goes through the state lookup and fails,
  // because no state can have that name.
  t.from = from == "*" ? AnimatorTransition::kAnyState : RequireState(entry, "from", c, where);
  t.to = RequireState(entry, "to", c, where);
  t.exitTime = OptionalBool(entry, "exitTime", false, where);
  if (const json* conditions = OptionalArray(entry, "conditions")) {
    for (const json& condition : *conditions) t.conditions.push_back(ReadCondition(condition, c, where));
  }
  return t;
}

std::shared_ptr<AnimatorController> Build(const json& root, std::string_view name) {
  RequireObject(root, "the controller");
  auto c = std::make_shared<AnimatorController>();
  c->name = std::string(name);
  if (const json* parameters = OptionalArray(root, "parameters")) {
    // The entry is fully read before push_back changes the vector, so the reader searches a stable
    // list that does not yet contain it.
    for (const json& p : *parameters) c->parameters.push_back(ReadParameter(p, *c));
  }
  const json& states = Require(root, "states", "the controller");
  // Requiring one state is what keeps the initial defaultState of 0 a valid index when the file
  // names none.
  if (!states.is_array() || states.empty()) Fail("\"states\" must be a non-empty array");
  for (const json& s : states) c->states.push_back(ReadState(s, *c));
  if (root.contains("defaultState")) c->defaultState = RequireState(root, "defaultState", *c, "the controller");
  // Transitions come last because they store indices into both lists, which must be complete: a
  // transition may lead to any state, wherever it stands in the file.
  if (const json* transitions = OptionalArray(root, "transitions")) {
    for (std::size_t i = 0; i < transitions->size(); ++i) {
      c->transitions.push_back(ReadTransition((*transitions)[i], *c, i));
    }
  }
  return c;
}

}  // namespace

std::shared_ptr<AnimatorController> ParseAnimatorController(const json& root, std::string_view name) {
  try {
    return Build(root, name);
  } catch (const Malformed& fault) {
    // Malformed does not derive from std::exception, so it needs this handler of its own; the next
    // one takes what the JSON and standard libraries throw.
    Log::Warning("animator controller \"" + std::string(name) + "\" is malformed: " + fault.why);
  } catch (const std::exception& fault) {
    Log::Warning("animator controller \"" + std::string(name) + "\" is malformed: " + fault.what());
  }
  return nullptr;
}

std::shared_ptr<AnimatorController> ParseAnimatorControllerText(std::string_view text, std::string_view name) {
  json root;
  std::string error;
  if (!ParseBoundedJson(text, root, error)) {
    // The error text follows the name directly, so it has to read as the rest of the sentence.
    Log::Warning("animator controller \"" + std::string(name) + "\" " + error);
    return nullptr;
  }
  return ParseAnimatorController(root, name);
}

std::shared_ptr<AnimatorController> LoadAnimatorController(const std::filesystem::path& file) {
  // Binary mode hands the parser the file's bytes without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning("animator controller " + file.string() + " cannot be read");
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The stem becomes the controller's name, so "Zombie.controller" is logged as "Zombie". The
  // controller's path field is left empty here.
  return ParseAnimatorControllerText(text.str(), file.stem().string());
}

}  // namespace sf
