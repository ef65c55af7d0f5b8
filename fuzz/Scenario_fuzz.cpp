// The scenario parser: any text parses into steps or gives an error naming a line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Scenario.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sf::fuzz::QuietLog();
  std::string error;
  (void)squadfire::Scenario::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
