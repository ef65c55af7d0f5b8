// SkinButton: the component of each hat and colour button in the shop: the cosmetic's number, the
// button's toggle and its lock overlay, and the step that records the cosmetic as owned. The shop
// sets `skinID` when it builds its buttons (the shop's asset sets it too, in button order).
// Main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace squadfire {

class SkinButton : public sf::Component {
 public:
  /// The button's hat or colour number.
  int skinID = 0;
  /// The button's toggle; the shop listens to it and puts it into the tab's toggle group.
  sf::Ref<sf::Toggle> selectedSkinToggle;
  /// The lock overlay, shown while the cosmetic is not owned.
  sf::Ref<sf::SceneObject> locked;

  /// Marks hat flag `skinID` as owned and stores the hat flags (an out-of-range number is a
  /// warning and changes nothing).
  void UnlockSkin();

  /// Declares the fields the shop's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
