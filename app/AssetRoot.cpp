/*
 * Builds candidate asset folders in order and stops at the first that holds the boot scene,
 * recording each one tried so that a failed search can be explained.
 */
#include "app/AssetRoot.h"

#include <system_error>

#include "app/GameBoot.h"

namespace squadfire {

namespace {

std::filesystem::path ExecutableFolder(const char* argv0) {
  std::error_code ec;
  // argv[0] may be a bare name found on PATH; the system knows the real file.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = std::filesystem::weakly_canonical(argv0 ? argv0 : "", ec);
  return exe.parent_path();
}

}  // namespace

bool HoldsBootScene(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / (std::string(kBootScene) + ".scene"), ec);
}

AssetRootSearch FindAssetRoot(const std::string& given, const char* argv0) {
  AssetRootSearch search;
  auto consider = [&search](const std::filesystem::path& folder) {
    search.tried.push_back(folder);
    if (HoldsBootScene(folder)) search.root = folder;
    return search.root.has_value();
  };
  // A given folder is the sole candidate: if it lacks the boot scene, root stays unset and no
  // other place is searched.
  if (!given.empty()) {
    consider(given);
    return search;
  }
  for (auto dir = ExecutableFolder(argv0); !dir.empty(); dir = dir.parent_path()) {
    if (consider(dir / "assets") || consider(dir / "share" / "squadfire" / "assets")) return search;
    // The parent of a root path is that path itself, so without this break the loop would not end.
    if (dir == dir.root_path()) break;
  }
#ifdef SQUADFIRE_SOURCE_ASSETS
  consider(SQUADFIRE_SOURCE_ASSETS);
#endif
  return search;
}

}  // namespace squadfire
