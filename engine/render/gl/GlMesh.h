// GlMesh: one primitive's triangles on the GPU with a per-instance buffer beside them, set up so
// that one glDrawElementsInstanced draws every instance of a group. Needs the GL context current
// on the main thread for every call, including the destructor.
#pragma once

#include <vector>

#include "engine/render/gl/Gl.h"
#include "engine/render/gl/InstanceBatches.h"
#include "engine/render/gl/MeshData.h"

namespace sf::gl {

class GlMesh {
 public:
  /// Uploads `mesh`; the instance buffer starts empty.
  explicit GlMesh(const MeshData& mesh);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  /// Whether GL made every object (false: Draw does nothing).
  bool valid() const { return vao_ != 0; }
  /// Whether back faces may be culled.
  bool closed() const { return closed_; }
  /// Triangles of one instance.
  int triangleCount() const { return indexCount_ / 3; }

  /// Streams `instances` and draws them all with the bound program.
  void DrawInstances(const std::vector<InstanceData>& instances);

 private:
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint instanceBuffer_ = 0;
  GLsizei indexCount_ = 0;
  GLsizeiptr instanceCapacity_ = 0;  // bytes allocated in instanceBuffer_
  bool closed_ = true;
};

}  // namespace sf::gl
