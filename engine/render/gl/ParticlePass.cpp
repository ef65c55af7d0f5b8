// Particles. Sorting matters for blended sprites: drawn near to far, a near spark's soft edge
// would hide the smoke behind it.
#include "engine/render/gl/ParticlePass.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/gl/BufferWrite.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/SceneShaders.h"
#include "engine/scene/Scene.h"

namespace sf::gl {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// glVertexAttribPointer takes its byte offset into the bound buffer through a pointer parameter,
// hence the cast.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

}  // namespace

// Names still at 0 are skipped, so this also cleans up after an Init that stopped halfway. The GL
// context must still be current.
ParticlePass::~ParticlePass() {
  if (spriteBuffer_ != 0) glDeleteBuffers(1, &spriteBuffer_);
  if (cornerBuffer_ != 0) glDeleteBuffers(1, &cornerBuffer_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (program_ != 0) glDeleteProgram(program_);
}

// Passes the same two source pointers as Init, because BuildProgram finds a started program by
// pointer, not by text.
void ParticlePass::StartShaders() { StartProgram(shaders::kParticleVertex, shaders::kParticleFragment); }

bool ParticlePass::Init() {
  program_ = BuildProgram("particles", shaders::kParticleVertex, shaders::kParticleFragment);
  if (program_ == 0) return false;
  viewLocation_ = UniformLocation(program_, "uView");
  projectionLocation_ = UniformLocation(program_, "uProjection");
  tintLocation_ = UniformLocation(program_, "uTint");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &cornerBuffer_);
  glGenBuffers(1, &spriteBuffer_);
  if (vao_ == 0 || cornerBuffer_ == 0 || spriteBuffer_ == 0) {
    Log::Error("GL: could not make the particle buffers");
    return false;
  }
  glBindVertexArray(vao_);
  // Two triangles as a strip: the corners of a unit quad around its centre.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The vertex array records whichever buffer is bound to GL_ARRAY_BUFFER at this call, so the
  // corner buffer must be bound before it and the sprite buffer only after.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite), Offset(offsetof(Sprite, centreSize)));
  // A divisor of 1 advances the attribute once per instance, so all four corners of a quad read
  // the same sprite.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite), Offset(offsetof(Sprite, color)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Sprite), Offset(offsetof(Sprite, rotation)));
  glVertexAttribDivisor(3, 1);
  glBindVertexArray(0);
  return true;
}

// Rebuilds sprites_ in world space, ordered far to near along the view's z axis. depths_ runs
// parallel to sprites_ until the sort, so the two must be filled together.
void ParticlePass::Gather(const Scene& scene, const Mat4& view) {
  sprites_.clear();
  depths_.clear();
  scene.All(effects_);
  for (ParticleEffect* effect : effects_) {
    if (!effect->Live() || effect->particles().empty()) continue;
    const Mat4 toWorld = effect->SimulationToWorld();
    Color tint;
    if (effect->material) tint = effect->material->color;
    for (const Particle& p : effect->particles()) {
      const Vec3 world = Vec3(toWorld * Vec4(p.position, 1));
      const Vec4 colour(p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a);
      // Skipped before either list grows, which keeps their indices matched.
      if (colour.w <= 0 || p.size <= 0) continue;
      sprites_.push_back({Vec4(world, p.size), colour, p.rotation * kDegreesToRadians});
      depths_.push_back((view * Vec4(world, 1)).z);
    }
  }
  order_.resize(sprites_.size());
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  // Larger view z is farther away: depths 3, 12, 7 give the order 1, 2, 0. Being stable, the sort
  // leaves sprites of equal depth in the order they were gathered.
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return depths_[a] > depths_[b]; });
  sorted_.clear();
  for (std::size_t i : order_) sorted_.push_back(sprites_[i]);
  // Swapping instead of copying lets both vectors keep their capacity for the next call.
  sprites_.swap(sorted_);
}

void ParticlePass::Draw(const Scene& scene, const Mat4& view, const Mat4& projection) {
  Gather(scene, view);
  if (program_ == 0 || sprites_.empty()) return;
  const auto bytes = static_cast<GLsizeiptr>(sprites_.size() * sizeof(Sprite));
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  if (bytes > spriteCapacity_) {
    // Grows by half again to avoid reallocating for each small increase: a need of 6000 bytes
    // reserves 9000, and later draws up to that size reuse the storage.
    spriteCapacity_ = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, spriteCapacity_, nullptr, GL_STREAM_DRAW);
  }
  WriteBuffer(GL_ARRAY_BUFFER, sprites_.data(), static_cast<std::size_t>(bytes));

  glUseProgram(program_);
  glUniformMatrix4fv(viewLocation_, 1, GL_FALSE, &view[0][0]);
  glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, &projection[0][0]);
  glUniform4f(tintLocation_, 1, 1, 1, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Sprites leave the depth buffer untouched, so one sprite's transparent edge cannot block
  // another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(sprites_.size()));
  glBindVertexArray(0);
  // The mask also governs depth clears, so leaving it off would keep a later glClear from
  // resetting depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace sf::gl
