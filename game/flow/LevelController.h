// LevelController: the component on the root of every stage asset. Init() wires a freshly built
// stage: it creates the squad from `playerObj` under the stage root, finds the squad controller,
// the leader, the finish line and the enemy base, hands the road to the squad and dresses the
// leader from the profile. A stage whose squad (or finish, or base) is missing is reported with a
// warning and left partly wired; nothing crashes. Main thread only.
#pragma once

#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerControl.h"

namespace squadfire {

class LevelController : public sf::Component {
 public:
  /// The squad controller; set by Init.
  sf::Ref<PlayerControl> playerControl;
  /// The squad leader; set by Init.
  sf::Ref<squadfire::Player> player;
  /// The enemy base; set by Init.
  sf::Ref<Base> baseTower;
  /// The squad template, created under the stage root by Init.
  std::shared_ptr<const sf::Prefab> playerObj;
  /// The finish line's transform; set by Init.
  sf::Ref<sf::Transform> finish;
  /// World z of the finish line; set by Init.
  float finishLineZ = 0;

  /// Wires the freshly built stage (once per level load).
  void Init();
  /// Shows hat `id` on the leader at once.
  void ChangeHat(int id);
  /// The worn colour changed; the running squad keeps its colour until the next level load.
  void ChangeColor(int id);

  /// The road: child 0 of the stage root (empty before Init).
  sf::Transform* road() const { return road_.Get(); }
  /// The finish line marker (empty before Init).
  Finish* finishLine() const { return finishLine_.Get(); }

  /// Declares the designer-set field playerObj.
  static void Describe(sf::ComponentType& t);

 private:
  sf::Ref<sf::Transform> road_;
  sf::Ref<Finish> finishLine_;
};

}  // namespace squadfire
