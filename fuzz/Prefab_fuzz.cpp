// The prefab parser over the game's own component types: any text loads as a prefab or nothing.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameComponents.h"

namespace {

sf::Runtime& FuzzRuntime() {
  static std::unique_ptr<sf::Runtime> runtime = [] {
    // Component types go in before the runtime exists and before a prefab is parsed, so their
    // names can resolve.
    squadfire::RegisterGameComponents();
    sf::RuntimeOptions options;
    options.assetRoot = sf::fuzz::ScratchFolder() / "assets";
    options.dataDir = sf::fuzz::ScratchFolder() / "data";
    options.traceKeptLines = 0;
    // An ofstream creates a file but not its folders, so this must precede both prefab writes.
    std::filesystem::create_directories(options.assetRoot / "Prefabs");
    // A small prefab the input may nest.
    std::ofstream(options.assetRoot / "Prefabs/Part.prefab") << R"({"name": "Part", "children": [{"name": "A"}]})";
    return std::make_unique<sf::Runtime>(options);
  }();
  return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sf::fuzz::QuietLog();
  sf::Runtime& runtime = FuzzRuntime();
  {
    // The inner block closes the stream, flushing the bytes before Load reads them. Truncation
    // stops a 10-byte input from keeping the tail of a 500-byte one before it.
    std::ofstream out(sf::fuzz::ScratchFolder() / "assets/Prefabs/Fuzz.prefab", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // The path is the same on every run, so a cached result could otherwise stand in for the new
  // bytes.
  runtime.assets().ClearCache();
  (void)runtime.assets().Load<sf::Prefab>("Prefabs/Fuzz");
  return 0;
}
