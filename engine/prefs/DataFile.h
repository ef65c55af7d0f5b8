// Files in the data folder (preferences, notifications): how they are replaced and how a broken one
// is kept aside. Every file the engine keeps across runs goes through these, so a crash at any
// moment leaves either the old or the new content on disk, and a file that cannot be read is never
// silently overwritten: it is renamed to "<name>.corrupt-N" (N = 1, 2, ... never reusing an
// existing one) and reported, and the caller starts empty. Only regular files are read: a folder,
// a named pipe or a device in a data file's place is kept aside the same way (opened without
// blocking, so a pipe cannot hold the boot up).
//
// Any thread may call these. One data folder belongs to one game at a time (DataFolderLock); each
// process still writes through its own temporary name, so a stray second writer cannot make the
// first one's write fail.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sf {

/// Replaces `file` with `content`: writes TemporaryFileOf(file) in the same folder, syncs it, renames it
/// over `file` and syncs the folder. Creates the folder if missing. On failure: an error line,
/// false, and `file` is left as it was.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

/// "<file>.tmp.<process id>": where WriteFileAtomically writes before its rename.
std::filesystem::path TemporaryFileOf(const std::filesystem::path& file);

/// Called with the file after every successful WriteFileAtomically, once the new file is in place:
/// a platform whose files live in memory until it stores them (the web build's browser storage)
/// stores them then. Replaces any earlier listener; an empty one removes it. Called on the writing
/// thread.
void SetDurableWriteListener(std::function<void(const std::filesystem::path&)> listener);

/// Renames a broken `file` to the first free "<file>.corrupt-N". Returns the new path, or an empty
/// path (with an error line) when the rename failed.
std::filesystem::path KeepFileAside(const std::filesystem::path& file);

/// Writes a copy of `text`, the content of `file`, to the first free "<file>.corrupt-N", leaving
/// `file` in place (for a file that is read on although part of it cannot be used). Returns the
/// copy's path, or an empty path (with an error line) when it could not be written.
std::filesystem::path CopyFileAside(const std::filesystem::path& file, std::string_view text);

/// What reading a data file found.
struct DataFileRead {
  enum Outcome { Missing, Read, Unreadable } outcome;
  /// The bytes of the file (Read).
  std::string text;
  /// Why it could not be read ("is not a regular file (a named pipe)"), for Unreadable.
  std::string problem;
};
/// Reads `file` whole if it is a regular file, without blocking on anything else in its place.
DataFileRead ReadDataFile(const std::filesystem::path& file);

/// Loads a JSON data file written by WriteJsonDataFile with format version `version`. A missing
/// file gives null. A file that cannot be read (or is not a regular file), is not JSON, is not an object or has another
/// version is kept aside, reported as an error naming `what`, and gives null.
/// `text`, when given, receives the file's bytes when it was read.
nlohmann::json ReadJsonDataFile(const std::filesystem::path& file, int version, std::string_view what,
                                std::string* text = nullptr);

/// Writes `document` (an object; its "version" member is set to `version`) atomically, indented
/// for people to read. Invalid UTF-8 in strings is replaced rather than refused.
bool WriteJsonDataFile(const std::filesystem::path& file, int version, nlohmann::json document);

}  // namespace sf
