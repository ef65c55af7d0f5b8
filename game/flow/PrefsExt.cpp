/*
 * Stores bools as ints and doubles as text in the current runtime's preferences. Each access
 * fetches the store through Store(); without a runtime, setters drop the value and getters return
 * the caller's default. A stored double counts only if its whole text parses, so a damaged entry
 * never yields half a number.
 */
#include "game/flow/PrefsExt.h"

#include <charconv>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsStore.h"

namespace squadfire {

namespace {
sf::PrefsStore* Store() {
  sf::Runtime* runtime = sf::Runtime::Current();
  if (!runtime) {
    sf::Log::Warning("preferences: no running game; the value is neither read nor stored");
    return nullptr;
  }
  return &runtime->prefs();
}
}  // namespace

void PrefsExt::SetBool(const std::string& name, bool value) {
  if (sf::PrefsStore* prefs = Store()) prefs->SetInt(name, value ? 1 : 0);
}

bool PrefsExt::GetBool(const std::string& name) { return GetBool(name, false); }

bool PrefsExt::GetBool(const std::string& name, bool defaultValue) {
  sf::PrefsStore* prefs = Store();
  // The key test keeps the default for missing entries only: a stored 2 reads as false even when
  // the default is true.
  if (!prefs || !prefs->HasKey(name)) return defaultValue;
  return prefs->GetInt(name, 0) == 1;
}

std::string PrefsExt::DoubleToText(double value) {
  // to_chars without a format gives the shortest round-trip form and never looks at the locale.
  char text[64];
  // The longest shortest form of a double takes 24 characters, as in -2.2250738585072014e-308, so
  // the buffer has room to spare.
  const auto written = std::to_chars(text, text + sizeof text, value);
  return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("0");
}

void PrefsExt::SetDouble(const std::string& key, double value) {
  if (sf::PrefsStore* prefs = Store()) prefs->SetString(key, DoubleToText(value));
}

double PrefsExt::GetDouble(const std::string& key) { return GetDouble(key, 0); }

double PrefsExt::GetDouble(const std::string& key, double defaultValue) {
  sf::PrefsStore* prefs = Store();
  if (!prefs) return defaultValue;
  // The default travels through text and is parsed back below; the round trip is exact, so a
  // missing key returns the very same value.
  const std::string text = prefs->GetString(key, DoubleToText(defaultValue));
  if (text.empty()) return 0;
  double value = 0;
  const char* end = text.data() + text.size();
  const auto read = std::from_chars(text.data(), end, value);
  // Both tests are needed: "12abc" parses as 12 without an error but stops at the a, and "1e999"
  // is consumed whole but is out of range.
  if (read.ec != std::errc() || read.ptr != end) {
    sf::Log::Warning("preferences: \"" + key + "\" holds \"" + text + "\", which is not a number; using " +
                     DoubleToText(defaultValue));
    return defaultValue;
  }
  return value;
}

}  // namespace squadfire
