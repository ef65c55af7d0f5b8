/*
 * Keeps typed values in memory and moves them to and from one JSON file. Loading sorts each entry
 * into a main map, and a key met again in a later section leaves its further values in a side map.
 * The typed getters settle such a key on the type asked for, while setting or deleting it drops
 * the leftovers, so a key in the side map is always in the main one too. Changes only mark the
 * store dirty; a flush rewrites the whole file, or is put off while any group is open.
 */
#include "engine/prefs/PrefsStore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/DataFile.h"
#include "engine/prefs/FloatNumber.h"

namespace sf {

namespace {

// Raising this makes every existing file count as another version: ReadJsonDataFile keeps it aside
// and the store starts empty.
constexpr int kFormatVersion = 1;
constexpr const char* kWhat = "prefs";

// The replace handler matters because dump() throws on invalid UTF-8 by default, and a warning
// must not abort the load.
std::string Describe(const nlohmann::json& v) {
  return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

PrefsStore::~PrefsStore() {
  groups_ = 0;  // a group still open (a payout under way at exit) holds nothing back now
  if (dirty_) Flush();
}

void PrefsStore::Load() {
  std::string text;
  const nlohmann::json document = ReadJsonDataFile(file_, kFormatVersion, kWhat, &text);
  // Null stands for both a missing file and one kept aside; dirty_ stays false, so nothing is
  // written until something changes.
  if (document.is_null()) return;

  // Sections in a fixed order, so a key found twice has the same first value on every load.
  static constexpr const char* kSections[] = {"int", "float", "string"};
  std::map<std::string, std::string, std::less<>> doubled;  // key -> its sections, "int and string"
  for (const char* section : kSections) {
    if (!document.contains(section)) continue;
    const nlohmann::json& values = document[section];
    if (!values.is_object()) {
      Log::Warning(std::string("prefs: section \"") + section + "\" of " + file_.string() +
                   " is not an object; skipped");
      continue;
    }
    for (const auto& [key, v] : values.items()) {
      // As a string_view, the comparisons below compare characters rather than pointers.
      const std::string_view type = section;
      std::optional<Value> value;
      if (type == "int" && v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
          v <= std::numeric_limits<int>::max()) {
        value = v.get<int>();
      } else if (type == "float" && v.is_number() && std::isfinite(v.get<double>()) &&
                 std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()) {
        // The range was tested as a double, before narrowing: 1e39 is skipped, while a whole
        // number such as 2 is accepted.
        value = v.get<float>();
      } else if (type == "string" && v.is_string()) {
        value = v.get<std::string>();
      } else {
        Log::Warning("prefs: \"" + key + "\" in " + file_.string() + " is not a valid " + section + " (" + Describe(v) +
                     "); skipped");
        continue;
      }
      if (auto first = values_.find(key); first != values_.end()) {
        auto& sections = doubled[key];
        // Only the second find starts the list: a key in all three sections goes from "int and
        // float" to "int and float and string".
        if (sections.empty()) sections = SectionOf(first->second);
        sections += std::string(" and ") + section;
        others_[key].push_back(std::move(*value));
      } else {
        values_.emplace(key, std::move(*value));
      }
    }
  }
  if (doubled.empty()) return;
  // This store's own writes never put a key in two sections: the file was written by something
  // else, and which value is the real one is only known when the game reads the key as its type.
  const std::filesystem::path copy = CopyFileAside(file_, text);
  std::string keys;
  for (const auto& [key, sections] : doubled) keys += (keys.empty() ? "\"" : ", \"") + key + "\" (" + sections + ")";
  Log::Error("prefs: " + file_.string() + " holds keys in more than one section: " + keys +
             (copy.empty() ? std::string() : "; a copy of the file is kept as " + copy.filename().string()) +
             "; each key keeps the value of the type the game reads it as");
}

// The last return covers whatever is left, so a new alternative in Value needs its own branch here
// and in Flush().
std::string PrefsStore::SectionOf(const Value& value) {
  if (std::holds_alternative<int>(value)) return "int";
  if (std::holds_alternative<float>(value)) return "float";
  return "string";
}

// Looks in the main map first, then among the leftovers. With int 3 and string "a" under one key,
// reading the string puts "a" in place of 3, and a later GetInt gives its default.
template <typename T>
const T* PrefsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (const T* v = std::get_if<T>(&it->second)) return v;
  // A key read from two sections takes the value of the type it is read as, from now on.
  auto other = others_.find(key);
  if (other == others_.end()) return nullptr;
  for (Value& candidate : other->second) {
    if (std::holds_alternative<T>(candidate)) {
      it->second = std::move(candidate);
      // Must follow the move, since the candidate lives in the vector erased here.
      others_.erase(other);
      dirty_ = true;
      return std::get_if<T>(&it->second);
    }
  }
  return nullptr;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const int* v = Find<int>(key);
  // Tests the pointer, not the value, so a stored 0 is returned rather than the default.
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("prefs: \"" + std::string(key) + "\" cannot hold a float that is not finite; ignored");
    // The earlier value under the key, if any, stays.
    return;
  }
  Set(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefsStore::Set(std::string_view key, Value value) {
  // Otherwise a later read as another type could bring back a value from the file over the new
  // one.
  if (auto other = others_.find(key); other != others_.end()) others_.erase(other);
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
  if (it == values_.end()) return;
  values_.erase(it);
  if (auto other = others_.find(key); other != others_.end()) others_.erase(other);
  dirty_ = true;
}

void PrefsStore::DeleteAll() {
  // An empty main map means others_ is empty too.
  if (values_.empty()) return;
  values_.clear();
  others_.clear();
  dirty_ = true;
}

PrefsStore::FlushGroup::FlushGroup(PrefsStore& store) : store_(store.self_) { ++store.groups_; }

PrefsStore::FlushGroup::~FlushGroup() {
  // Null once the store is gone, because self_ was the only lasting owner.
  const std::shared_ptr<PrefsStore*> alive = store_.lock();
  if (!alive) return;
  PrefsStore& store = **alive;
  // With two nested groups the inner one takes the count from 2 to 1 and returns; the outer one
  // reaches 0 and flushes.
  if (--store.groups_ > 0 || !store.flushOwed_) return;
  store.flushOwed_ = false;
  store.Flush();
}

bool PrefsStore::Flush() {
  if (groups_ > 0) {
    flushOwed_ = true;
    return true;
  }
  nlohmann::json document = {
      {"int", nlohmann::json::object()}, {"float", nlohmann::json::object()}, {"string", nlohmann::json::object()}};
  // Only the main map is written; values still waiting in others_ stay out of the file.
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      document["int"][key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      document["float"][key] = FloatToJsonNumber(*f);
    } else {
      document["string"][key] = std::get<std::string>(value);
    }
  }
  if (!WriteJsonDataFile(file_, kFormatVersion, std::move(document))) {
    // dirty_ stays true, so the destructor tries again unless a later flush succeeds first.
    ++failedWrites_;
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace sf
