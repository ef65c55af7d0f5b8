// The screen: its size in pixels, pixel density, the rendering resolution, the sleep timeout and the
// multi-touch switch. Reached through runtime().screen(). Main thread only.
//
// Headless, the screen is a 1080×1920 portrait phone at 160 dpi. The settings "screen.width",
// "screen.height" and "screen.dpi" (RuntimeOptions::settings) override that; the window code calls
// SetSize and SetDpi with what the display reports.
#pragma once

#include <cmath>
#include <map>
#include <string>

namespace sf {

class Input;

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  /// The density assumed when the display reports none (or nonsense).
  static constexpr float kFallbackDpi = 160;

  /// A headless default screen, attached to no input.
  Screen() = default;
  /// A screen sized from `settings` (see the header), attached to `input` (which then reads the
  /// screen's width and multi-touch switch).
  explicit Screen(const std::map<std::string, std::string>& settings, Input* input = nullptr);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  /// Lets `input` read this screen (nullptr detaches).
  void AttachInput(Input* input);
  /// The input reading this screen, if any.
  Input* input() const { return input_; }

  // --- size ---
  /// Width in pixels.
  int width() const { return width_; }
  /// Height in pixels.
  int height() const { return height_; }
  /// The window or display changed size. Sizes below 1 are refused with a warning.
  void SetSize(int width, int height);

  /// Dots per inch; never 0: an unknown density reads as kFallbackDpi.
  float dpi() const { return dpi_ > 0 && std::isfinite(dpi_) ? dpi_ : kFallbackDpi; }
  /// Sets the density the display reports; 0, negative, infinite or not-a-number mean "unknown".
  void SetDpi(float dpi) { dpi_ = dpi; }

  // --- rendering resolution ---
  /// What the renderer draws at (then scales to the screen): the screen size unless set.
  int renderWidth() const { return renderWidth_ > 0 ? renderWidth_ : width_; }
  int renderHeight() const { return renderHeight_ > 0 ? renderHeight_ : height_; }
  /// Sets the rendering resolution. Sizes below 1 are refused with a warning.
  void SetResolution(int width, int height);
  /// Back to drawing at the screen size (and following it when it changes).
  void ResetResolution() { renderWidth_ = renderHeight_ = 0; }

  // --- device switches ---
  /// Whether the screen stays lit while the game runs (off: the device's own dimming applies).
  bool keepAwake() const { return keepAwake_; }
  void SetKeepAwake(bool keep) { keepAwake_ = keep; }
  /// Whether fingers other than the first are seen by Input (on by default).
  bool multiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

 private:
  Input* input_ = nullptr;
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  float dpi_ = kFallbackDpi;
  int renderWidth_ = 0;  // 0: follow the screen size
  int renderHeight_ = 0;
  bool keepAwake_ = false;
  bool multiTouch_ = true;
};

}  // namespace sf
