// InputSource: where Input reads each frame's events from. Input::BeginFrame polls its source once
// per frame, on the main thread; a source never calls into Input by itself.
// Sources here: QueuedInputSource (the window pushes converted events into it) and
// ScriptedInputSource (headless runs and tests queue actions for chosen frames).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/InputSourceEvent.h"

namespace sf {

class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Appends, in the order they happened, the events to apply in input frame `frame` (1 for the
  /// first BeginFrame, counting up by one per frame). Main thread only.
  virtual void Poll(std::uint64_t frame, std::vector<InputEvent>& out) = 0;
  /// Called when Input starts reading this source; `lastFrame` is the input frame already read
  /// (0 before the first), so the next poll is for lastFrame + 1.
  virtual void Attached(std::uint64_t /*lastFrame*/) {}
};

}  // namespace sf
