/*
 * Runs an effect frame by frame: Play() arms the delay, burst and cycle counters, and Simulate()
 * spends the frame's time first on the living particles, then on births. RunCycles() turns time
 * into counts, Emit() trims them to the free room and Born() fills in each new particle from
 * random draws. Out-of-range designer values are clamped where they are used while the fields stay
 * as set, so new code that reads a field must clamp it too.
 */
#include "engine/effects/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/effects/EffectFieldForms.h"
#include "engine/render/EnumField.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sf {

void ParticleEffect::Describe(ComponentType& type) {
  AddField(type, "playOnShown", &ParticleEffect::playOnShown);
  AddField(type, "duration", &ParticleEffect::duration);
  AddField(type, "looping", &ParticleEffect::looping);
  AddField(type, "startDelay", &ParticleEffect::startDelay);
  AddField(type, "burstCount", &ParticleEffect::burstCount);
  AddField(type, "rate", &ParticleEffect::rate);
  AddField(type, "maxParticles", &ParticleEffect::maxParticles);
  AddEnumField(type, "shape", &ParticleEffect::shape,
               {{"Point", EmitShape::Point}, {"Sphere", EmitShape::Sphere}, {"Cone", EmitShape::Cone}});
  AddField(type, "shapeRadius", &ParticleEffect::shapeRadius);
  AddField(type, "coneAngle", &ParticleEffect::coneAngle);
  AddCustomField(type, "startLifetime", &ParticleEffect::startLifetime, &ReadFloatRange);
  AddCustomField(type, "startSpeed", &ParticleEffect::startSpeed, &ReadFloatRange);
  AddCustomField(type, "startSize", &ParticleEffect::startSize, &ReadFloatRange);
  AddCustomField(type, "startRotation", &ParticleEffect::startRotation, &ReadFloatRange);
  AddCustomField(type, "angularSpeed", &ParticleEffect::angularSpeed, &ReadFloatRange);
  AddCustomField(type, "startColor", &ParticleEffect::startColor, &ReadColorRange);
  AddField(type, "palette", &ParticleEffect::palette);
  AddField(type, "endSizeScale", &ParticleEffect::endSizeScale);
  AddField(type, "endAlpha", &ParticleEffect::endAlpha);
  AddField(type, "gravityScale", &ParticleEffect::gravityScale);
  AddField(type, "drag", &ParticleEffect::drag);
  AddField(type, "worldSpace", &ParticleEffect::worldSpace);
  AddField(type, "material", &ParticleEffect::material);
  AddField(type, "destroyWhenFinished", &ParticleEffect::destroyWhenFinished);
  AddField(type, "hideWhenFinished", &ParticleEffect::hideWhenFinished);
  AddField(type, "ownRandom", &ParticleEffect::ownRandom);
}

void ParticleEffect::Shown() {
  if (playOnShown) Play();
}

// A pooled effect hidden and shown again must not come back with stale particles frozen in the
// air, so hiding clears as well as stops.
void ParticleEffect::Hidden() { Stop(/*clear=*/true); }

void ParticleEffect::Frame() { Simulate(runtime().clock().deltaTime()); }

void ParticleEffect::Play() {
  CheckValues();
  playing_ = true;
  played_ = true;
  burstOwed_ = true;
  delayLeft_ = std::max(startDelay, 0.0f);
  cycleTime_ = 0;
  birthsOwed_ = 0;
  if (ownRandom) ownRandom_ = std::make_unique<Random>(0x9e3779b97f4a7c15ull ^ runtime().clock().frame());
}

// Without `clear` the live particles carry on, since Simulate() calls Advance() whether or not a
// play is running.
void ParticleEffect::Stop(bool clear) {
  playing_ = false;
  burstOwed_ = false;
  if (clear) Clear();
}

// Only reports; no field is changed. warned_ is set only when something was wrong, so an effect
// with good values is checked again at its next Play().
void ParticleEffect::CheckValues() {
  if (warned_) return;
  std::string problems;
  auto note = [&](bool bad, const std::string& what) {
    if (bad) problems += (problems.empty() ? "" : ", ") + what;
  };
  note(burstCount < 0, "negative burst count");
  note(rate < 0 || !std::isfinite(rate), "bad rate");
  note(maxParticles < 0 || maxParticles > kParticleLimit, "max particles outside 0.." + std::to_string(kParticleLimit));
  // Written as !(x >= y) so that a NaN duration counts as bad too.
  note(looping && !(duration >= kMinLoopDuration), "looping cycle too short");
  note(!looping && !(duration >= 0), "negative duration");
  note(startLifetime.min <= 0, "lifetime not above 0");
  note(startSize.min < 0, "negative size");
  if (problems.empty()) return;
  warned_ = true;
  Log::Warning("particle effect \"" + object().name() + "\": " + problems + "; clamped into range");
}

int ParticleEffect::ParticleCap() const { return std::clamp(maxParticles, 0, kParticleLimit); }

Mat4 ParticleEffect::SimulationToWorld() const { return worldSpace ? Mat4(1) : transform().LocalToWorld(); }

void ParticleEffect::Simulate(float deltaTime) {
  if (!(deltaTime > 0)) return;  // a paused world holds still, births included
  // Ageing comes before births so that a newborn still has age 0 when the frame ends, instead of
  // losing a whole frame of its lifetime.
  Advance(deltaTime);
  if (playing_) RunCycles(deltaTime);
  // played_ keeps an effect that has not been started yet from counting as finished, as isAlive()
  // is false for it too.
  if (destroyWhenFinished && played_ && !isAlive() && !object().destroyPending()) scene().Destroy(&object());
  if (hideWhenFinished && played_ && !isAlive()) object().SetShown(false);
}

// Ages, moves and retires the particles in one pass, keeping the survivors in birth order.
void ParticleEffect::Advance(float dt) {
  Vec3 gravity(0, -kGravity * gravityScale * dt, 0);
  // Velocities are in the object's space here, so world down is turned into it; the conjugate of a
  // unit quaternion is its inverse.
  if (!worldSpace && gravityScale != 0) gravity = glm::conjugate(transform().rotation()) * gravity;
  // The floor at 0 stops strong drag from reversing the motion: drag 3 over 0.5 s gives 1 - 1.5,
  // held at 0.
  const float keep = std::clamp(1 - drag * dt, 0.0f, 1.0f);
  const float sizeEnd = std::max(endSizeScale, 0.0f);
  const float alphaEnd = std::clamp(endAlpha, 0.0f, 1.0f);
  std::size_t alive = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gravity) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularSpeed * dt;
    const float t = p.age / p.lifetime;
    // Size and alpha are worked out from the birth values each time, so the fade does not
    // compound: size 2 with an end scale of 0.5 is 1.5 at half life.
    p.size = p.startSize * (1 + (sizeEnd - 1) * t);
    p.color = p.startColor;
    p.color.a = p.startColor.a * (1 + (alphaEnd - 1) * t);
    particles_[alive++] = p;
  }
  particles_.resize(alive);
}

void ParticleEffect::RunCycles(float dt) {
  if (delayLeft_ > 0) {
    if (dt < delayLeft_) {
      delayLeft_ -= dt;
      return;
    }
    // Time left over after the delay goes into the first cycle: a 0.25 s frame against a delay of
    // 0.1 leaves 0.15.
    dt -= delayLeft_;
    delayLeft_ = 0;
  }
  const float cycle = looping ? std::max(duration, kMinLoopDuration) : std::max(duration, 0.0f);
  const float perSecond = std::isfinite(rate) ? std::max(rate, 0.0f) : 0.0f;
  // Several short cycles may fit in one frame; each gets its burst and its share of the rate.
  // kMinLoopDuration bounds the turns of this loop by the longest frame the clock allows.
  while (playing_) {
    if (burstOwed_) {
      burstOwed_ = false;
      Emit(burstCount);
    }
    // The end of a cycle is set, not summed, so rounding can never leave a sliver of a cycle
    // that needs another turn of the loop.
    const float remaining = std::max(cycle - cycleTime_, 0.0f);
    // With a looping 0.5 s cycle at rate 10, a first frame of 1.25 s takes three turns, each with
    // its burst: 5 births, 5 births, then 2 with half a particle carried over. A duration of 0
    // ends at once with a step of 0, leaving just the burst.
    const bool ends = dt >= remaining;
    const float step = ends ? remaining : dt;
    birthsOwed_ += perSecond * step;
    const float whole = std::floor(birthsOwed_);
    birthsOwed_ -= whole;
    Emit(static_cast<int>(std::min(whole, static_cast<float>(kParticleLimit))));  // huge rates stay in int range
    dt -= step;
    if (!ends) {
      cycleTime_ += step;
      break;
    }
    if (looping) {
      cycleTime_ = 0;
      burstOwed_ = true;
    } else {
      cycleTime_ = cycle;
      playing_ = false;
    }
  }
}

void ParticleEffect::Emit(int count) {
  // Room is negative after maxParticles is lowered below the live count; the loop then runs zero
  // times, as it does for a negative count.
  const int room = ParticleCap() - particleCount();
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) particles_.push_back(Born());
}

Particle ParticleEffect::Born() {
  // ownRandom_ is still null when Emit() is called before the first Play(); the shared stream
  // serves then.
  Random& random = ownRandom && ownRandom_ ? *ownRandom_ : runtime().random();
  const EmitPoint at = SampleEmitShape(shape, shapeRadius, coneAngle, random);
  Particle p;
  // Reordering the draws from here on changes what a seeded run produces. The floor keeps
  // Advance() from dividing by a lifetime of 0.
  p.lifetime = std::max(startLifetime.Pick(random), 1e-3f);
  const float speed = startSpeed.Pick(random);
  p.startSize = std::max(startSize.Pick(random), 0.0f);
  p.size = p.startSize;
  p.rotation = startRotation.Pick(random);
  p.angularSpeed = angularSpeed.Pick(random);
  p.startColor = palette.empty() ? startColor.Pick(random)
                                 : palette[static_cast<std::size_t>(random.Range(0, static_cast<int>(palette.size())))];
  p.color = p.startColor;
  if (worldSpace) {
    const Transform& t = transform();
    p.position = t.ToWorldPoint(at.position);
    p.velocity = t.rotation() * at.direction * speed;
  } else {
    p.position = at.position;
    p.velocity = at.direction * speed;
  }
  return p;
}

}  // namespace sf
