// SpawnEnemy: a captive group placed on the road. Before its first frame it scatters its captive
// soldiers around itself and shows their count in a bubble; once one squad body touches one of
// them ("RecruitAll"), the whole group joins the squad, one soldier per physics step, and the
// formation is laid out at once at the end. Main thread only, inside a level.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldRange.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace squadfire {

class SpawnEnemy : public sf::Component {
 public:
  /// The captive soldier to copy (an Ally, tagged "Ally", with a collider).
  std::shared_ptr<const sf::Prefab> enemy;
  /// Number of captives in the group.
  int numItemsToSpawn = 10;
  /// A group's sizes: the largest shipped group holds 30; every captive joins the squad, which
  /// stays well inside a frame's time at 200 more.
  static constexpr sf::FieldRange kCountRange{0, 200};
  /// Half-width of the scatter box along x.
  float itemXSpread = 10;
  /// Half-height of the scatter box along y.
  float itemYSpread = 0;
  /// Half-depth of the scatter box along z.
  float itemZSpread = 10;
  /// Each half-size of the scatter box: shipped groups use 0 to 1.5 (10 by default); 20 is
  /// already far beyond the road's half width of 3.5.
  static constexpr sf::FieldRange kSpreadRange{0, 20};
  /// The captives made, in creation order.
  std::vector<sf::Ref<sf::SceneObject>> ally;
  /// Set when the group starts joining the squad.
  bool isRecruit = false;
  /// The count shown above the group (optional).
  sf::Ref<sf::Text> bubbleCount;
  /// The count last shown.
  int lastCount = 0;
  /// The joining routine.
  sf::RoutineHandle Recruit;

  /// Starts the group's joining, once.
  void RecruitAll();
  /// Creates one captive somewhere in the scatter box.
  void SpreadItem();

  /// Scatters the captives and shows their count.
  void Started() override;
  /// Counts the captives still in the group down in the bubble.
  void Frame() override;

  /// Declares the designer-set fields and the "RecruitAll" message.
  static void Describe(sf::ComponentType& t);

 private:
  /// Sends every captive "Recruited", one per physics step, then lays the formation out.
  sf::Routine _RecruitAll();
};

}  // namespace squadfire
