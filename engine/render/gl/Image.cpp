// stb's PNG encoder comes from the system's libstb, which already holds the implementation; this
// file includes the header only.
#include "engine/render/gl/Image.h"

#include <stb_image_write.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/DataFile.h"
#include "engine/render/gl/Gl.h"

namespace sf::gl {

std::uint32_t Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  if (at + 3 >= rgba.size()) return 0;
  return (std::uint32_t{rgba[at]} << 24) | (std::uint32_t{rgba[at + 1]} << 16) | (std::uint32_t{rgba[at + 2]} << 8) |
         std::uint32_t{rgba[at + 3]};
}

Image ReadFramebuffer(int width, int height) {
  Image image;
  if (width < 1 || height < 1) return image;
  image.width = width;
  image.height = height;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL counts rows from the bottom; pictures and PNG files from the top.
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
  }
  return image;
}

bool WritePng(const Image& image, const std::filesystem::path& file) {
  if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    Log::Error("screenshot: there is no picture to write to " + file.string());
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Encoded in memory, then written like the data files (temporary file, sync, rename): stb's own
  // file writer does not check its writes, so a full disk would leave a cut PNG reported as written.
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  const int ok = stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4);
  if (ok == 0 || png.empty()) {
    Log::Error("screenshot: could not encode the picture for " + file.string());
    return false;
  }
  if (!WriteFileAtomically(file, png)) {
    Log::Error("screenshot: could not write " + file.string());
    return false;
  }
  return true;
}

}  // namespace sf::gl
