/*
 * Alternates asking `done` with running a frame, up to the cap.
 */
#include "tests/support/RunUntil.h"

namespace sf::test {

bool RunUntil(Runtime& runtime, const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    runtime.RunFrame();
  }
  // Catches a condition met by the very last frame.
  return done();
}

}  // namespace sf::test
