// The preferences store: int, float and string values by key, kept in one JSON file in the data
// folder (the runtime uses dataDir/"prefs.json"). The game's profile and settings live here.
//
// Each key holds one value of one type; setting a key with another type replaces the old value.
// Getting a key that is missing or holds another type gives the default.
//
// The file is loaded at construction and written only by Flush() (and by the destructor when
// there are unsaved changes), atomically: a crash leaves the old or the new file, never a torn
// one. A missing file is an empty store. A file that cannot be read or parsed is kept aside as
// "prefs.json.corrupt-N", reported with an error line, and the store starts empty. Values of the
// wrong type inside a readable file are skipped with a warning.
//
// File format (version 1), one object per value type, keys sorted:
//   {
//     "float": {"volume": 0.5},
//     "int": {"level": 3, "music": 1},
//     "string": {"_data": "{\"coins\":10}"},
//     "version": 1
//   }
// "int" values are whole numbers that fit 32 bits; "float" values are JSON numbers a float holds
// (one beyond its range is skipped, never read as infinity); "string" values are JSON strings. A
// key found in more than one section (the store never writes one: the file was edited or written
// by something else) is an error line; a copy of the file is kept as "prefs.json.corrupt-N", and the
// key gives the value of the type it is first read as (a profile text read with GetString is the
// string, never the int beside it); until then it holds its first value, in the order int, float,
// string.
//
// The writes of one operation (a purchase: coins and what was bought) reach the file together:
// while a FlushGroup is alive, Flush() only notes that a flush is owed, and the last group to end
// does that one flush. A kill at any moment leaves the file before the operation or after it.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sf {

class PrefsStore {
 public:
  /// Loads `file` (see above); it is also where Flush() writes.
  explicit PrefsStore(std::filesystem::path file);
  /// Flushes unsaved changes.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  /// The int under `key`, or `defaultValue` when missing or of another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// Stores an int under `key`.
  void SetInt(std::string_view key, int value);
  /// The float under `key`, or `defaultValue` when missing or of another type.
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  /// Stores a float under `key`. A value that is not finite cannot be kept in JSON: warning, ignored.
  void SetFloat(std::string_view key, float value);
  /// The string under `key`, or `defaultValue` when missing or of another type.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  /// Stores a string under `key`.
  void SetString(std::string_view key, std::string_view value);

  /// Whether `key` holds a value of any type.
  bool HasKey(std::string_view key) const;
  /// Removes `key` (nothing if missing).
  void DeleteKey(std::string_view key);
  /// Removes every key.
  void DeleteAll();

  /// Writes the whole store to the file atomically. False (with an error line) when the write
  /// failed; the old file then stays as it was and the changes stay unsaved. Inside a FlushGroup
  /// it only notes the flush as owed and answers true.
  bool Flush();

  /// Holds back the store's flushes while alive; the last group to end flushes once if any flush
  /// was asked for meanwhile. Groups nest. A group may outlive its store (it then does nothing).
  class FlushGroup {
   public:
    explicit FlushGroup(PrefsStore& store);
    ~FlushGroup();
    FlushGroup(const FlushGroup&) = delete;
    FlushGroup& operator=(const FlushGroup&) = delete;

   private:
    std::weak_ptr<PrefsStore*> store_;
  };
  /// Whether a FlushGroup is holding flushes back.
  bool grouping() const { return groups_ > 0; }

  /// Whether there are changes since the last successful Flush (or the load).
  bool HasUnsavedChanges() const { return dirty_; }
  /// How many flushes failed to write the file since the load.
  int failedWrites() const { return failedWrites_; }
  /// Number of keys.
  std::size_t size() const { return values_.size(); }
  /// Where the store is kept.
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  void Set(std::string_view key, Value value);
  static std::string SectionOf(const Value& value);
  // The value of `key` as a T, or null; settles a key loaded from two sections (hence mutable).
  template <typename T>
  const T* Find(std::string_view key) const;

  std::filesystem::path file_;
  mutable std::map<std::string, Value, std::less<>> values_;
  // The further values of keys found in more than one section of the file, until they are read.
  mutable std::map<std::string, std::vector<Value>, std::less<>> others_;
  mutable bool dirty_ = false;
  int failedWrites_ = 0;
  int groups_ = 0;
  bool flushOwed_ = false;
  // What groups hold on to; gone with the store.
  std::shared_ptr<PrefsStore*> self_ = std::make_shared<PrefsStore*>(this);
};

}  // namespace sf
