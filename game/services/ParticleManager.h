// ParticleManager: shows short-lived effects by name ("Gunfire", "Base_Explode", ...), each a
// prefab under "Prefabs/VFX/" that starts playing when it is created. A request loads the prefab
// asynchronously, places a fresh copy, keeps it `time` game seconds and destroys it (a time of 0
// keeps it until its parent goes). The timed work runs as a routine on the manager, so it finishes
// even when the requester is hidden in the meantime. No cache and no pool: every request loads and
// copies anew. Each placed copy writes the trace line {"event":"effect","name":NAME}.
//
// An effect appears no earlier than three physics steps after the request (one step, then the
// load's own two). A missing prefab shows nothing and tells nobody but the debug log. A request
// whose parent is gone by the time the copy would be made shows nothing either. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/SingletonBehaviour.h"

namespace squadfire {

class ParticleManager : public SingletonBehaviour<ParticleManager> {
 public:
  /// A copy at the scene root, at world position `pos` with world rotation `rot`.
  void StartParticle(const std::string& obj, const sf::Vec3& pos, const sf::Quat& rot, float time);
  /// A copy at the scene root, at world position `pos`, turned as in the prefab.
  void StartParticle(const std::string& obj, const sf::Vec3& pos, float time);
  /// A copy under `parent`, at world position `pos` whatever the parent's placement.
  void StartParticle(const std::string& obj, const sf::Vec3& pos, float time, sf::Transform* parent);
  /// A copy under `parent`, at the prefab's own local placement relative to it.
  void StartParticle(const std::string& obj, float time, sf::Transform* parent);

  /// Loads the prefab at `path` (polled each physics step, then one step more), makes one copy of
  /// it under `parent` (nullptr: a root) at its own local placement, and hands the copy, or
  /// nullptr when there is no such prefab, to `act`. The routine the four requests await.
  sf::Routine LoadParticle(std::string path, std::function<void(sf::SceneObject*)> act, sf::Transform* parent);

 private:
  /// How a copy is placed once made.
  enum class Placement { PositionRotation, Position, Local };

  sf::Routine _StartParticle(std::string obj, sf::Vec3 pos, sf::Quat rot, float time);
  sf::Routine _StartParticle(std::string obj, sf::Vec3 pos, float time);
  sf::Routine _StartParticle(std::string obj, sf::Vec3 pos, float time, sf::Transform* parent);
  sf::Routine _StartParticle(std::string obj, float time, sf::Transform* parent);
  /// The steps the four routines share.
  sf::Routine Show(std::string obj, Placement placement, sf::Vec3 pos, sf::Quat rot, float time,
                   sf::Ref<sf::Transform> parent, bool hasParent);
};

}  // namespace squadfire
