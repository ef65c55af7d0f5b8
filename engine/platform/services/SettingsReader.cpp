/*
 * Looks up named settings from two sources, a map of strings and an optional JSON file, and turns
 * them into checked values. The constructor loads the file once; after that each typed getter asks
 * Find for the raw value and its origin, then converts it. An absent setting quietly gives the
 * caller's fallback, while a present but unusable one gives the fallback with a warning that names
 * the origin.
 */
#include "engine/platform/services/SettingsReader.h"

#include <charconv>
#include <cmath>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFile.h"

namespace sf {

namespace {

// Map settings are always strings, so numbers must be accepted in text form as well as as JSON
// numbers.
std::optional<double> ParseNumber(const nlohmann::json& v) {
  if (v.is_number()) return v.get<double>();
  if (!v.is_string()) return std::nullopt;
  const std::string& text = v.get_ref<const std::string&>();
  double out = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be consumed: "2.5" passes, but "2.5s", " 2.5" and "" do not. from_chars
  // also accepts "inf" and "nan", hence the finite check.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(out)) return std::nullopt;
  return out;
}

// The replace handler keeps dump from throwing when a value holds invalid UTF-8, so a warning can
// always be written.
std::string Shown(const nlohmann::json& v) { return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

SettingsReader::SettingsReader(const std::map<std::string, std::string>& settings, std::string prefix,
                               const std::filesystem::path& file)
    : settings_(settings), prefix_(std::move(prefix)), file_(file) {
  if (file_.empty()) return;
  const DataFileRead read = ReadDataFile(file_);
  if (read.outcome == DataFileRead::Missing) return;
  if (read.outcome == DataFileRead::Unreadable) {
    Log::Warning("settings: " + file_.string() + " " + read.problem + "; its settings are ignored");
    return;
  }
  nlohmann::json parsed;
  std::string error;
  if (!ParseBoundedJson(read.text, parsed, error) || !parsed.is_object()) {
    Log::Warning("settings: " + file_.string() + " is not a JSON object; its settings are ignored");
    return;
  }
  fileValues_ = std::move(parsed);
}

// The map wins over the file, even when its value later proves unusable: the getter then falls
// back without trying the file. Only map keys carry the prefix; the file uses the bare name.
std::optional<SettingsReader::Found> SettingsReader::Find(std::string_view name) const {
  const std::string key = prefix_ + std::string(name);
  if (auto it = settings_.find(key); it != settings_.end()) return Found{it->second, "setting " + key};
  if (auto it = fileValues_.find(std::string(name)); it != fileValues_.end()) {
    return Found{*it, "\"" + std::string(name) + "\" in " + file_.string()};
  }
  return std::nullopt;
}

double SettingsReader::Number(std::string_view name, double fallback, double min, double max) const {
  const std::optional<Found> found = Find(name);
  if (!found) return fallback;
  const std::optional<double> value = ParseNumber(found->value);
  // Both bounds are inclusive. The fallback is not checked against them.
  if (value && *value >= min && *value <= max) return *value;
  Log::Warning("settings: " + found->source + " = " + Shown(found->value) + " is not a number from " + Shown(min) +
               " to " + Shown(max) + "; using " + Shown(fallback));
  return fallback;
}

std::string SettingsReader::Text(std::string_view name, std::string fallback) const {
  const std::optional<Found> found = Find(name);
  if (!found) return fallback;
  if (found->value.is_string()) return found->value.get<std::string>();
  Log::Warning("settings: " + found->source + " = " + Shown(found->value) + " is not a string; using \"" + fallback +
               "\"");
  return fallback;
}

bool SettingsReader::Flag(std::string_view name, bool fallback) const {
  const std::optional<Found> found = Find(name);
  if (!found) return fallback;
  const nlohmann::json& v = found->value;
  if (v.is_boolean()) return v.get<bool>();
  // Only integers count here, so 1.0 in the file is refused with a warning.
  if (v.is_number_integer() && (v == 0 || v == 1)) return v == 1;
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    // Matching is exact and case-sensitive: "on" is accepted, "On" is not.
    for (const char* yes : {"true", "1", "yes", "on"}) {
      if (text == yes) return true;
    }
    for (const char* no : {"false", "0", "no", "off"}) {
      if (text == no) return false;
    }
  }
  Log::Warning("settings: " + found->source + " = " + Shown(v) + " is not true or false; using " +
               (fallback ? "true" : "false"));
  return fallback;
}

std::string SettingsReader::Choice(std::string_view name, std::string fallback,
                                   std::initializer_list<std::string_view> allowed) const {
  const std::optional<Found> found = Find(name);
  if (!found) return fallback;
  if (found->value.is_string()) {
    const std::string& text = found->value.get_ref<const std::string&>();
    for (std::string_view a : allowed) {
      if (text == a) return text;
    }
  }
  std::string choices;
  // Builds the list for the warning, such as "a|b" for a and b.
  for (std::string_view a : allowed) choices += (choices.empty() ? "" : "|") + std::string(a);
  Log::Warning("settings: " + found->source + " = " + Shown(found->value) + " is not one of " + choices + "; using \"" +
               fallback + "\"");
  return fallback;
}

}  // namespace sf
