// UIWin: the win screen. It opens on the progress view: the icon of the treasure hat being earned
// and a bar that fills by one fifth for this win while its percentage counts up; about a second
// later `cont` leads to the reward view, which shows the level's coins with `claim` and one watch
// button that doubles (or, in 40% of wins, triples) them for a rewarded ad. Every fifth win the new
// hat panel `getSkin` opens over it. Once every treasure hat is owned the screen opens straight on
// the reward view with `claim` only. Claiming, or an ad watched to its reward, flies the coins in
// (CoinFlight) and asks for the transition back to the menu over the next level, rebuilt.
//
// EnableUI is called by the screen manager on every entry into the win state, before the session
// has counted the win; the fill text routine reads the counted win a second later. The buttons are
// wired when the screen is created from its asset, before its first frame. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderView.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRect.h"

namespace squadfire {

class UIWin : public sf::Component {
 public:
  /// The player's coins.
  sf::Ref<sf::Text> playerCoin;
  /// The reward amount; its parent is the reward group, shown or hidden as a whole.
  sf::Ref<sf::Text> reward;
  /// Watch an advertisement for double (element 0) or triple (element 1) coins.
  std::vector<sf::Ref<sf::Button>> watchAds;
  /// Goes on from the progress view to the reward view.
  sf::Ref<sf::Button> cont;
  /// Claims the reward without a multiplier.
  sf::Ref<sf::Button> claim;
  /// The picture of the treasure hat being earned: the reward rig's camera, which shows the
  /// reward model (GetSkin) turning; its parent is the icon group.
  sf::Ref<sf::RenderView> skinIcon;
  /// The new skin panel inside the win screen.
  sf::Ref<sf::SceneObject> getSkin;
  /// Treasure progress bar fill; its parent is the progress group.
  sf::Ref<sf::Image> fill;
  /// Treasure progress as a percentage.
  sf::Ref<sf::Text> fillText;
  /// The coin icons that fly to the counter.
  std::vector<sf::Ref<sf::WidgetRect>> getCoin;
  /// The coin counter icon the coins fly to.
  sf::Ref<sf::SceneObject> coinObj;

  /// This win offers triple (true) or double (false) coins for an ad; drawn by EnableUI.
  bool ads3x = false;
  /// 0 while the progress view is shown, 1 once the reward view is.
  int contCount = 0;
  /// Coins added by each coin but the last of the flight.
  int temp = 0;
  /// The player's coins once the flight has landed.
  int tempTotalCoin = 0;

  /// Opens the screen on the progress view (or the reward view, every treasure hat owned).
  void EnableUI();
  /// `cont` and `claim`: from the progress view to the reward view, else claims the plain reward.
  void Continue();
  /// Both watch buttons: a rewarded ad for the multiplied reward; with none ready, Continue.
  void WatchAds();

  /// Wires the buttons (their references are set by now when made from the asset).
  void Created() override;
  /// Wires the buttons of a screen whose references were set after it was created.
  void Started() override;
  /// Declares the fields the screen's asset sets.
  static void Describe(sf::ComponentType& t);

 private:
  sf::Routine _FillText(int percent);
  void RewardWatched();
  void WireButtons();

  bool wired_ = false;
  /// Set once the coins are flying, so a second claim cannot pay the reward again.
  bool paying_ = false;
  sf::RoutineHandle fillRoutine_;
};

}  // namespace squadfire
