// Asset paths: how "Prefabs/UI/MainMenu" becomes a file under the asset root, and why some paths
// are refused. A path is relative and made of names separated by '/'; an absolute path or a ".."
// step is refused, and so is a file whose real location (symlinks followed) is outside the root.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sf {

/// The canonical spelling of an asset path ("a//b/./c" is "a/b/c"), or nullopt with `error` for
/// an empty path, an absolute one, or one with a ".." step.
std::optional<std::string> NormaliseAssetPath(std::string_view path, std::string& error);

/// Where a located asset file is, or why there is none.
struct AssetFile {
  /// Missing: no such file. Unreadable: the system could not tell (a link loop, an I/O or memory
  /// error): never taken for a missing file, whose message would send the reader to the wrong fault.
  enum class Status { Found, Missing, Outside, Unreadable };
  Status status = Status::Missing;
  std::filesystem::path file;  // canonical, when Found
  std::string error;           // the system's words, when Unreadable
};

/// Finds `normalised` + `extension` under `root`. Outside when the file exists but its real
/// location is not inside the root's real location.
AssetFile LocateAssetFile(const std::filesystem::path& root, const std::string& normalised, std::string_view extension);

}  // namespace sf
