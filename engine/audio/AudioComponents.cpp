/*
 * Ties the prefab name "AudioSource" to its type through a function-local static, whose
 * initializer runs only once.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"

namespace sf {

void RegisterAudioComponents() {
  static const bool registered = [] {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    return true;
  }();
  (void)registered;
}

}  // namespace sf
