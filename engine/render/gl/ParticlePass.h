// ParticlePass: every live particle effect's particles drawn as camera-facing soft sprites, all in
// one instanced call. The effect's material colour is folded into each particle's colour so that
// effects with different materials still share the call; particles are sorted far to near (stable,
// so ties keep their order and runs repeat exactly) and blended over the opaque scene without
// writing depth. Needs the GL context current on the main thread, including the destructor.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/Gl.h"

namespace sf {
class ParticleEffect;
class Scene;
}  // namespace sf

namespace sf::gl {

class ParticlePass {
 public:
  ParticlePass() = default;
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  /// Builds the program and buffers; false (with an error line) when GL refuses.
  bool Init();
  /// Starts compiling the pass's shaders for a later Init (GlProgram.h).
  static void StartShaders();
  /// Draws the particles of `scene` seen through `view` and `projection`.
  void Draw(const Scene& scene, const Mat4& view, const Mat4& projection);
  /// Particles drawn by the last Draw.
  std::size_t drawnCount() const { return sprites_.size(); }

 private:
  struct Sprite {
    Vec4 centreSize;  // world position, size across
    Vec4 color;
    float rotation;  // radians about the view axis
  };
  static_assert(sizeof(Sprite) == 36, "the sprite attributes expect a tight 36-byte layout");

  void Gather(const Scene& scene, const Mat4& view);

  GLuint program_ = 0;
  GLint viewLocation_ = -1, projectionLocation_ = -1, tintLocation_ = -1;
  GLuint vao_ = 0, cornerBuffer_ = 0, spriteBuffer_ = 0;
  GLsizeiptr spriteCapacity_ = 0;
  std::vector<Sprite> sprites_;
  std::vector<float> depths_;
  std::vector<std::size_t> order_;
  std::vector<Sprite> sorted_;
  std::vector<ParticleEffect*> effects_;
};

}  // namespace sf::gl
