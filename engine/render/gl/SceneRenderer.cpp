// The 3D pass, in draw order: a clear to the sky's top colour, opaque surfaces (grouped, water
// last), the sky gradient where nothing was drawn, then particles. The software rasteriser pays
// for every shaded pixel, so big surfaces that lie behind others (the water under the road, the
// sky behind everything) go after what covers them and early depth rejection skips them.
#include "engine/render/gl/SceneRenderer.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/MeshData.h"
#include "engine/render/gl/ParticlePass.h"
#include "engine/render/gl/SceneShaders.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sf::gl {
namespace {

constexpr Primitive kPrimitives[] = {Primitive::Cube,     Primitive::Sphere, Primitive::Capsule,
                                     Primitive::Cylinder, Primitive::Plane,  Primitive::Quad};

/// The light of the scene: the first live directional light, else a soft light from above.
struct Sun {
  Vec3 direction{0.3f, -1, 0.4f};
  Vec3 radiance{0.8f};
};

// Takes the first live directional light in scene order and ignores the rest. Direction and
// radiance fall back separately: with no such light both defaults stay, while a light whose
// direction has no length keeps its radiance and borrows only the default direction.
Sun FindSun(const Scene& scene) {
  Sun sun;
  bool found = false;
  for (Light* light : scene.All<Light>()) {
    if (!light->Live() || light->kind != Light::Kind::Directional) continue;
    sun.direction = light->direction();
    sun.radiance = light->radiance();
    found = true;
    break;
  }
  const float length = glm::length(sun.direction);
  // The shaders are handed a unit vector. The length test avoids dividing by zero, and the default
  // is normalised too: (0.3, -1, 0.4) has length about 1.118 and becomes roughly (0.27, -0.89,
  // 0.36).
  sun.direction = found && length > 1e-6f ? sun.direction / length : glm::normalize(Sun{}.direction);
  return sun;
}

Vec3 Rgb(const Color& c) { return Vec3(c.r, c.g, c.b); }

}  // namespace

SceneRenderer::SceneRenderer(Runtime& runtime) : runtime_(runtime) {}

SceneRenderer::~SceneRenderer() {
  particles_.reset();
  for (auto& mesh : meshes_) mesh.reset();
  if (skyVao_ != 0) glDeleteVertexArrays(1, &skyVao_);
  // Init can stop part way, so any of these ids may still be zero here.
  for (GLuint p : {lit_.id, water_.id, skyProgram_}) {
    if (p != 0) glDeleteProgram(p);
  }
}

// Lit and water surfaces share one vertex stage and one set of uniform names. A location of -1 is
// ignored by glUniform calls, which lets a program without, say, a deep colour use the same
// struct.
bool SceneRenderer::BuildSurface(SurfaceProgram& program, const char* name, const char* fragment) {
  program.id = BuildProgram(name, shaders::kSurfaceVertex, fragment);
  if (program.id == 0) return false;
  program.viewProjection = UniformLocation(program.id, "uViewProjection");
  program.lightDirection = UniformLocation(program.id, "uLightDirection");
  program.lightColor = UniformLocation(program.id, "uLightColor");
  program.ambient = UniformLocation(program.id, "uAmbient");
  program.deepColor = UniformLocation(program.id, "uDeepColor");
  program.time = UniformLocation(program.id, "uTime");
  return true;
}

// These source pairs have to match the ones Init builds; a pair changed in one place must be
// changed in the other.
void SceneRenderer::StartShaders() {
  StartProgram(shaders::kSurfaceVertex, shaders::kLitFragment);
  StartProgram(shaders::kSurfaceVertex, shaders::kWaterFragment);
  StartProgram(shaders::kSkyVertex, shaders::kSkyFragment);
  ParticlePass::StartShaders();
}

bool SceneRenderer::Init() {
  if (ready_) return true;
  if (!BuildSurface(lit_, "lit surface", shaders::kLitFragment)) return false;
  if (!BuildSurface(water_, "water", shaders::kWaterFragment)) return false;
  skyProgram_ = BuildProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  if (skyProgram_ == 0) return false;
  skyInverse_ = UniformLocation(skyProgram_, "uInverseViewProjection");
  skyEye_ = UniformLocation(skyProgram_, "uEye");
  skyTop_ = UniformLocation(skyProgram_, "uTop");
  skyHorizon_ = UniformLocation(skyProgram_, "uHorizon");
  skyGround_ = UniformLocation(skyProgram_, "uGround");
  // A core profile draws nothing without a vertex array bound, even one with no attributes.
  glGenVertexArrays(1, &skyVao_);
  // Each mesh is stored at its enum value, which is how DrawSurfaces finds it again. The values
  // therefore have to stay within 0 to 5, and a new primitive needs both an entry in kPrimitives
  // and a wider meshes_ array.
  for (Primitive p : kPrimitives) {
    meshes_[static_cast<std::size_t>(p)] = std::make_unique<GlMesh>(BuildPrimitiveMesh(p));
    if (!meshes_[static_cast<std::size_t>(p)]->valid()) return false;
  }
  particles_ = std::make_unique<ParticlePass>();
  if (!particles_->Init()) return false;
  // Set only once everything above has succeeded. Until then Draw does no more than clear and
  // DrawView returns at once, so neither reaches a null particles_ or an unbuilt program.
  ready_ = true;
  return true;
}

// Null both when the scene has no settings and when the settings name no sky material; callers
// treat the two alike. The pointer is borrowed from the settings.
const Material* SceneRenderer::SkyMaterial() const {
  const RenderSettings* settings = runtime_.scene().First<RenderSettings>(true);
  return settings != nullptr ? settings->skyMaterial.get() : nullptr;
}

void SceneRenderer::ClearToSky(const Color& clear) {
  const Material* sky = SkyMaterial();
  // A sky material's colour wins over the camera's clear colour, and alpha is written as 1
  // whichever is used.
  const Color top = sky != nullptr ? sky->color : clear;
  glClearColor(top.r, top.g, top.b, 1);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::DrawSky(const Mat4& viewProjection, const Vec3& eye) {
  const Material* sky = SkyMaterial();
  // Without a horizon colour there is no gradient to draw, and the flat colour left by ClearToSky
  // serves as the sky. A missing ground colour is milder: it repeats the horizon colour, so the
  // lower half is plain.
  if (sky == nullptr || sky->colors.count("horizonColor") == 0 || skyProgram_ == 0) return;
  const Color top = sky->color;
  const Color horizon = sky->ColorOf("horizonColor");
  const Color ground = sky->ColorOf("groundColor", horizon);
  glUseProgram(skyProgram_);
  const Mat4 inverse = glm::inverse(viewProjection);
  glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, &inverse[0][0]);
  glUniform3fv(skyEye_, 1, &eye[0]);
  const Vec3 t = Rgb(top), h = Rgb(horizon), g = Rgb(ground);
  glUniform3fv(skyTop_, 1, &t[0]);
  glUniform3fv(skyHorizon_, 1, &h[0]);
  glUniform3fv(skyGround_, 1, &g[0]);
  // Drawn after the surfaces at the far plane: only the pixels nothing covers run the gradient.
  glDepthMask(GL_FALSE);
  // The triangle lies at depth 1.0, the same value the depth buffer was cleared to. Under GL_LESS
  // it would fail everywhere and the sky would never appear; GL_LESS is put back below because the
  // passes that follow expect it.
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(skyVao_);
  // The vertex array holds no attributes, so the vertex stage makes the three corners by itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

void SceneRenderer::DrawSurfaces(const Mat4& viewProjection, SceneObject* subject, SceneDrawStats& stats) {
  const Scene& scene = runtime_.scene();
  // Collect refills batches_ for this view, leaving out what the matrix puts out of sight. The
  // pointers in order_ refer to that result, so order_ is rebuilt on every call and is not valid
  // after the next Collect.
  batches_.Collect(scene, &viewProjection, subject);
  stats.culled = batches_.culledCount();
  const Sun sun = FindSun(scene);
  const RenderSettings* settings = scene.First<RenderSettings>(true);
  const Vec3 ambient = settings != nullptr ? Rgb(settings->ambientColor) : Vec3(0.45f, 0.47f, 0.52f);
  const auto time = static_cast<float>(runtime_.clock().time());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);  // see MeshData.h: outward faces are clockwise on the screen
  GLuint bound = 0;
  order_.clear();
  // Two passes over the batches put water last while keeping the collected order inside each
  // group. It also means at most two program switches per call.
  for (const InstanceBatch& batch : batches_.batches()) {
    if (batch.shader != SurfaceShader::Water) order_.push_back(&batch);
  }
  for (const InstanceBatch& batch : batches_.batches()) {
    if (batch.shader == SurfaceShader::Water) order_.push_back(&batch);
  }
  for (const InstanceBatch* group : order_) {
    const InstanceBatch& batch = *group;
    GlMesh* mesh = meshes_[static_cast<std::size_t>(batch.primitive)].get();
    if (mesh == nullptr || batch.instances.empty()) continue;
    const SurfaceProgram& program = batch.shader == SurfaceShader::Water ? water_ : lit_;
    // Uniforms that are the same for the whole view are sent once per program switch, not once per
    // batch. Anything that differs between batches, like the deep colour below, must stay outside
    // this block.
    if (program.id != bound) {
      glUseProgram(program.id);
      glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
      glUniform3fv(program.lightDirection, 1, &sun.direction[0]);
      glUniform3fv(program.lightColor, 1, &sun.radiance[0]);
      glUniform3fv(program.ambient, 1, &ambient[0]);
      glUniform1f(program.time, time);
      bound = program.id;
    }
    if (batch.shader == SurfaceShader::Water && batch.material != nullptr) {
      // Water without its own deep colour uses 55% of its main colour: (0.2, 0.6, 0.8) gives
      // (0.11, 0.33, 0.44).
      const Color fallback{batch.material->color.r * 0.55f, batch.material->color.g * 0.55f,
                           batch.material->color.b * 0.55f, 1};
      const Vec3 deep = Rgb(batch.material->ColorOf("deepColor", fallback));
      glUniform3fv(program.deepColor, 1, &deep[0]);
    }
    // A closed mesh hides its own back faces, so culling them saves shading. An open one, such as
    // a flat sheet, can be seen from behind and would vanish from that side.
    if (mesh->closed()) {
      glEnable(GL_CULL_FACE);
    } else {
      glDisable(GL_CULL_FACE);
    }
    mesh->DrawInstances(batch.instances);
    ++stats.drawCalls;
    stats.instances += batch.instances.size();
    stats.triangles += batch.instances.size() * static_cast<std::size_t>(mesh->triangleCount());
  }
  glDisable(GL_CULL_FACE);
}

void SceneRenderer::Draw(int width, int height) {
  stats_ = {};
  glViewport(0, 0, width, height);
  // The 2D pass of the last frame may have left blending on and depth testing off.
  glDisable(GL_BLEND);
  // glClear obeys the scissor box and the depth mask, so both are reset before any clearing; a
  // leftover scissor would clear only part of the target.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Before a successful Init the camera counts as missing, which leads to the plain clear below.
  Camera* camera = ready_ ? Camera::Main(runtime_) : nullptr;
  if (camera == nullptr) {
    viewProjection_ = Mat4(1);
    // The camera's own default clear colour: a scene between loads looks like an empty sky.
    glClearColor(0.19f, 0.3f, 0.47f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  stats_.hadCamera = true;
  const Mat4 view = camera->ViewMatrix();
  const Mat4 projection = camera->ProjectionMatrix();
  viewProjection_ = projection * view;
  ClearToSky(camera->clearColor);
  DrawSurfaces(viewProjection_, nullptr, stats_);
  // The order matters here. The sky fills every pixel still at the cleared depth, and particles
  // write no depth, so a sky drawn after them would paint over them. Drawn before, it is already
  // there for them to blend with.
  DrawSky(viewProjection_, camera->transform().position());
  particles_->Draw(runtime_.scene(), view, projection);
  if (particles_->drawnCount() > 0) ++stats_.drawCalls;
  stats_.particles = particles_->drawnCount();
  glUseProgram(0);
}

void SceneRenderer::DrawView(Camera& camera, int width, int height) {
  // The size test also protects the aspect ratio below from a zero height; 300 × 150 gives 2.0.
  if (!ready_ || width < 1 || height < 1) return;
  viewStats_ = {};
  glViewport(0, 0, width, height);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  const Mat4 view = camera.ViewMatrix();
  const Mat4 projection = camera.ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height));
  const Mat4 viewProjection = projection * view;
  SceneObject* subject = camera.subject.Get();
  // With a subject the clear colour is the whole background, and its alpha is kept so the texture
  // can be see-through around the object. The sky is skipped further down because it would cover
  // that background.
  if (subject != nullptr) {
    const Color& c = camera.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    ClearToSky(camera.clearColor);
  }
  DrawSurfaces(viewProjection, subject, viewStats_);
  if (subject == nullptr) {
    DrawSky(viewProjection, camera.transform().position());
    particles_->Draw(runtime_.scene(), view, projection);
  }
  glUseProgram(0);
}

}  // namespace sf::gl
