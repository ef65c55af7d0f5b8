#include "game/screens/UIGameplay.h"

#include "engine/assets/Fields.h"
#include "game/core/Vesk.h"

namespace squadfire {

void UIGameplay::Describe(sf::ComponentType& t) {
  sf::AddField(t, "level", &UIGameplay::level);
  sf::AddField(t, "home", &UIGameplay::home);
  sf::AddField(t, "closeTutorial", &UIGameplay::closeTutorial);
  sf::AddField(t, "tutorial", &UIGameplay::tutorial);
  sf::AddField(t, "progress", &UIGameplay::progress);
}

void UIGameplay::EnableUI() { Vesk::Log("UIGameplay.EnableUI: placeholder, nothing refreshed"); }

}  // namespace squadfire
