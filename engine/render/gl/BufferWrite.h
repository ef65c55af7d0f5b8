// Writing a frame's vertex data into a GL buffer without stalling a threaded GL driver. Mesa runs
// the driver on a thread of its own when asked (SdlWindow asks); its GL calls on the game's thread
// are then only recorded, except that an upload too big to record makes the game's thread wait for
// the driver and do the waiting work itself. Uploads here go in pieces small enough to record.
#pragma once

#include <cstddef>

#include "engine/render/gl/Gl.h"

namespace sf::gl {

/// The largest piece one call records; Mesa records up to about 8 KB of data per call.
inline constexpr std::size_t kRecordedUploadBytes = 4096;

/// Writes `bytes` of `data` to the start of the buffer bound to `target`.
void WriteBuffer(GLenum target, const void* data, std::size_t bytes);

}  // namespace sf::gl
