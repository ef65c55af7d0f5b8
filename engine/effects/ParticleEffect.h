// ParticleEffect: a burst or a stream of small particles (muzzle flashes, explosions, confetti,
// coin bursts) described by designer-set values and simulated here; the renderer draws
// particles() as camera-facing sprites with the effect's material.
//
// Timing rules:
// - It plays when it becomes live (its object created shown, or shown again) if playOnShown.
//   Hiding the object, or disabling the effect, stops it and clears its particles.
// - A play waits startDelay seconds, then runs cycles of `duration` seconds: burstCount particles
//   at the start of each cycle, and `rate` per second through it. A looping effect starts cycle
//   after cycle until Stop(); one that does not loop stops playing at the end of its first cycle
//   (a duration of 0 makes a lone burst). Particles already born live out their lifetime.
// - It advances in Frame() by the frame's game time (nothing moves at time scale 0), after the
//   particles of earlier frames have aged: a particle is born with age 0 and dies once its age
//   reaches its lifetime. Births land on the frame; they are not spread inside it.
// - Random draws come from runtime().random(), so a seeded headless run repeats exactly; an effect
//   marked ownRandom draws from a stream of its own instead (seeded from the frame it starts
//   playing on), so showing it changes none of the game's other random draws.
// - At most maxParticles (and never more than kParticleLimit) are alive; births beyond that are
//   dropped.
//
// Bad designer values (negative counts, rates or sizes, a looping cycle shorter than
// kMinLoopDuration, too many particles) are warned about once per effect at Play() and clamped.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Random.h"
#include "engine/effects/ColorRange.h"
#include "engine/effects/EmitShape.h"
#include "engine/effects/FloatRange.h"
#include "engine/effects/Particle.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace sf {

class ParticleEffect : public Component {
 public:
  /// No effect keeps more particles alive than this, whatever its maxParticles says.
  static constexpr int kParticleLimit = 1000;
  /// The shortest cycle a looping effect runs (a shorter one would loop without end in a frame).
  static constexpr float kMinLoopDuration = 0.01f;
  /// Downward acceleration at gravityScale 1, units per second squared.
  static constexpr float kGravity = 9.81f;

  // --- designer-set: playing ---
  /// Play when the object is created shown or shown again.
  bool playOnShown = true;
  /// Seconds of one cycle.
  float duration = 1;
  /// Start cycle after cycle until stopped.
  bool looping = false;
  /// Seconds between Play() and the first cycle.
  float startDelay = 0;

  // --- designer-set: emission ---
  /// Particles born at the start of each cycle.
  int burstCount = 0;
  /// Particles born per second through each cycle.
  float rate = 10;
  /// Particles alive at once, at most.
  int maxParticles = 300;
  /// Where they are born and which way they leave.
  EmitShape shape = EmitShape::Sphere;
  /// Radius of the sphere, or of the cone's base disc; world units of the object's space.
  float shapeRadius = 0;
  /// Half-angle of the cone around the object's forward, degrees (0..90).
  float coneAngle = 25;

  // --- designer-set: each particle at birth ---
  /// Seconds it lives.
  FloatRange startLifetime{1, 1};
  /// Speed it leaves with, units per second.
  FloatRange startSpeed{5, 5};
  /// Size, world units across.
  FloatRange startSize{1, 1};
  /// Turn about the view axis, degrees.
  FloatRange startRotation{0, 0};
  /// Spin, degrees per second.
  FloatRange angularSpeed{0, 0};
  /// Colour, somewhere between the two ends.
  ColorRange startColor;
  /// When not empty, each particle takes one of these colours instead (confetti).
  std::vector<Color> palette;

  // --- designer-set: over each particle's life ---
  /// Size at death as a multiple of the size at birth (it changes evenly in between).
  float endSizeScale = 1;
  /// Alpha at death as a multiple of the alpha at birth (0 fades it out).
  float endAlpha = 1;
  /// Multiplies kGravity; 0 floats, 1 falls like a dropped stone.
  float gravityScale = 0;
  /// Fraction of speed lost per second (air resistance); 0 for none.
  float drag = 0;
  /// Particles stay where they were born as the object moves (false: they move with it).
  bool worldSpace = true;

  // --- designer-set: drawing and cleanup ---
  /// What each particle is drawn with (null: the renderer's default particle).
  std::shared_ptr<const Material> material;
  /// Destroy the object once a play has ended and its last particle has died.
  bool destroyWhenFinished = false;
  /// Hide the object once a play has ended and its last particle has died (showing it again plays
  /// it again): an effect kept on its object for the next time.
  bool hideWhenFinished = false;
  /// Draws its particles from a random stream of its own (see the header).
  bool ownRandom = false;

  /// Declares the designer-set fields above for prefabs (forms: engine/render/RenderComponents.h).
  static void Describe(ComponentType& type);

  /// Starts a play from the beginning: the start delay, then the first cycle. Particles alive
  /// from before stay.
  void Play();
  /// Ends the play: no more births. With `clear` the live particles go too.
  void Stop(bool clear = false);
  /// Removes every live particle (the play, if any, goes on).
  void Clear() { particles_.clear(); }
  /// Births `count` particles at once, playing or not (a coin burst on demand).
  void Emit(int count);

  /// Whether a play is running (waiting out its start delay or in a cycle).
  bool isPlaying() const { return playing_; }
  /// Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  /// Seconds into the current cycle (0 before the first).
  float cycleTime() const { return cycleTime_; }

  /// The live particles, oldest first; see Particle for their space.
  const std::vector<Particle>& particles() const { return particles_; }
  /// How many are alive.
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// The particles' space to world space (identity when worldSpace).
  Mat4 SimulationToWorld() const;

  /// Advances by `deltaTime` game seconds: ages and moves the particles, then births new ones.
  /// Frame() calls it with the frame's game time.
  void Simulate(float deltaTime);

  void Shown() override;
  void Hidden() override;
  void Frame() override;

 private:
  /// The designer values made safe (warns once per effect).
  void CheckValues();
  int ParticleCap() const;
  void Advance(float deltaTime);
  void RunCycles(float deltaTime);
  Particle Born();

  std::vector<Particle> particles_;
  std::unique_ptr<Random> ownRandom_;  // with ownRandom, from the last Play()
  bool playing_ = false;
  bool played_ = false;
  bool burstOwed_ = false;
  bool warned_ = false;
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  float birthsOwed_ = 0;  // fraction of a particle carried over between frames by the rate
};

}  // namespace sf
