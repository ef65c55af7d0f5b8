// Helpers of the picture tests: an off-screen renderer that never needs a display, materials made
// in code, and ways to look at a picture (its colours, a pixel's channels, whether a region holds
// a colour).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/Material.h"
#include "engine/core/Runtime.h"
#include "engine/render/gl/Image.h"
#include "engine/render/gl/OffscreenRenderer.h"

namespace sf::test {

/// Keeps the GL driver's libraries loaded until the process ends (see DriverLeaks.cpp).
void PinGlDriver();
/// Opens and closes a small hidden context first, so code that makes and drops its own context
/// (the window loop, the screenshot runner) finds the driver pinned.
void LoadAndPinGlDriver();

/// An off-screen renderer of `runtime` at `width` × `height`, through SDL's offscreen driver
/// whatever the machine's display, so the tests run the same with or without one.
inline std::unique_ptr<gl::OffscreenRenderer> MakeOffscreen(Runtime& runtime, int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto renderer = std::make_unique<gl::OffscreenRenderer>(runtime, width, height);
  PinGlDriver();
  return renderer;
}

/// Skips the test, saying why, when no GL context could be made at all.
#define SF_REQUIRE_GL(renderer)                                                                               \
  do {                                                                                                        \
    if (!(renderer)->ready()) GTEST_SKIP() << "no off-screen GL context on this machine (SDL offscreen/EGL)"; \
  } while (false)

/// A material of `shader` tinted `color`, made in code.
inline std::shared_ptr<const Material> ShaderMaterial(const char* shader, Color color) {
  auto m = std::make_shared<Material>();
  m->shader = shader;
  m->color = color;
  return m;
}

/// One pixel's channels.
struct Rgba {
  int r, g, b, a;
};
inline Rgba At(const gl::Image& image, int x, int yFromTop) {
  const std::uint32_t p = image.Pixel(x, yFromTop);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
          static_cast<int>(p & 0xff)};
}

/// Distinct colours among the pixels of a grid of every `step` pixels (channels quantised to 16
/// levels, so smooth gradients count once per band and noise does not count at all).
inline int DistinctColours(const gl::Image& image, int step = 4) {
  std::set<int> seen;
  for (int y = 0; y < image.height; y += step) {
    for (int x = 0; x < image.width; x += step) {
      const Rgba c = At(image, x, y);
      seen.insert(((c.r >> 4) << 8) | ((c.g >> 4) << 4) | (c.b >> 4));
    }
  }
  return static_cast<int>(seen.size());
}

/// Pixels of the rectangle [x0, x1) × [y0, y1) (y from the top) that satisfy `match`.
inline int CountWhere(const gl::Image& image, int x0, int y0, int x1, int y1, const std::function<bool(Rgba)>& match) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) n += match(At(image, x, y)) ? 1 : 0;
  }
  return n;
}

}  // namespace sf::test
