#include "game/gameplay/SpawnCircle.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Vesk.h"

namespace squadfire {

namespace {
// Where the formation starts in front of the leader, for the copies to line up with a real squad.
constexpr float kForwardOffset = 2.192321f;
constexpr float kTwoPi = 6.28318530717958647692f;
}  // namespace

void SpawnCircle::Describe(sf::ComponentType& t) {
  sf::AddField(t, "amountToSpawn", &SpawnCircle::amountToSpawn, kAmountRange);
  sf::AddField(t, "spawn", &SpawnCircle::spawn);
}

void SpawnCircle::Frame() {
  if (runtime().input().KeyDown(sf::KeyCode::S)) Spawn();
}

std::vector<sf::Vec3> SpawnCircle::RingSlots(int count) {
  std::vector<sf::Vec3> slots;
  if (count <= 0) return slots;
  slots.reserve(static_cast<std::size_t>(count));
  int size = 5;
  float radius = 0.6f;
  int a = 0;
  for (int i = 0; i < count; ++i) {
    if (a >= size) {
      size += 4;
      radius += 0.4f;
      a = 0;
    }
    const float theta = kTwoPi * static_cast<float>(a) / static_cast<float>(size);
    slots.emplace_back(radius * std::cos(theta), 0.0f, radius * std::sin(theta));
    ++a;
  }
  return slots;
}

void SpawnCircle::Spawn() {
  if (!spawn) {
    Vesk::LogWarning("SpawnCircle on \"" + object().name() + "\" has no spawn object");
    return;
  }
  sf::AssetStore& assets = runtime().assets();
  sf::SpawnOptions origin;
  origin.position = sf::Vec3(0);
  assets.Spawn(*spawn, nullptr, origin);

  // Slot 0 of every ring lies on the x axis, so the deepest point is never above 0.
  float deepest = 0;
  for (const sf::Vec3& slot : RingSlots(amountToSpawn)) {
    sf::SpawnOptions at;
    at.position = slot + sf::kForward * kForwardOffset;
    assets.Spawn(*spawn, nullptr, at);
    deepest = std::min(deepest, slot.z);
  }
  std::ostringstream line;
  line << deepest;
  Vesk::LogWarning(line.str());
}

}  // namespace squadfire
