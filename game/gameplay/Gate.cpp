#include "game/gameplay/Gate.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneObject.h"
#include "game/services/AudioManager.h"

namespace squadfire {

namespace {
constexpr int kFireVibrationMs = 15;
}  // namespace

void Gate::Describe(sf::ComponentType& t) {
  sf::AddField(t, "multi", &Gate::multi);
  sf::AddField(t, "col", &Gate::col);
  sf::AddField(t, "isSound", &Gate::isSound);
  sf::AddField(t, "isMultiply", &Gate::isMultiply);
  sf::AddField(t, "multiplyCount", &Gate::multiplyCount);
}

void Gate::DisableGate() {
  if (isSound) return;
  isSound = true;
  isMultiply = true;
  ++multiplyCount;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::MULTIPLY);
  runtime().services().vibration().Vibrate(kFireVibrationMs);
  // Removal waits for the end of the frame, so the squad body that opened the gate can still read
  // the chosen panel's value right after this call. The panels' objects and labels stay on the road.
  for (const sf::Ref<Multiplier>& panel : multi) {
    if (Multiplier* m = panel.Get()) m->object().Detach(m);
  }
  for (const sf::Ref<sf::Collider>& collider : col) {
    if (sf::Collider* c = collider.Get()) c->object().Detach(c);
  }
}

Multiplier* Gate::PanelFor(float bodyX) const {
  const std::size_t side = bodyX > 0 ? 1 : 0;
  if (side >= multi.size()) return nullptr;
  return multi[side].Get();
}

}  // namespace squadfire
