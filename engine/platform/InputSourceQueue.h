// QueuedInputSource: a plain queue of events, for the window. The window code converts its events
// (SDL's) into InputEvents and pushes them as they arrive; the next poll hands them all over.
// Main thread only (the window pumps its events on the main thread).
#pragma once

#include <vector>

#include "engine/platform/InputSource.h"

namespace sf {

class QueuedInputSource : public InputSource {
 public:
  /// Queues an event for the next frame.
  void Push(const InputEvent& event) { queued_.push_back(event); }
  /// Events waiting for the next poll.
  std::size_t pending() const { return queued_.size(); }
  /// Hands over every queued event, whatever the frame.
  void Poll(std::uint64_t frame, std::vector<InputEvent>& out) override;

 private:
  std::vector<InputEvent> queued_;
};

}  // namespace sf
