/*
 * Turns the asset path a caller wrote into a file on disk, in two steps that share no state. The
 * first works on the text alone and gives one canonical spelling or an error. The second adds an
 * extension to that spelling and asks the file system, comparing real locations because text
 * cannot reveal where a symlink leads.
 */
#include "engine/assets/AssetPath.h"

#include <algorithm>
#include <system_error>

namespace sf {

std::optional<std::string> NormaliseAssetPath(std::string_view path, std::string& error) {
  if (path.empty()) {
    error = "an asset path cannot be empty";
    return std::nullopt;
  }
  if (path.front() == '/') {
    error = "\"" + std::string(path) + "\" is absolute and leaves the asset root";
    return std::nullopt;
  }
  std::string out;
  std::size_t start = 0;
  // The bound includes path.size(), so a trailing slash only gives a last empty step: for "a/" the
  // second pass starts at 2, reads nothing and is skipped.
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view step = path.substr(start, slash - start);
    start = slash + 1;
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      error = "\"" + std::string(path) + "\" steps out with \"..\" and could leave the asset root";
      return std::nullopt;
    }
    if (!out.empty()) out += '/';
    out += step;
  }
  if (out.empty()) {
    error = "\"" + std::string(path) + "\" names no asset";
    return std::nullopt;
  }
  return out;
}

AssetFile LocateAssetFile(const std::filesystem::path& root, const std::string& normalised,
                          std::string_view extension) {
  namespace fs = std::filesystem;
  AssetFile result;
  std::error_code ec;
  const fs::path file = root / (normalised + std::string(extension));
  const auto unreadable = [&result](const std::error_code& error) {
    result.status = AssetFile::Status::Unreadable;
    result.error = error.message();
    return result;
  };
  // Follows symlinks: a dangling one is missing.
  const fs::file_status status = fs::status(file, ec);
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) return unreadable(ec);
  // A directory, like an absent file, returns with the initial status, Missing.
  if (!fs::is_regular_file(status)) return result;
  // Both sides are resolved, so a root that is itself a symlink still matches the files beneath
  // it.
  const fs::path real = fs::canonical(file, ec);
  if (ec) return unreadable(ec);
  const fs::path realRoot = fs::canonical(root, ec);
  if (ec) return unreadable(ec);
  // Compare whole path steps, so "/assets-old/x" is not taken as inside "/assets".
  if (std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end()).first != realRoot.end()) {
    result.status = AssetFile::Status::Outside;
    return result;
  }
  result.status = AssetFile::Status::Found;
  result.file = real;
  return result;
}

}  // namespace sf
