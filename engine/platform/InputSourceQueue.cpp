/*
 * Hands over all queued events in push order, then empties the queue.
 */
#include "engine/platform/InputSourceQueue.h"

namespace sf {

void QueuedInputSource::Poll(std::uint64_t /*frame*/, std::vector<InputEvent>& out) {
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

}  // namespace sf
