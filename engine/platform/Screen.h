// The screen: size, pixel density, rendering resolution, sleep timeout, multi-touch switch.
#pragma once

namespace sf {

class Screen {
 public:
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 1080;
  int height_ = 1920;
};

}  // namespace sf
