// UiTextures: the textures the interface pass draws with — a white texel for plain colours, one
// glyph atlas per font, and the pictures of sprites that name a texture — made on first use and
// kept until the renderer goes. A font or picture that cannot be used is reported once and then
// stays unusable (text in that font is skipped; the sprite draws as its plain colour). Needs the
// GL context current; main thread only. Destroy it while the context is still current.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/Gl.h"

namespace sf {
class AssetStore;
}

namespace sf::gl {

/// A baked font with its texture.
struct UiFont {
  std::unique_ptr<FontAtlas> atlas;
  GLuint texture = 0;
};

class UiTextures {
 public:
  /// The font texts use when they name none.
  static constexpr const char* kDefaultFont = "Fonts/DejaVuSans-Bold";

  explicit UiTextures(AssetStore& assets) : assets_(assets) {}
  ~UiTextures();
  UiTextures(const UiTextures&) = delete;
  UiTextures& operator=(const UiTextures&) = delete;

  /// A 1×1 white texture (plain colours).
  GLuint White();
  /// The font at asset path `path` (empty: the default font), or nullptr when it cannot be used.
  const UiFont* Font(const std::string& path);
  /// The picture of texture asset `path` (a ".png"), or 0 when it cannot be used.
  GLuint Picture(const std::string& path);

 private:
  AssetStore& assets_;
  GLuint white_ = 0;
  std::map<std::string, std::unique_ptr<UiFont>> fonts_;  // nullptr: failed before
  std::map<std::string, GLuint> pictures_;                // 0: failed before
};

}  // namespace sf::gl
