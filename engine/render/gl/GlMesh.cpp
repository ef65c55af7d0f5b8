// Vertex layout: attribute 0 position, 1 normal (per vertex); 2..5 the model matrix's columns and
// 6 the colour (per instance), matching InstanceData.
#include "engine/render/gl/GlMesh.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/gl/BufferWrite.h"

namespace sf::gl {
namespace {

// With a buffer bound to GL_ARRAY_BUFFER, GL reads the attribute pointer argument as a byte offset
// into it, hence the cast.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

}  // namespace

GlMesh::GlMesh(const MeshData& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())), closed_(mesh.closed) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glGenBuffers(1, &instanceBuffer_);
  // Zeroing vao_ is what makes valid() false and DrawInstances return early.
  if (vao_ == 0 || vertexBuffer_ == 0 || indexBuffer_ == 0 || instanceBuffer_ == 0) {
    Log::Error("GL: could not make the buffers of a mesh");
    vao_ = 0;
    return;
  }
  // Bound first because the vertex array records the attribute setup and the index buffer binding
  // that follow; drawing later needs only this one object.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));

  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
               mesh.indices.data(), GL_STATIC_DRAW);

  // Each glVertexAttribPointer call captures the buffer bound at that moment, so this must precede
  // the instance attributes.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A matrix takes four attribute slots, one per column: byte offsets 0, 16, 32 and 48, with the
  // colour at 64 and a stride of 80. Divisor 1 advances them once per instance instead of per
  // vertex.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(2 + column);
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(offsetof(InstanceData, model) + column * sizeof(Vec4)));
    glVertexAttribDivisor(2 + column, 1);
  }
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), Offset(offsetof(InstanceData, color)));
  glVertexAttribDivisor(6, 1);
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
  if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
  if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

void GlMesh::DrawInstances(const std::vector<InstanceData>& instances) {
  if (vao_ == 0 || instances.empty() || indexCount_ == 0) return;
  const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Capacity starts at 0, so the first draw allocates. For example, 100 instances need 8000 bytes
  // and get 12000, enough for 150; the 151st raises it to 18120. The buffer keeps its name, so the
  // attribute setup stays valid.
  if (bytes > instanceCapacity_) {
    // Grow with room to spare so a squad that keeps growing does not reallocate every frame.
    instanceCapacity_ = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  }
  WriteBuffer(GL_ARRAY_BUFFER, instances.data(), static_cast<std::size_t>(bytes));
  glBindVertexArray(vao_);
  // The null pointer means offset 0 in the vertex array's index buffer, and the index type must
  // match the 16-bit indices uploaded by the constructor.
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
}

}  // namespace sf::gl
