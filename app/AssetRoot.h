// Where the game's assets are, for the desktop executable: the folder --assets names, else the
// first of these that holds the boot scene:
//   1. "assets" beside the executable or beside any folder above it (a build folder inside the
//      source tree finds the tree's assets), or "share/squadfire/assets" there (an installed
//      layout: PREFIX/bin/squadfire and PREFIX/share/squadfire/assets);
//   2. the assets of the source tree the executable was built from (a build folder elsewhere).
// A folder is taken only when it holds the boot scene, so a folder that merely has the name (a
// build folder called "assets") is passed over.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace squadfire {

/// What FindAssetRoot found: the folder, or the places it looked at.
struct AssetRootSearch {
  std::optional<std::filesystem::path> root;
  std::vector<std::filesystem::path> tried;
};

/// The asset folder for `given` (the --assets option, empty when not given) and the executable
/// `argv0` (its real path is taken from the system where it can).
AssetRootSearch FindAssetRoot(const std::string& given, const char* argv0);

/// Whether `folder` holds the boot scene.
bool HoldsBootScene(const std::filesystem::path& folder);

}  // namespace squadfire
