/*
 * Registers the components of the loading, transition, menu and gameplay screens, together with
 * their manager and the ads component, under the names assets use for them. One function makes all
 * the registrations and keeps no state itself, so it has to run before an asset that names one of
 * these types is built.
 */
#include "engine/assets/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/flow/LoadScene.h"
#include "game/flow/UILoading.h"
#include "game/flow/UIManager.h"
#include "game/flow/UITransition.h"
#include "game/screens/UIGameplay.h"
#include "game/screens/UILeave.h"
#include "game/screens/UILose.h"
#include "game/screens/UIMenu.h"
#include "game/screens/UIRevive.h"
#include "game/screens/UISettings.h"
#include "game/screens/UIShop.h"
#include "game/screens/UISkin.h"
#include "game/screens/UIWin.h"
#include "game/services/AdsManager.h"

namespace squadfire {

void RegisterScreenFlowComponents() {
  using sf::ComponentRegistry;
  // The string is what assets refer to, separate from the C++ name: a class can be renamed freely
  // while its string stays the same.
  ComponentRegistry::Register<UIManager>("UIManager");
  ComponentRegistry::Register<UILoading>("UILoading");
  ComponentRegistry::Register<LoadScene>("LoadScene");
  ComponentRegistry::Register<UITransition>("UITransition");
  // The screens' components; their own work fills them in.
  ComponentRegistry::Register<UIMenu>("UIMenu");
  ComponentRegistry::Register<UIGameplay>("UIGameplay");
  ComponentRegistry::Register<UILeave>("UILeave");
  ComponentRegistry::Register<UIWin>("UIWin");
  ComponentRegistry::Register<UILose>("UILose");
  ComponentRegistry::Register<UISettings>("UISettings");
  ComponentRegistry::Register<UIRevive>("UIRevive");
  ComponentRegistry::Register<UIShop>("UIShop");
  ComponentRegistry::Register<UISkin>("UISkin");
  // Not a screen itself: UIManager reaches it through Instance() when it switches states.
  ComponentRegistry::Register<AdsManager>("AdsManager");
}

}  // namespace squadfire
