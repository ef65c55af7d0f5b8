// UiBatch: collects coloured, textured triangles of the interface and draws them in as few calls
// as the texture changes allow, in the order they were added (the interface has no depth: order
// is what puts one widget over another). It owns the pass's shader program, vertex array and
// buffer. Needs the GL context current; main thread only.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/Gl.h"

namespace sf::gl {

/// One corner of a triangle: a position (pixels or world units), texture coordinates, a colour.
struct UiVertex {
  float x = 0, y = 0, z = 0;
  float u = 0, v = 0;
  float r = 1, g = 1, b = 1, a = 1;
};

class UiBatch {
 public:
  UiBatch() = default;
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  /// Builds the program and buffers; false (with an error line) when GL refuses.
  bool Init();
  /// Starts compiling the batch's shaders for a later Init (GlProgram.h).
  static void StartShaders();
  /// Whether Init succeeded.
  bool ready() const { return program_ != 0; }

  /// Draws what is pending, then places what follows with `matrix` (positions to clip space).
  void SetMatrix(const Mat4& matrix);
  /// Adds a quad (corners in order round it) of `texture` with a colour.
  void Quad(GLuint texture, const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs, const Color& color);
  /// Adds one triangle.
  void Triangle(GLuint texture, const std::array<Vec3, 3>& corners, const std::array<Vec2, 3>& uvs, const Color& color);
  /// Draws every pending triangle.
  void Flush();
  /// Draw calls issued since the last ResetStats (for tests of batching).
  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

 private:
  void Use(GLuint texture);
  void Push(const Vec3& p, const Vec2& uv, const Color& c);

  GLuint program_ = 0;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  GLint matrixLocation_ = -1;
  GLint textureLocation_ = -1;
  GLuint texture_ = 0;
  Mat4 matrix_{1};
  std::vector<UiVertex> vertices_;
  std::size_t bufferCapacity_ = 0;
  int drawCalls_ = 0;
};

}  // namespace sf::gl
