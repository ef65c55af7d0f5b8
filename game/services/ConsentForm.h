// ConsentForm: the consent scene's one screen. It asks whether ads may be chosen for the player,
// stores the answer in the preferences under "AdConsent" (1 yes, 0 no; written at once), says
// what was stored, and offers to close. The consent scene replaces the play scene and the game's
// managers with it, so closing ends the run: the next start plays on with the answer stored.
// Only AdNetworkController::LoadConsentScene leads here.
//
// Trace: "consent" {granted} when an answer is stored. Main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {
class Button;
class Text;
}  // namespace sf

namespace squadfire {

class ConsentForm : public sf::Component {
 public:
  /// The preferences key of the answer.
  static constexpr const char* kConsentKey = "AdConsent";

  /// Stores yes (designer).
  sf::Ref<sf::Button> allow;
  /// Stores no (designer).
  sf::Ref<sf::Button> decline;
  /// Ends the run once an answer is stored (designer).
  sf::Ref<sf::Button> close;
  /// Says what is stored (designer).
  sf::Ref<sf::Text> answer;

  /// Wires the buttons and shows the stored answer, if any.
  void Started() override;

  /// Stores the player's answer and shows it.
  void Answer(bool granted);
  /// Ends the run.
  void Close();

  /// Prefab fields: allow, decline, close, answer.
  static void Describe(sf::ComponentType& t);

 private:
  void ShowStored();
};

}  // namespace squadfire
