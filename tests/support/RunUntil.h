// Driving a runtime frame by frame until something holds.
#pragma once

#include <functional>

#include "engine/core/Runtime.h"

namespace sf::test {

/// Runs `runtime` one frame at a time until `done` holds, at most `maxFrames` frames; whether it
/// came to hold. `done` is asked before the first frame, so nothing runs if it already holds.
bool RunUntil(Runtime& runtime, const std::function<bool()>& done, int maxFrames);

}  // namespace sf::test
