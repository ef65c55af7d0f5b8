// Player: the squad leader (hit points, hat, aiming and shooting). PLACEHOLDER: only what the
// session manager and the level set-up call exists yet; each operation just writes a debug log
// line until the squad work fills the class in.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/core/Vesk.h"

namespace squadfire {

class Player : public sf::Component {
 public:
  /// Shows hat `id` on the leader (0: no hat).
  void ChangeHat(int id) { Vesk::Log("Player.ChangeHat " + std::to_string(id)); }
  /// Creates the starting soldiers of the ally upgrade that are still missing.
  void UpgradeAlly() { Vesk::Log("Player.UpgradeAlly"); }
  /// Back to full hit points and play after a granted revive.
  void Revive() { Vesk::Log("Player.Revive"); }
};

}  // namespace squadfire
