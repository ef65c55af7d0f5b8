// Files in the data folder (preferences, notifications): how they are replaced and how a broken one
// is kept aside. Every file the engine keeps across runs goes through these, so a crash at any
// moment leaves either the old or the new content on disk, and a file that cannot be read is never
// silently overwritten: it is renamed to "<name>.corrupt-N" (N = 1, 2, ... never reusing an
// existing one) and reported, and the caller starts empty.
//
// Any thread may call these, but one data folder belongs to one process: two processes replacing
// the same file at once may clash on its temporary file.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sf {

/// Replaces `file` with `content`: writes "<file>.tmp" in the same folder, syncs it, renames it
/// over `file` and syncs the folder. Creates the folder if missing. On failure: an error line,
/// false, and `file` is left as it was.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

/// Called with the file after every successful WriteFileAtomically, once the new file is in place:
/// a platform whose files live in memory until it stores them (the web build's browser storage)
/// stores them then. Replaces any earlier listener; an empty one removes it. Called on the writing
/// thread.
void SetDurableWriteListener(std::function<void(const std::filesystem::path&)> listener);

/// Renames a broken `file` to the first free "<file>.corrupt-N". Returns the new path, or an empty
/// path (with an error line) when the rename failed.
std::filesystem::path KeepFileAside(const std::filesystem::path& file);

/// Loads a JSON data file written by WriteJsonDataFile with format version `version`. A missing
/// file gives null. A file that cannot be read, is not JSON, is not an object or has another
/// version is kept aside, reported as an error naming `what`, and gives null.
nlohmann::json ReadJsonDataFile(const std::filesystem::path& file, int version, std::string_view what);

/// Writes `document` (an object; its "version" member is set to `version`) atomically, indented
/// for people to read. Invalid UTF-8 in strings is replaced rather than refused.
bool WriteJsonDataFile(const std::filesystem::path& file, int version, nlohmann::json document);

}  // namespace sf
