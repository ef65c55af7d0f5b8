/*
 * Gathers interface triangles in a CPU-side list and turns them into GL draw calls. Quad and
 * Triangle append vertices, and a change of texture or matrix first sends out what is waiting,
 * because one draw call can use only one of each. The last group stays pending until Flush is
 * called, so the owner has to finish with it. Blending and depth testing are not set here and are
 * left to the caller.
 */
#include "engine/render/gl/UiBatch.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/gl/BufferWrite.h"
#include "engine/render/gl/GlProgram.h"

namespace sf::gl {
namespace {

// The locations 0, 1 and 2 are repeated as plain numbers in Init, and the two have to agree.
const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 matrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = matrix * vec4(position, 1.0);
}
)";

const char* kFragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D picture;
out vec4 fragment;
void main() {
  fragment = texture(picture, vUv) * vColor;
}
)";

}  // namespace

UiBatch::~UiBatch() {
  // Only what Init made: a batch that never met a context makes no GL calls here.
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (program_) glDeleteProgram(program_);
}

void UiBatch::StartShaders() { StartProgram(kVertexSource, kFragmentSource); }

bool UiBatch::Init() {
  if (program_) return true;
  program_ = BuildProgram("ui", kVertexSource, kFragmentSource);
  if (!program_) return false;
  matrixLocation_ = UniformLocation(program_, "matrix");
  textureLocation_ = UniformLocation(program_, "picture");
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  // The vertex array records the attribute layout together with the buffer bound at that moment,
  // so both are bound before the pointers are set.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);
  if (glGetError() != GL_NO_ERROR) {
    Log::Error("ui renderer: the vertex buffer could not be made");
    return false;
  }
  return true;
}

void UiBatch::SetMatrix(const Mat4& matrix) {
  // Pending vertices were placed for the old matrix and must be drawn before it is replaced.
  Flush();
  matrix_ = matrix;
}

void UiBatch::Use(GLuint texture) {
  if (texture != texture_) Flush();
  texture_ = texture;
}

void UiBatch::Push(const Vec3& p, const Vec2& uv, const Color& c) {
  vertices_.push_back({p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

void UiBatch::Quad(GLuint texture, const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs,
                   const Color& color) {
  // Invisible shapes are dropped before Use, so they cannot split a batch by switching textures.
  if (color.a <= 0) return;
  Use(texture);
  // Two triangles share the diagonal from corner 0 to corner 2, which is why the corners must go
  // round the outline: given crosswise, the quad would fold over itself.
  for (int i : {0, 1, 2, 0, 2, 3}) Push(corners[static_cast<std::size_t>(i)], uvs[static_cast<std::size_t>(i)], color);
}

void UiBatch::Triangle(GLuint texture, const std::array<Vec3, 3>& corners, const std::array<Vec2, 3>& uvs,
                       const Color& color) {
  if (color.a <= 0) return;
  Use(texture);
  for (std::size_t i = 0; i < 3; ++i) Push(corners[i], uvs[i], color);
}

void UiBatch::Flush() {
  // Without a program the vertices are still thrown away, or the list would grow with every frame.
  if (vertices_.empty() || !program_) {
    vertices_.clear();
    return;
  }
  glUseProgram(program_);
  glUniformMatrix4fv(matrixLocation_, 1, GL_FALSE, glm::value_ptr(matrix_));
  glUniform1i(textureLocation_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const std::size_t bytes = vertices_.size() * sizeof(UiVertex);
  // Grow the buffer only when a frame needs more; most frames reuse it with a sub-update.
  if (bytes > bufferCapacity_) {
    // Doubling leaves room for growth: one quad is 6 vertices of 36 bytes, 216 in all, and
    // reserves 432, so a later batch of two quads fits without a new allocation. The capacity
    // never shrinks.
    bufferCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  WriteBuffer(GL_ARRAY_BUFFER, vertices_.data(), bytes);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  ++drawCalls_;
  vertices_.clear();
}

}  // namespace sf::gl
