// Pictures are decoded with stb_image, which is compiled into libstb (declarations only here).
#include "engine/render/gl/UiTextures.h"

#include <stb_image.h>

#include <cstddef>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Font.h"
#include "engine/core/Log.h"

namespace sf::gl {
namespace {

// Returns a new texture the caller must delete. GL copies the pixels during the call, so they may
// be freed right after. Any format but GL_RED is read as four bytes per pixel.
GLuint Upload(GLenum format, int width, int height, const unsigned char* pixels, bool mipmaps) {
  // A one-channel picture (a font's coverage) becomes alpha over white, so glyphs take the vertex
  // colour like any picture. It is expanded here rather than swizzled by GL: WebGL2 has no
  // texture swizzle, and the same upload then serves both.
  std::vector<unsigned char> expanded;
  if (format == GL_RED) {
    expanded.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height); i < n; ++i) {
      // Only the fourth byte is written, the rest being 255 already: coverage 128 at i = 2 goes to
      // byte 11 and the pixel reads 255, 255, 255, 128.
      expanded[i * 4 + 3] = pixels[i];
    }
    pixels = expanded.data();
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // GL's default minifying filter expects mipmaps; a texture without them would be incomplete and
  // not sample properly, so the plain filter is set explicitly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace

// Needs the GL context current. Failed loads stay in the maps as a null font or texture 0, hence
// the checks.
UiTextures::~UiTextures() {
  if (white_) glDeleteTextures(1, &white_);
  for (auto& [path, font] : fonts_) {
    if (font && font->texture) glDeleteTextures(1, &font->texture);
  }
  for (auto& [path, texture] : pictures_) {
    if (texture) glDeleteTextures(1, &texture);
  }
}

GLuint UiTextures::White() {
  if (!white_) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_ = Upload(GL_RGBA, 1, 1, pixel, false);
  }
  return white_;
}

// The cache owns the result, so callers must not delete it. Null means the font failed to load or
// bake; that is cached as well, so the error is logged once per path and not on each request.
const UiFont* UiTextures::Font(const std::string& requested) {
  const std::string path = requested.empty() ? kDefaultFont : requested;
  auto it = fonts_.find(path);
  if (it != fonts_.end()) return it->second.get();
  std::unique_ptr<UiFont> made;
  auto bytes = assets_.Load<sf::Font>(path);
  if (!bytes) {
    Log::Error("ui renderer: font " + path + " is missing or unreadable; its texts are not drawn");
  } else if (auto atlas = FontAtlas::Bake(bytes)) {
    made = std::make_unique<UiFont>();
    // Upload reads the atlas's size and pixels, so it must come before the atlas is moved into the
    // font.
    made->texture = Upload(GL_RED, atlas->width(), atlas->height(), atlas->pixels().data(), true);
    made->atlas = std::move(atlas);
  } else {
    Log::Error("ui renderer: font " + path + " cannot be baked; its texts are not drawn");
  }
  return (fonts_[path] = std::move(made)).get();
}

// Returns 0 when the picture is missing or cannot be decoded, so callers have to handle that
// value.
GLuint UiTextures::Picture(const std::string& path) {
  auto it = pictures_.find(path);
  if (it != pictures_.end()) return it->second;
  GLuint texture = 0;
  auto file = assets_.FileFor(path, ".png");
  if (!file) {
    Log::Warning("ui renderer: texture " + path + " is missing; its sprites draw as plain colour");
  } else {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds, which is the layout Upload
    // expects; `channels` only reports the file's own count.
    unsigned char* pixels = stbi_load(file->string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
      Log::Warning("ui renderer: texture " + path + " cannot be decoded; its sprites draw as plain colour");
    } else {
      texture = Upload(GL_RGBA, width, height, pixels, true);
      stbi_image_free(pixels);
    }
  }
  // Storing 0 as well keeps a bad path from being searched for, decoded and warned about again.
  pictures_[path] = texture;
  return texture;
}

}  // namespace sf::gl
