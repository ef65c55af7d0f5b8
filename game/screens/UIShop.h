// UIShop: the shop screen. Two tabs of six buttons, hats and colours; an owned one is equipped by
// turning its toggle on, which dresses the level's squad and the tab's turning preview model. Hats
// are earned (the new-hat panel calls UnlockTreasureSkin); colours are sold one at a time, in a fixed
// order, at 750 + 250 per colour already bought, through a roll whose highlight jumps across the
// locked colours, slows down and lands on the one being unlocked. A rewarded ad pays 250 coins.
//
// Init builds the button tables once at boot (the boot waits for it) and wires every widget; the
// screen manager calls EnableUI on every entry into the shop. A purchase roll and the coin flight
// keep input blocked from start to end, so no other shop action runs in between. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/WidgetRect.h"
#include "game/shop/SkinButton.h"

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
  std::vector<sf::Ref<sf::WidgetRect>> getCoin;
  /// The coin counter icon the coin icons fly to.
  sf::Ref<sf::SceneObject> coinObj;

  /// Order in which buttons unlock: digit k is the button index of the k-th entry.
  std::string skinOrder = "012345";
  /// Number of colours for sale (entries 1 to 5).
  int skinTotal = 5;
  /// The SkinButton of each hat button, built by Init.
  std::vector<sf::Ref<SkinButton>> skinButton;
  /// The toggle of each hat button.
  std::vector<sf::Ref<sf::Toggle>> skinBtn;
  /// The frame image of each hat button.
  std::vector<sf::Ref<sf::Image>> skinImg;
  /// The SkinButton of each colour button.
  std::vector<sf::Ref<SkinButton>> skinButtonColor;
  /// The toggle of each colour button.
  std::vector<sf::Ref<sf::Toggle>> skinBtnColor;
  /// The frame image of each colour button.
  std::vector<sf::Ref<sf::Image>> skinImgColor;
  /// The lock overlays of the hat buttons, in index order.
  std::vector<sf::Ref<sf::Image>> lockedSkin;
  /// The SkinButtons of the hat buttons, in index order.
  std::vector<sf::Ref<SkinButton>> lockedSkinButton;
  /// The lock overlays (and roll highlights) of the colour buttons, by button index.
  std::vector<sf::Ref<sf::Image>> lockedSkinColor;
  /// The SkinButtons of the colour buttons, by button index; the roll asks them for their locks.
  std::vector<sf::Ref<SkinButton>> lockedSkinButtonColor;
  /// The colour the roll highlighted last; -1 at the start of a roll.
  int tempRnd = 0;
  /// Coins added by each coin icon but the last in the coin flight.
  int temp = 0;
  /// The coins once the last coin icon has landed.
  int tempTotalCoin = 0;

  /// The price of the next colour, 750 + 250 for every colour bought (also when sold out).
  static int ColorPrice(int colorsBought) { return 750 + 250 * (colorsBought < 0 ? 0 : colorsBought); }

  /// Refreshes the ad button, the price and the coins; on every entry into the shop.
  void EnableUI();
  /// Builds the button tables, the lock states and the wiring once at boot, and equips the stored
  /// hat and colour (silently: the screen is hidden then).
  sf::Routine Init();
  /// Shows the next colour's price and whether it can be bought, or that all are sold.
  void UpdatePrice();
  /// Home button: back to the main menu after 0.35 s.
  void Home();
  /// Refreshes the hat buttons from the hat flags.
  void UpdateSkinUnlock();
  /// Hat tab: slides the hat preview in and the colour preview out.
  void SelectHat();
  /// A tap on a locked hat (`hats`) or colour button: the decline sound, a pulse, its lock shakes.
  void LockedTapped(bool hats, int skinID);
  /// Colour tab: the mirror image of SelectHat.
  void SelectColor();
  /// Ad button: a rewarded ad for 250 coins, flown into the counter.
  void WatchAds();
  /// Buy button: starts the roll that unlocks the next colour, when the coins reach its price.
  void BuySkin();
  /// A hat toggle changed: on equips hat `skinID`, off only clears its frame and check mark.
  void ChangeSkin(bool act, int skinID);
  /// The same for colour `skinID`.
  void ChangeSkinColor(bool act, int skinID);

  /// Grants hat TreasureSkin + 1: owned, TotalSkin + 1, flags stored, equipped (SkinUsed, the
  /// leader, the hat preview) and its button unlocked. A TreasureSkin outside 0 to 4 grants nothing.
  void UnlockTreasureSkin();

  /// Declares the fields the screen's asset sets.
  static void Describe(sf::ComponentType& t);

 private:
  // One tab's tables, so the hat and colour tabs share their code.
  struct Tab {
    std::vector<sf::Ref<sf::SceneObject>>* buttons;
    std::vector<sf::Ref<SkinButton>>* items;
    std::vector<sf::Ref<sf::Toggle>>* toggles;
    std::vector<sf::Ref<sf::Image>>* frames;
    std::vector<sf::Ref<sf::Image>>* locks;
    std::vector<sf::Ref<SkinButton>>* lockItems;
    sf::Ref<sf::ToggleGroup>* group;
    std::vector<sf::Ref<sf::SceneObject>>* checks;
    bool hats;
  };
  Tab Hats();
  Tab Colors();
  sf::Routine BuildTab(Tab tab);
  void ApplyLocks(Tab tab, int owned);
  void Equip(Tab tab, bool act, int skinID);
  void ShowTab(bool hats);
  sf::Routine _BuySkin(int rand);
  int PickHighlight(int rand);
  void UnlockRolledColor(int c);
  void GetMoneyAnimation();
  void RefreshHatButtons(int equipped);
  void EquipHat(int id);
  void SetFrame(Tab tab, int index, std::size_t sprite);
  void ShowCheck(Tab tab, int index, bool shown);

  bool wired_ = false;
  // The roll's last highlighted colour button.
  int lastHighlight_ = 0;
};

}  // namespace squadfire
