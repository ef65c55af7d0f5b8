// SceneRenderer: the 3D pass. It draws the scene of one runtime from its main camera into the
// bound framebuffer: the sky (a gradient when the render settings' sky material gives horizon and
// ground colours, else the sky colour, else the camera's clear colour), every live mesh renderer
// lit by the first live directional light and the ambient colour, instanced by mesh and shader,
// the water's moving tint, then the particles. Text and widgets are the 2D pass's (UiRenderer).
//
// Draw sets every state it needs as it begins, and ends with depth testing on (less, writing),
// culling, blending and scissoring off; the 2D pass starts from there and returns to it.
// Init and Draw need the GL context current on the main thread; so does the destructor.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/InstanceBatches.h"

namespace sf {
class Camera;
class Runtime;
class SceneObject;
}  // namespace sf

namespace sf::gl {

class GlMesh;
class ParticlePass;

/// What the last Draw did, for the benchmark and tests.
struct SceneDrawStats {
  int drawCalls = 0;
  std::size_t instances = 0;
  /// Renderers left out as out of view.
  std::size_t culled = 0;
  std::size_t triangles = 0;
  std::size_t particles = 0;
  bool hadCamera = false;
};

class SceneRenderer {
 public:
  /// Keeps `runtime`; makes no GL calls until Init.
  explicit SceneRenderer(Runtime& runtime);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Builds the programs and meshes; false (with an error line) when GL refuses.
  bool Init();
  /// Starts compiling this pass's shaders (the particles' too) for a later Init (GlProgram.h).
  static void StartShaders();
  /// Draws into the bound framebuffer, `width` × `height` pixels. Without a camera it only clears.
  void Draw(int width, int height);
  /// Draws what `camera` sees into the bound framebuffer, `width` × `height` pixels with the
  /// projection fitted to that shape (a RenderView's texture): cleared to the camera's clear
  /// colour, alpha included; only its subject when it has one, then with no sky and no particles.
  /// viewProjection() and stats() stay those of the last Draw.
  void DrawView(Camera& camera, int width, int height);
  /// The main camera's view-projection of the last Draw (identity without a camera).
  const Mat4& viewProjection() const { return viewProjection_; }
  /// What the last Draw did.
  const SceneDrawStats& stats() const { return stats_; }

 private:
  struct SurfaceProgram {
    GLuint id = 0;
    GLint viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1, deepColor = -1, time = -1;
  };
  bool BuildSurface(SurfaceProgram& program, const char* name, const char* fragment);
  const Material* SkyMaterial() const;
  void ClearToSky(const Color& clear);
  void DrawSky(const Mat4& viewProjection, const Vec3& eye);
  void DrawSurfaces(const Mat4& viewProjection, SceneObject* subject, SceneDrawStats& stats);

  Runtime& runtime_;
  SurfaceProgram lit_, water_;
  GLuint skyProgram_ = 0, skyVao_ = 0;
  GLint skyInverse_ = -1, skyEye_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyGround_ = -1;
  std::array<std::unique_ptr<GlMesh>, 6> meshes_;  // by Primitive
  std::unique_ptr<ParticlePass> particles_;
  InstanceBatches batches_;
  std::vector<const InstanceBatch*> order_;  // this frame's draw order of batches_
  Mat4 viewProjection_{1};
  SceneDrawStats stats_;
  SceneDrawStats viewStats_;  // what DrawView counts, kept apart from the main pass's
  bool ready_ = false;
};

}  // namespace sf::gl
