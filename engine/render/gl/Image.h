// Image: an RGBA picture in memory, top row first, as screenshots and picture tests use it; read
// back from a GL framebuffer and written as PNG. ReadFramebuffer needs the GL context current on
// the main thread; the rest is plain data, any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sf::gl {

/// An 8-bit RGBA picture, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width × height × 4 bytes

  /// Whether it holds a picture.
  bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
  /// The pixel at (x, y), y counted from the TOP (0, 0, 0, 0 outside).
  std::uint32_t Pixel(int x, int y) const;
};

/// Reads the bound framebuffer's `width` × `height` pixels, flipped so the top row comes first.
Image ReadFramebuffer(int width, int height);

/// Writes `image` as a PNG file; false, with an error line saying why, when it cannot.
bool WritePng(const Image& image, const std::filesystem::path& file);

}  // namespace sf::gl
