/*
 * Keeps typed values in a map in memory, filled once from the file at construction and written
 * back as a whole by each flush that is not held back. Changes go through Set or the delete
 * methods, which raise dirty_; only a successful write lowers it, so a failed one is tried again
 * by the next Flush or by the destructor. FlushGroup counts itself in groups_, which turns Flush
 * into a note in flushOwed_ until the last group ends.
 */
#include "engine/prefs/PrefsStore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/DataFile.h"
#include "engine/prefs/FloatNumber.h"

namespace sf {

namespace {

constexpr int kFormatVersion = 1;
constexpr const char* kWhat = "prefs";

std::string Describe(const nlohmann::json& v) {
  return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

PrefsStore::~PrefsStore() {
  groups_ = 0;  // a group still open (a payout under way at exit) holds nothing back now
  // With groups_ still above 0, Flush would return true without writing, and the changes would be
  // lost with the store.
  if (dirty_) Flush();
}

void PrefsStore::Load() {
  const nlohmann::json document = ReadJsonDataFile(file_, kFormatVersion, kWhat);
  // Null stands for both a missing file and one that was kept aside; either way the map stays
  // empty.
  if (document.is_null()) return;

  // Sections in a fixed order, so a key found twice keeps the same value on every load.
  static constexpr const char* kSections[] = {"int", "float", "string"};
  for (const char* section : kSections) {
    if (!document.contains(section)) continue;
    const nlohmann::json& values = document[section];
    if (!values.is_object()) {
      Log::Warning(std::string("prefs: section \"") + section + "\" of " + file_.string() +
                   " is not an object; skipped");
      continue;
    }
    for (const auto& [key, v] : values.items()) {
      if (values_.count(key)) {
        Log::Warning("prefs: key \"" + key + "\" appears in more than one section of " + file_.string() + "; the " +
                     section + " value is skipped");
        continue;
      }
      const std::string_view type = section;
      // The range is checked on the JSON value before it is narrowed: 2147483648 is skipped, not
      // wrapped. A number written as 3.0 is not an integer to the parser, so it is skipped too.
      if (type == "int" && v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
          v <= std::numeric_limits<int>::max()) {
        values_.emplace(key, v.get<int>());
      } else if (type == "float" && v.is_number() && std::isfinite(v.get<double>()) &&
                 std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()) {
        // Whole numbers are accepted here as well, so 1 loads as 1.0f, while 1e39 is above the
        // largest float and is skipped.
        values_.emplace(key, v.get<float>());
      } else if (type == "string" && v.is_string()) {
        values_.emplace(key, v.get<std::string>());
      } else {
        Log::Warning("prefs: \"" + key + "\" in " + file_.string() + " is not a valid " + section + " (" + Describe(v) +
                     "); skipped");
      }
    }
  }
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // The stored type must match exactly: an int 3 read through GetFloat gives the default, not 3.0.
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) {
  // Returning before Set leaves any earlier value under the key in place and dirty_ as it was.
  if (!std::isfinite(value)) {
    Log::Warning("prefs: \"" + std::string(key) + "\" cannot hold a float that is not finite; ignored");
    return;
  }
  Set(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// The map's transparent comparison finds a string_view directly, so a key string is built only for
// a new entry. Storing an equal value still marks the store dirty.
void PrefsStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  dirty_ = true;
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Deleting a missing key changes nothing, so it must not cause a write at exit.
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PrefsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

PrefsStore::FlushGroup::FlushGroup(PrefsStore& store) : store_(store.self_) { ++store.groups_; }

PrefsStore::FlushGroup::~FlushGroup() {
  // self_ dies with the store, so a failed lock means there is no counter left to lower.
  const std::shared_ptr<PrefsStore*> alive = store_.lock();
  if (!alive) return;
  PrefsStore& store = **alive;
  // The count drops first, whatever flushOwed_ says. With two nested groups and a Flush inside,
  // the inner end goes from 2 to 1 and returns; the outer reaches 0 and writes.
  if (--store.groups_ > 0 || !store.flushOwed_) return;
  store.flushOwed_ = false;
  store.Flush();
}

bool PrefsStore::Flush() {
  if (groups_ > 0) {
    flushOwed_ = true;
    // True here means noted, not written; dirty_ stays set until the real write succeeds.
    return true;
  }
  nlohmann::json document = {
      {"int", nlohmann::json::object()}, {"float", nlohmann::json::object()}, {"string", nlohmann::json::object()}};
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      document["int"][key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      // Stores 0.1f as 0.1 instead of its long widened form.
      document["float"][key] = FloatToJsonNumber(*f);
    } else {
      document["string"][key] = std::get<std::string>(value);
    }
  }
  if (!WriteJsonDataFile(file_, kFormatVersion, std::move(document))) return false;
  dirty_ = false;
  return true;
}

}  // namespace sf
