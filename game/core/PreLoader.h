// PreLoader: loads assets by path without stalling a frame, handing the result to a callback: a
// fresh instance of an object template, the template itself, or an audio clip.
//
// Each operation returns a routine that does nothing until the caller runs it (usually co_awaiting
// it inside its own start-up routine). A load asks the asset store for an asynchronous load, polls
// it once per physics step, and hands over the result one physics step after it arrived, so even an
// asset already in memory arrives no earlier than the next physics step, never within the first run
// of the routine. Physics steps follow game time: at time scale 0 a load waits.
//
// A missing asset, or one of another kind, is not an error: the callback is called once with
// nothing and "This Path: <path> may not be found, therefore return null" goes to the debug log.
// Stopping the routine that runs a load drops it; its callback is then never called.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"

namespace sf {
class Prefab;
}

namespace squadfire {

class PreLoader {
 public:
  /// Gets the new instance, or nullptr when the asset is missing.
  using ObjectCallback = std::function<void(sf::SceneObject*)>;
  /// Gets the template itself, or nullptr.
  using TemplateCallback = std::function<void(std::shared_ptr<const sf::Prefab>)>;
  /// Gets the clip, or nullptr.
  using AudioCallback = std::function<void(std::shared_ptr<const sf::AudioClip>)>;

  /// An instance at the scene root, placed and shown as the template says.
  static sf::Routine Load(std::string path, ObjectCallback act);
  /// An instance under `parent`, keeping the template's local placement and visibility.
  static sf::Routine Load(std::string path, ObjectCallback act, sf::Transform* parent);
  /// An instance at the scene root, shown if `active` and hidden otherwise once `act` returns.
  static sf::Routine Load(std::string path, ObjectCallback act, bool active);
  /// An instance under `parent` (local placement kept), shown or hidden once `act` returns.
  static sf::Routine Load(std::string path, ObjectCallback act, sf::Transform* parent, bool active);
  /// The template itself; no instance is made.
  static sf::Routine LoadRaw(std::string path, TemplateCallback act);
  /// An audio clip; a path naming anything else counts as missing.
  static sf::Routine LoadAudio(std::string path, AudioCallback act);

  /// The component of type T on `obj`, or nullptr (also for no object).
  template <class T>
  static T* Get(sf::SceneObject* obj) {
    return obj ? obj->Get<T>() : nullptr;
  }
  /// The same through a reference that may have gone.
  template <class T>
  static T* Get(const sf::Ref<sf::SceneObject>& obj) {
    return Get<T>(obj.Get());
  }

 private:
  static sf::Routine LoadObject(std::string path, ObjectCallback act, bool underParent, sf::Ref<sf::Transform> parent,
                                bool setActive, bool active);
  static void WarnMissing(const std::string& path);
};

}  // namespace squadfire
