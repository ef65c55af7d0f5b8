// Stage files as the level designer's checker reads them, over a copy of the shipped assets: any
// text, with any field overrides on the road and its items, is refused with a message or spawned
// and checked, within the fuzzer's time and memory limits (a field that asked for a billion
// objects would be a timeout or an out-of-memory finding).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/StageCheck.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameComponents.h"

namespace {

sf::Runtime& FuzzRuntime() {
  static std::unique_ptr<sf::Runtime> runtime = [] {
    squadfire::RegisterGameComponents();
    sf::RuntimeOptions options;
    options.assetRoot = sf::fuzz::ScratchFolder() / "assets";
    options.dataDir = sf::fuzz::ScratchFolder() / "data";
    options.traceKeptLines = 0;
    // The stage's parts (the finish, the base, gates, groups, materials) are the shipped ones.
    std::filesystem::copy(std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets", options.assetRoot,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return std::make_unique<sf::Runtime>(options);
  }();
  return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sf::fuzz::QuietLog();
  sf::Runtime& runtime = FuzzRuntime();
  {
    std::ofstream out(sf::fuzz::ScratchFolder() / "assets/Prefabs/Stages/Fuzz.prefab",
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  runtime.assets().ClearCache();
  (void)squadfire::CheckStage(runtime, "Fuzz");
  return 0;
}
