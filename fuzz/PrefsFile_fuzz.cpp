// The preferences file as found on the device: any bytes load as a store (or are kept aside).
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sf::fuzz::QuietLog();
  const auto file = sf::fuzz::ScratchFolder() / "prefs.json";
  std::filesystem::remove_all(sf::fuzz::ScratchFolder());
  std::filesystem::create_directories(sf::fuzz::ScratchFolder());
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  sf::PrefsStore store(file);
  (void)store.GetInt("level");
  (void)store.GetFloat("volume");
  (void)store.GetString("_data");
  return 0;
}
