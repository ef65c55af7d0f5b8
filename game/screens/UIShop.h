// UIShop: the component of the shop screen. PLACEHOLDER in most of its parts: for now EnableUI and Init
// only answer the screen manager with debug log lines; the shop work fills in the tabs, the colours and
// the roll. UnlockTreasureSkin, the grant of a treasure hat that the new-hat panel asks for, is whole:
// it records and equips the hat and refreshes the hat buttons from the asset's `skin` objects.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"

namespace squadfire {

class UIShop : public sf::Component {
 public:
  /// Goes back to the main menu.
  sf::Ref<sf::Button> backHome;
  /// Buys a colour.
  sf::Ref<sf::Button> buySkin;
  /// Shows the hat tab.
  sf::Ref<sf::Button> hatBtn;
  /// Shows the colour tab.
  sf::Ref<sf::Button> colorBtn;
  /// Watches an advertisement for coins.
  sf::Ref<sf::Button> ads;
  /// Shown when every colour is bought.
  sf::Ref<sf::SceneObject> soldOut;
  /// Shown while a purchase roll runs.
  sf::Ref<sf::SceneObject> purchasing;
  /// Current colour price.
  sf::Ref<sf::Text> price;
  /// The player's coins.
  sf::Ref<sf::Text> playerCoin;
  /// Everything that belongs to the hat tab.
  std::vector<sf::Ref<sf::SceneObject>> hatsObj;
  /// Everything that belongs to the colour tab.
  std::vector<sf::Ref<sf::SceneObject>> colorsObj;
  /// The hat buttons in index order.
  std::vector<sf::Ref<sf::SceneObject>> skin;
  /// The colour buttons in index order.
  std::vector<sf::Ref<sf::SceneObject>> skinColor;
  /// Button frames: 0 normal, 1 equipped, 2 locked.
  std::vector<std::shared_ptr<const sf::Sprite>> skinSpr;
  /// The roll's highlight on a locked colour.
  std::shared_ptr<const sf::Sprite> selectedLockedSkin;
  /// Keeps one hat button on at a time.
  sf::Ref<sf::ToggleGroup> toggleGroup;
  /// Keeps one colour button on at a time.
  sf::Ref<sf::ToggleGroup> toggleGroupColor;
  /// Animators of the colour buttons, switched off during a roll.
  std::vector<sf::Ref<sf::Animator>> skinAnimColor;
  /// Check marks shown on the equipped hat.
  std::vector<sf::Ref<sf::SceneObject>> usedSkinCheck;
  /// Check marks shown on the equipped colour.
  std::vector<sf::Ref<sf::SceneObject>> usedSkinCheckColor;
  /// The coin icons of the coin animation.
  std::vector<sf::Ref<sf::RectTransform>> getCoin;
  /// The coin counter icon the coin icons fly to.
  sf::Ref<sf::SceneObject> coinObj;

  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();
  /// Prepares the shop once at boot; the boot waits for it (for now it ends at once).
  sf::Routine Init();
  /// Grants hat TreasureSkin + 1: owned, TotalSkin + 1, flags stored, equipped (SkinUsed, the
  /// leader, the hat preview) and its button unlocked. A TreasureSkin outside 0 to 4 grants nothing.
  void UnlockTreasureSkin();

  /// Declares the fields the screen's asset sets.
  static void Describe(sf::ComponentType& t);

 private:
  void RefreshHatButtons(int equipped);
  void EquipHat(int id);
};

}  // namespace squadfire
