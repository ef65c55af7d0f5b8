// Input as the game sees it: the primary pointer, the horizontal pointer axis, the back key and
// other keys, read once per frame from an input source (the window, or a script when headless).
#pragma once

namespace sf {

class Input {
 public:
  /// Reads this frame's input from the source.
  void BeginFrame();
};

}  // namespace sf
