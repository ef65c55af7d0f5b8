// How particles move and look over their lives: gravity and speed, the emission shape, colours,
// size and alpha, local space, and a seeded run repeating exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/effects/ParticleEffect.h"
#include "tests/engine/effects/ParticleEffectFixture.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

using test::ParticleEffectTest;

// Checks where particles are born, how they move and how their size and colour change with age.
// Most tests run one frame, which gives birth to the burst at age 0, then read the particles
// directly or run on and compare them with a worked value. Particle positions and velocities are
// in simulation space, which is the world or, with worldSpace off, the object's own space;
// SimulationToWorld() converts them. The last test makes its own runtimes because it has to vary
// the seed.
TEST_F(ParticleEffectTest, GravityAndSpeedMoveParticlesFromWhereTheyWereBorn) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 20;
    e.startSpeed = {0, 0};
    e.gravityScale = 1;
    e.transform().SetPosition({3, 10, 7});
  });
  runtime.RunFrame();
  // Exact equality holds because the frame of birth neither moves the particles nor applies
  // gravity to them.
  for (const Particle& p : effect.particles()) EXPECT_EQ(p.position, Vec3(3, 10, 7));
  RunSeconds(0.5);
  for (const Particle& p : effect.particles()) {
    EXPECT_NEAR(p.velocity.y, -ParticleEffect::kGravity * 0.5f, 1e-3f);
    // The fall is about kGravity * 0.5 * 0.5 / 2, an eighth of kGravity; asking for just 1 leaves
    // room for the error of stepping by frames.
    EXPECT_LT(p.position.y, 10 - 1);
    EXPECT_FLOAT_EQ(p.position.x, 3);
  }
}

TEST_F(ParticleEffectTest, BirthsStayInsideTheShape) {
  ParticleEffect& sphere = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 200;
    e.shape = EmitShape::Sphere;
    e.shapeRadius = 2;
    e.transform().SetPosition({0, 5, 0});
  });
  ParticleEffect& cone = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 200;
    e.shape = EmitShape::Cone;
    e.coneAngle = 20;
    e.shapeRadius = 0.5f;
    e.transform().SetEulerDegrees({0, 90, 0});  // forward is +x
  });
  runtime.RunFrame();
  ASSERT_EQ(sphere.particleCount(), 200);
  for (const Particle& p : sphere.particles()) EXPECT_LE(glm::length(p.position - Vec3(0, 5, 0)), 2 + 1e-4f);
  const Vec3 forward = cone.transform().forward();
  float widest = 0;
  for (const Particle& p : cone.particles()) {
    // Rounding can take the dot product just past 1, where acos gives NaN. std::max would then
    // keep the old value and the particle would go unchecked, hence the clamp.
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(p.velocity), forward), -1.0f, 1.0f)));
    widest = std::max(widest, angle);
    EXPECT_NEAR(glm::dot(p.position, forward), 0, 1e-4f);  // on the base disc
    EXPECT_LE(glm::length(p.position), 0.5f + 1e-4f);
  }
  EXPECT_LE(widest, 20 + 1e-2f);
  EXPECT_GT(widest, 10);  // the spread is used, not just the axis
}

TEST_F(ParticleEffectTest, ColoursComeFromThePaletteOrTheRange) {
  const std::vector<Color> palette{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  ParticleEffect& confetti = MakeEffect([&](ParticleEffect& e) {
    e.burstCount = 60;
    e.palette = palette;
  });
  ParticleEffect& sparks = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 60;
    e.startColor = {{1, 0.5f, 0, 1}, {1, 1, 0, 1}};
  });
  runtime.RunFrame();
  int seen[3] = {};
  for (const Particle& p : confetti.particles()) {
    const auto it = std::find(palette.begin(), palette.end(), p.color);
    // Must stop the test here: an unknown colour would give index 3, past the end of `seen`.
    ASSERT_NE(it, palette.end());
    ++seen[it - palette.begin()];
  }
  for (int n : seen) EXPECT_GT(n, 0);
  for (const Particle& p : sparks.particles()) {
    EXPECT_FLOAT_EQ(p.color.r, 1);
    EXPECT_GE(p.color.g, 0.5f);
    EXPECT_LE(p.color.g, 1);
  }
}

// The frame of birth leaves age 0, so 0.5 s later each particle is at half of its 1 s life: size 2
// has shrunk halfway to 0, which is 1, and alpha is 0.5.
TEST_F(ParticleEffectTest, SizeAndAlphaChangeEvenlyOverALife) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 4;
    e.startLifetime = {1, 1};
    e.startSize = {2, 2};
    e.endSizeScale = 0;
    e.endAlpha = 0;
  });
  runtime.RunFrame();
  RunSeconds(0.5);
  for (const Particle& p : effect.particles()) {
    EXPECT_NEAR(p.size, 1, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  }
}

TEST_F(ParticleEffectTest, LocalSpaceParticlesMoveWithTheirObject) {
  auto configure = [](bool world) {
    // `world` is captured by value because the inner lambda runs after the outer call, and its
    // parameter, are gone.
    return [world](ParticleEffect& e) {
      e.burstCount = 3;
      e.startSpeed = {0, 0};
      e.worldSpace = world;
    };
  };
  ParticleEffect& inWorld = MakeEffect(configure(true));
  ParticleEffect& carried = MakeEffect(configure(false));
  runtime.RunFrame();
  inWorld.transform().SetPosition({0, 0, 50});
  carried.transform().SetPosition({0, 0, 50});
  runtime.RunFrame();
  // World particles stay where they were born. The carried ones get their new place from the
  // object's matrix, not from a changed p.position.
  for (const Particle& p : inWorld.particles()) EXPECT_EQ(p.position, Vec3(0));
  for (const Particle& p : carried.particles()) {
    EXPECT_EQ(Vec3(carried.SimulationToWorld() * Vec4(p.position, 1)), Vec3(0, 0, 50));
  }
}

// With the object turned, its own down axis is not the world's, so gravity has to be turned into
// local space before it is added to a particle's velocity.
TEST_F(ParticleEffectTest, GravityPullsLocalSpaceParticlesDownInTheWorldHoweverTheObjectTurns) {
  ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
    e.burstCount = 3;
    e.startSpeed = {0, 0};
    e.gravityScale = 1;
    e.worldSpace = false;
    e.transform().SetEulerDegrees({90, 30, 0});
  });
  runtime.RunFrame();
  RunSeconds(0.5);
  const Mat4 toWorld = effect.SimulationToWorld();
  for (const Particle& p : effect.particles()) {
    // A w of 0 turns the velocity without adding the object's position.
    const Vec3 worldVelocity = Vec3(toWorld * Vec4(p.velocity, 0));
    EXPECT_NEAR(worldVelocity.x, 0, 1e-4f);
    EXPECT_NEAR(worldVelocity.y, -ParticleEffect::kGravity * 0.5f, 1e-3f);
    EXPECT_NEAR(worldVelocity.z, 0, 1e-4f);
  }
}

TEST(ParticleEffectDeterminism, ASeededRunRepeatsExactly) {
  auto run = [](std::uint64_t seed) {
    test::TempFolder folder{"render"};
    Runtime runtime{test::TempRuntimeOptions(folder, seed)};
    SceneObject& o = runtime.scene().CreateObject("Explosion");
    o.SetShown(false);
    auto* e = o.Attach<ParticleEffect>();
    e->burstCount = 50;
    e->rate = 40;
    e->startSpeed = {2, 9};
    e->startLifetime = {0.5f, 2};
    e->startSize = {0.1f, 0.4f};
    e->startColor = {{1, 0, 0, 1}, {1, 1, 0, 1}};
    e->shape = EmitShape::Sphere;
    e->shapeRadius = 1;
    e->gravityScale = 0.5f;
    e->drag = 0.3f;
    o.SetShown(true);
    runtime.RunFrames(45);
    // The return type is deduced by value, so the caller gets a copy that outlives this runtime
    // and its effect.
    return e->particles();
  };
  // After 45 frames, 0.75 s, births from the burst and the rate mix with deaths, since lifetimes
  // start at 0.5 s. Runs a and b therefore have to agree on order and count as well as on values.
  const auto a = run(42), b = run(42), c = run(43);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  bool allSame = true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
    EXPECT_EQ(a[i].color, b[i].color);
    EXPECT_EQ(a[i].lifetime, b[i].lifetime);
    // Another seed draws other lifetimes, so c may hold fewer particles than a.
    if (i < c.size()) allSame = allSame && a[i].position == c[i].position;
  }
  EXPECT_FALSE(allSame);
}

}  // namespace
}  // namespace sf
