// TreasureChest: the reward chest the finish routine places where the base stood. Its operations
// are hooks the chest's own animations call as named messages at their event times; the game's
// code never calls them. Main thread only.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"

namespace squadfire {

class TreasureChest : public sf::Component {
 public:
  /// Milliseconds of the chest's shake.
  static constexpr int kVibrateMs = 50;

  /// The chest's animator, set before its first frame.
  sf::Ref<sf::Animator> anim;

  /// Plays the animator state "Open_Treasure".
  void OpenChest();
  /// Plays the chest-opening sound.
  void PlaySFX();
  /// Plays the coin sound once the opening is done.
  void DoneAnimation();
  /// Plays the animator state "Idle_Treasure".
  void IdleChest();
  /// Vibrates 50 ms.
  void ChestVibrate();

  /// Declares the field and the five animation hooks as named messages.
  static void Describe(sf::ComponentType& t);

 private:
  void PlayState(const char* state);
};

}  // namespace squadfire
