// The animator controller's JSON: any text gives a controller or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/animation/AnimatorControllerLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sf::fuzz::QuietLog();
  (void)sf::ParseAnimatorControllerText(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz");
  return 0;
}
