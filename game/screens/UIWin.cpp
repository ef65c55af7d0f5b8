#include "game/screens/UIWin.h"

#include "engine/assets/Fields.h"
#include "game/core/Vesk.h"

namespace squadfire {

void UIWin::Describe(sf::ComponentType& t) {
  sf::AddField(t, "playerCoin", &UIWin::playerCoin);
  sf::AddField(t, "reward", &UIWin::reward);
  sf::AddField(t, "watchAds", &UIWin::watchAds);
  sf::AddField(t, "cont", &UIWin::cont);
  sf::AddField(t, "claim", &UIWin::claim);
  sf::AddField(t, "skinIcon", &UIWin::skinIcon);
  sf::AddField(t, "skinSpr", &UIWin::skinSpr);
  sf::AddField(t, "getSkin", &UIWin::getSkin);
  sf::AddField(t, "fill", &UIWin::fill);
  sf::AddField(t, "fillText", &UIWin::fillText);
  sf::AddField(t, "getCoin", &UIWin::getCoin);
  sf::AddField(t, "coinObj", &UIWin::coinObj);
}

void UIWin::EnableUI() { Vesk::Log("UIWin.EnableUI: placeholder, nothing refreshed"); }

}  // namespace squadfire
