// The shipped assets, and a temporary copy of them in which a test can choose which stage level 1
// plays, or change a designer-set value, without touching the real ones.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

/// The checkout's assets/ folder.
std::filesystem::path SourceAssets();

/// A copy of the shipped assets in a temporary folder, removed with the object.
class AssetCopy {
 public:
  AssetCopy();
  AssetCopy(const AssetCopy&) = delete;
  AssetCopy& operator=(const AssetCopy&) = delete;

  /// The copy's root (the asset root to run on).
  const std::filesystem::path& path() const { return folder_.path(); }
  operator const std::filesystem::path&() const { return folder_.path(); }
  /// Level 1 plays the shipped stage `stage` ("TestStage": a panel, a gate, captives, a wall, four
  /// enemies and the base on a short road).
  void PlayFirst(const std::string& stage) const;
  /// In the copy's `file` (a path under the root), replaces the first `from` with `to`; a file
  /// without `from` fails the test.
  void Replace(const std::string& file, const std::string& from, const std::string& to) const;

 private:
  TempFolder folder_{"assets"};
};

}  // namespace squadfire::test
