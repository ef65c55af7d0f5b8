/*
 * Splits an upload into consecutive pieces, in order.
 */
#include "engine/render/gl/BufferWrite.h"

#include <algorithm>

namespace sf::gl {

void WriteBuffer(GLenum target, const void* data, std::size_t bytes) {
  const auto* from = static_cast<const char*>(data);
  for (std::size_t at = 0; at < bytes; at += kRecordedUploadBytes) {
    // The last piece is the remainder: 10000 bytes go as 4096, 4096 and 1808.
    const std::size_t piece = std::min(kRecordedUploadBytes, bytes - at);
    glBufferSubData(target, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(piece), from + at);
  }
}

}  // namespace sf::gl
