#include "game/gameplay/Player.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Recruitment.h"

namespace squadfire {

void Player::Describe(sf::ComponentType& t) {
  sf::AddField(t, "playerControl", &Player::playerControl);
  sf::AddField(t, "viewDistance", &Player::viewDistance);
  sf::AddField(t, "viewAngle", &Player::viewAngle);
  sf::AddField(t, "layerMask", &Player::layerMask);
  sf::AddField(t, "muzzle", &Player::muzzle);
  sf::AddField(t, "hpFill", &Player::hpFill);
  sf::AddField(t, "hats", &Player::hats);
  t.Message("Win", &Player::Win);
}

namespace {
// Where the starting soldiers of the ally upgrade stand, relative to the leader, by number.
constexpr sf::Vec2 kStartingSlots[] = {{-0.4f, 0.3f}, {0.4f, 0.3f}, {0.0f, 0.3f}, {0.2f, 0.6f}, {-0.2f, 0.6f}};
}  // namespace

void Player::ChangeHat(int id) {
  for (auto& hat : hats) {
    if (hat) hat->SetActive(false);
  }
  if (id != 0 && id >= 1 && id <= static_cast<int>(hats.size()) && hats[static_cast<std::size_t>(id - 1)]) {
    hats[static_cast<std::size_t>(id - 1)]->SetActive(true);
  }
}

void Player::UpgradeAlly() {
  GameManager* gm = GameManager::Instance();
  auto* recruitment = object().GetComponent<Recruitment>();
  if (!gm || !recruitment) {
    sf::Log::Warning("Player: no session or no Recruitment on the leader; no starting soldiers");
    return;
  }
  const int wanted = gm->UpgradeAlly() - 1;
  for (int i = allyCount; i < wanted; ++i) {
    if (i < static_cast<int>(std::size(kStartingSlots))) {
      recruitment->SpawnAlly(kStartingSlots[i].x, kStartingSlots[i].y);
    }
    ++allyCount;
  }
}

void Player::UpgradeHP() {
  if (GameManager* gm = GameManager::Instance()) {
    hp = 10.0f * static_cast<float>(gm->UpgradeHP());
    maxHP = hp;
  }
}

}  // namespace squadfire
