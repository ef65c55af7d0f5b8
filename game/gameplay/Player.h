// Player: the squad leader. So far it carries what the menu and the level set-up need: the
// starting soldiers of the ally upgrade, hit points that follow the HP upgrade, and the hats. Its
// scan, shooting, hits, finish line and revive arrive with the combat work; until then those
// operations only write a debug log line.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/Vesk.h"
#include "game/gameplay/PlayerControl.h"

namespace squadfire {

class Player : public sf::Component {
 public:
  /// The squad controller.
  sf::Ref<PlayerControl> playerControl;
  /// Radius of the view sphere.
  float viewDistance = 100;
  /// Not used.
  float viewAngle = 360;
  /// The layers the leader can see: enemy soldiers and the enemy base.
  int layerMask = 0;
  /// Where bullets and the muzzle flash start.
  sf::Ref<sf::Transform> muzzle;
  /// Fill of the hit-point bar; its parent object is the bar.
  sf::Ref<sf::Image> hpFill;
  /// The hat models; hat id h (h >= 1) is element h - 1, hat id 0 is no hat.
  std::vector<sf::Ref<sf::SceneObject>> hats;

  /// Current and full hit points (10 × the HP upgrade level, set before the first frame).
  float hp = 100;
  float maxHP = 100;
  /// Starting soldiers already created by UpgradeAlly.
  int allyCount = 0;

  /// Shows hat `id` on the leader (0: no hat).
  void ChangeHat(int id);
  /// Creates the starting soldiers of the ally upgrade that are still missing.
  void UpgradeAlly();
  /// Hit points and their maximum follow the HP upgrade.
  void UpgradeHP();
  /// Back to full hit points and play after a granted revive.
  void Revive() { Vesk::Log("Player.Revive"); }
  /// The squad won: the leader cheers (named message "Win").
  void Win() { Vesk::Log("Player.Win"); }

  /// Declares the fields the squad's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
