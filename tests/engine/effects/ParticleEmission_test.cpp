// When a particle effect emits and for how long its particles live: bursts, rates, the particle
// cap, delays and cycles, stopping, and playing when shown.
#include <gtest/gtest.h>

#include "engine/effects/ParticleEffect.h"
#include "tests/engine/effects/ParticleEffectFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

using test::ParticleEffectTest;

// Counts the live particles of an effect as whole frames go by. Each test sets fields in
// MakeEffect's callback while the object is hidden; showing it then starts play, unless
// playOnShown is off, and births wait for the next frame. The fixture's rate of 0 and lifetime of
// 10 s mean that, unless a test overrides them, the count equals the births so far. RunSeconds
// turns seconds into frames at 60 a second, so 0.5 is 30 frames.
TEST_F(ParticleEffectTest, ABurstEmitsTheConfiguredCountOnItsFirstFrame) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) { e.burstCount = 25; });
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_EQ(effect.particleCount(), 0);  // births land on frames
  runtime.RunFrame();
  EXPECT_EQ(effect.particleCount(), 25);
  RunSeconds(2);
  EXPECT_EQ(effect.particleCount(), 25);  // one cycle, one burst
}

// At 30 a second, 0.5 s gives about 15 births and the full 1 s cycle about 30. The run goes on to
// 1.5 s to show that the last half second adds none.
TEST_F(ParticleEffectTest, RateEmitsRateTimesDurationOverACycle) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.rate = 30;
    e.duration = 1;
  });
  RunSeconds(0.5);
  EXPECT_NEAR(effect.particleCount(), 15, 1);
  RunSeconds(1);
  EXPECT_NEAR(effect.particleCount(), 30, 1);
  EXPECT_FALSE(effect.isPlaying());
}

// The burst of 500 is cut to 120. Nothing dies within 0.5 s, so the rate finds no free place and
// the count stays exactly at the cap.
TEST_F(ParticleEffectTest, NoMoreThanMaxParticlesAreAlive) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 500;
    e.maxParticles = 120;
    e.rate = 100;
  });
  RunSeconds(0.5);
  EXPECT_EQ(effect.particleCount(), 120);
}

TEST_F(ParticleEffectTest, ParticlesAgeAndDieAtTheEndOfTheirLifetime) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 40;
    e.startLifetime = {0.2f, 0.8f};
  });
  runtime.RunFrame();
  ASSERT_EQ(effect.particleCount(), 40);
  int previous = 40;
  for (int frame = 0; frame < 60; ++frame) {
    runtime.RunFrame();
    for (const Particle& p : effect.particles()) {
      EXPECT_LT(p.age, p.lifetime);
      EXPECT_GE(p.lifetime, 0.2f);
      EXPECT_LE(p.lifetime, 0.8f);
      // Particles are born at age 0 on the frame before the loop and are not aged in that frame,
      // so after pass 0 they are 1/60 s old.
      EXPECT_NEAR(p.age, (frame + 1) / 60.0f, 1e-4f);
    }
    EXPECT_LE(effect.particleCount(), previous);
    previous = effect.particleCount();
  }
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_FALSE(effect.isAlive());
}

// After 24 frames the burst is 23/60 = 0.383 s old and lives; after 36 it is 35/60 = 0.583 s old,
// past its 0.5 s.
TEST_F(ParticleEffectTest, AllOfABurstLiveOutAFixedLifetimeTogether) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 10;
    e.startLifetime = {0.5f, 0.5f};
  });
  RunSeconds(0.4);
  EXPECT_EQ(effect.particleCount(), 10);
  RunSeconds(0.2);
  EXPECT_EQ(effect.particleCount(), 0);
}

// The delay comes on top of the duration: emission runs from 0.25 s to 0.75 s, and 20 a second
// over 0.5 s gives about 10 births.
TEST_F(ParticleEffectTest, AnEffectThatDoesNotLoopStopsAfterItsDelayAndDuration) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.rate = 20;
    e.duration = 0.5f;
    e.startDelay = 0.25f;
  });
  RunSeconds(0.2);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_EQ(effect.particleCount(), 0);  // still waiting out the delay
  RunSeconds(0.4);                       // 0.6 s: inside the cycle
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_GT(effect.particleCount(), 0);
  RunSeconds(0.2);  // 0.8 s: past 0.25 + 0.5
  EXPECT_FALSE(effect.isPlaying());
  const int born = effect.particleCount();
  EXPECT_NEAR(born, 10, 1);
  RunSeconds(1);
  EXPECT_EQ(effect.particleCount(), born);
}

// With no cycle length the rate of 50 adds nothing, and the effect stops playing on the frame of
// its burst. It still counts as alive because its 12 particles are.
TEST_F(ParticleEffectTest, AZeroDurationMakesALoneBurst) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 12;
    e.rate = 50;
    e.duration = 0;
  });
  runtime.RunFrame();
  EXPECT_EQ(effect.particleCount(), 12);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_TRUE(effect.isAlive());
}

// Cycles start at 0, 0.25, 0.5 and 0.75 s, so 0.4 s has seen two bursts of 5 and 0.85 s has seen
// four.
TEST_F(ParticleEffectTest, ALoopingEffectBurstsAtTheStartOfEveryCycle) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 5;
    e.duration = 0.25f;
    e.looping = true;
  });
  RunSeconds(0.1);
  EXPECT_EQ(effect.particleCount(), 5);
  RunSeconds(0.3);  // 0.4 s: second cycle
  EXPECT_EQ(effect.particleCount(), 10);
  RunSeconds(0.45);  // 0.85 s: fourth cycle
  EXPECT_EQ(effect.particleCount(), 20);
  EXPECT_TRUE(effect.isPlaying());
}

TEST_F(ParticleEffectTest, AStoppedEffectEmitsNoMore) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.rate = 60;
    e.burstCount = 3;
    e.duration = 0.1f;
    e.looping = true;
  });
  RunSeconds(0.5);
  // One cycle alone would give 3 + 60 * 0.1 = 9, so more than 20 proves that the loop ran.
  ASSERT_GT(effect.particleCount(), 20);
  effect.Stop();
  EXPECT_FALSE(effect.isPlaying());
  const int before = effect.particleCount();
  RunSeconds(1);
  EXPECT_EQ(effect.particleCount(), before);  // the live ones live on
  // Clearing takes effect within the call; no frame is needed before the count reads 0.
  effect.Stop(/*clear=*/true);
  EXPECT_EQ(effect.particleCount(), 0);
  RunSeconds(0.5);
  EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(ParticleEffectTest, PlaysWhenShownAndClearsWhenHidden) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 8;
    e.duration = 0;
  });
  runtime.RunFrame();
  ASSERT_EQ(effect.particleCount(), 8);
  effect.object().SetShown(false);
  EXPECT_FALSE(effect.isAlive());
  effect.object().SetShown(true);  // a pooled effect shown again plays again
  runtime.RunFrame();
  EXPECT_EQ(effect.particleCount(), 8);
}

// Play() still leaves its burst to the next frame, while Emit() adds its particles at once: 6 + 4
// = 10 with no frame in between.
TEST_F(ParticleEffectTest, WithoutPlayOnShownItWaitsForPlay) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.playOnShown = false;
    e.burstCount = 6;
  });
  RunSeconds(0.5);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_EQ(effect.particleCount(), 0);
  effect.Play();
  runtime.RunFrame();
  EXPECT_EQ(effect.particleCount(), 6);
  effect.Emit(4);
  EXPECT_EQ(effect.particleCount(), 10);
}

// The 60 frames pass no game time, so even the first burst is held back, and the effect keeps
// playing.
TEST_F(ParticleEffectTest, NothingMovesAtTimeScaleZero) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 5;
    e.rate = 100;
  });
  runtime.clock().SetTimeScale(0);
  RunSeconds(1);
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_TRUE(effect.isPlaying());
}

TEST_F(ParticleEffectTest, DestroyWhenFinishedRemovesTheObjectAfterTheLastParticle) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 5;
    e.duration = 0;
    e.startLifetime = {0.3f, 0.3f};
    e.destroyWhenFinished = true;
  });
  // Taken before the frames run, because `effect` refers to a component that goes with its object;
  // the Ref turns false instead. The particles live 0.3 s, between the checks at 0.2 s and 0.4 s.
  Ref<SceneObject> object = &effect.object();
  RunSeconds(0.2);
  EXPECT_TRUE(object);
  RunSeconds(0.2);
  EXPECT_FALSE(object);
}

TEST_F(ParticleEffectTest, BadValuesWarnOnceAndAreClamped) {
  // Made before the effect so that it hears warnings from the first play on. Several fields are
  // bad and Play() is called again, yet a single warning is expected.
  test::LogRecorder log;
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.burstCount = -5;
    e.rate = -3;
    e.duration = 0;
    e.looping = true;
    e.maxParticles = 100000;
  });
  RunSeconds(0.5);  // a zero-length loop must not spin for ever
  EXPECT_EQ(effect.particleCount(), 0);
  effect.Play();
  EXPECT_EQ(log.Count(LogLevel::Warning, "particle effect \"Effect\""), 1);
  // Changed on an effect already playing and still picked up; the requested maximum of 100000
  // gives way to kParticleLimit.
  effect.burstCount = 5000;
  RunSeconds(0.5);
  EXPECT_EQ(effect.particleCount(), ParticleEffect::kParticleLimit);
}

// The same seed gives the same particles to the last bit; another seed gives others.

}  // namespace
}  // namespace sf
