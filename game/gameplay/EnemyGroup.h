// EnemyGroup: a group of enemies standing on the road, made when the group is created. The
// group's object marks the middle of its first row; the enemies stand in rows of up to `columns`
// across the road (x), each row centred on the group, later rows `spacing` farther from the squad
// (+z), whichever way the group is turned. Each enemy is an instance of `enemy` named
// "<group>_<i>", turned as the group is, and stands straight on the group's parent (the road), as
// every enemy of a stage does, after the children already there. Main thread only.
#pragma once

#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldRange.h"

namespace squadfire {

class EnemyGroup : public sf::Component {
 public:
  /// The enemy soldier to make.
  std::shared_ptr<const sf::Prefab> enemy;
  /// How many enemies the group holds.
  int count = 0;
  /// A group's sizes: the largest shipped group holds 24; each enemy is a body that looks around
  /// every frame, and 200 keep a frame well inside its time.
  static constexpr sf::FieldRange kCountRange{0, 200};
  /// Most enemies in one row.
  int columns = 4;
  /// Row widths: shipped groups use 2 to 7; a row of 50 is far wider than any road.
  static constexpr sf::FieldRange kColumnsRange{1, 50};
  /// Distance between neighbours, across a row and from one row to the next.
  float spacing = 0.9f;
  /// Spacings: shipped groups stand 0.9 apart; 10 spreads a row of four past the road's edges.
  static constexpr sf::FieldRange kSpacingRange{0, 10};

  /// Makes the enemies.
  void Created() override;

  /// Declares the designer-set fields above.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
