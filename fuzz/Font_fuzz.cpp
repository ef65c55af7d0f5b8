// The font loader: any bytes bake an atlas or give nothing, with FreeType reading them.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/assets/Font.h"
#include "engine/render/gl/FontAtlas.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sf::fuzz::QuietLog();
  auto font = std::make_shared<sf::Font>();
  font->path = "Fonts/Fuzz";
  font->bytes.assign(data, data + size);
  if (auto atlas = sf::gl::FontAtlas::Bake(font)) {
    (void)atlas->Kerning(U'A', U'V');
    (void)atlas->Find(U'?');
  }
  return 0;
}
