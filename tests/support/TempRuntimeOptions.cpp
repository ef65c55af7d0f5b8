/*
 * Points a runtime at two subfolders of the caller's folder, which must outlive that runtime
 * because its destructor deletes them both.
 */
#include "tests/support/TempRuntimeOptions.h"

#include <filesystem>

namespace sf::test {

RuntimeOptions TempRuntimeOptions(const TempFolder& folder, std::uint64_t seed) {
  RuntimeOptions options;
  options.dataDir = folder / "data";
  options.assetRoot = folder / "assets";
  options.seed = seed;
  std::filesystem::create_directories(options.dataDir);
  std::filesystem::create_directories(options.assetRoot);
  return options;
}

}  // namespace sf::test
