// The fixture of the particle effect tests: a seeded runtime and effects made the way a prefab
// makes them (fields set while the object is hidden, then shown, which plays them).
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf::test {

class ParticleEffectTest : public ::testing::Test {
 protected:
  /// An effect of no rate and long-lived particles, then `configure`d, then shown.
  ParticleEffect& MakeEffect(const std::function<void(ParticleEffect&)>& configure) {
    SceneObject& o = runtime.scene().CreateObject("Effect");
    o.SetShown(false);
    auto* effect = o.Attach<ParticleEffect>();
    effect->rate = 0;
    effect->startLifetime = {10, 10};
    configure(*effect);
    o.SetShown(true);
    return *effect;
  }
  /// Runs whole frames until `seconds` of game time have gone by.
  void RunSeconds(double seconds) { runtime.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  TempFolder folder{"particles"};
  Runtime runtime{TempRuntimeOptions(folder, 7)};
};

}  // namespace sf::test
