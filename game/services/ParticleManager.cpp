#include "game/services/ParticleManager.h"

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/scene/Scene.h"
#include "game/core/Const.h"
#include "game/core/Vesk.h"

namespace squadfire {

void ParticleManager::StartParticle(const std::string& obj, const sf::Vec3& pos, const sf::Quat& rot, float time) {
  StartRoutine(_StartParticle(obj, pos, rot, time));
}

void ParticleManager::StartParticle(const std::string& obj, const sf::Vec3& pos, float time) {
  StartRoutine(_StartParticle(obj, pos, time));
}

void ParticleManager::StartParticle(const std::string& obj, const sf::Vec3& pos, float time, sf::Transform* parent) {
  StartRoutine(_StartParticle(obj, pos, time, parent));
}

void ParticleManager::StartParticle(const std::string& obj, float time, sf::Transform* parent) {
  StartRoutine(_StartParticle(obj, time, parent));
}

sf::Routine ParticleManager::_StartParticle(std::string obj, sf::Vec3 pos, sf::Quat rot, float time) {
  return Show(std::move(obj), Placement::PositionRotation, pos, rot, time, nullptr, false);
}

sf::Routine ParticleManager::_StartParticle(std::string obj, sf::Vec3 pos, float time) {
  return Show(std::move(obj), Placement::Position, pos, sf::Quat{1, 0, 0, 0}, time, nullptr, false);
}

sf::Routine ParticleManager::_StartParticle(std::string obj, sf::Vec3 pos, float time, sf::Transform* parent) {
  return Show(std::move(obj), Placement::Position, pos, sf::Quat{1, 0, 0, 0}, time, parent, parent != nullptr);
}

sf::Routine ParticleManager::_StartParticle(std::string obj, float time, sf::Transform* parent) {
  return Show(std::move(obj), Placement::Local, sf::Vec3{0}, sf::Quat{1, 0, 0, 0}, time, parent, parent != nullptr);
}

sf::Routine ParticleManager::Show(std::string obj, Placement placement, sf::Vec3 pos, sf::Quat rot, float time,
                                  sf::Ref<sf::Transform> parent, bool hasParent) {
  co_await sf::WaitPhysicsStep{};
  // A shooter may die while its muzzle flash loads; then there is nothing left to attach it to.
  if (hasParent && !parent) co_return;

  sf::Ref<sf::SceneObject> copy;
  // Named, not temporaries of the co_await expression: g++ 12 may destroy those twice.
  std::function<void(sf::SceneObject*)> keep = [&copy](sf::SceneObject* made) { copy = made; };
  std::string path = std::string(Const::PARTICLE_PATH) + obj;
  co_await LoadParticle(std::move(path), std::move(keep), parent.Get());
  if (!copy) co_return;

  // The copy is already under its parent, so a world position lands where asked whatever the
  // parent's own placement, and from here on the copy moves with the parent.
  switch (placement) {
    case Placement::PositionRotation:
      copy->transform().SetPosition(pos);
      copy->transform().SetRotation(rot);
      break;
    case Placement::Position: copy->transform().SetPosition(pos); break;
    case Placement::Local: break;
  }
  runtime().trace().Write("effect", {{"name", obj}});

  co_await sf::WaitPhysicsStep{};
  co_await sf::WaitSeconds{time};
  // A lifetime of 0 hands the copy to its parent (or the level) for good.
  if (time != 0 && copy) scene().Destroy(copy.Get());
}

sf::Routine ParticleManager::LoadParticle(std::string path, std::function<void(sf::SceneObject*)> act,
                                          sf::Transform* parent) {
  const bool hasParent = parent != nullptr;
  const sf::Ref<sf::Transform> parentRef(parent);
  // The load may complete after this routine has been stopped; the callback must not reach into
  // its frame then, so the result goes through a shared record.
  struct Request {
    bool done = false;
    std::shared_ptr<const sf::Prefab> prefab;
  };
  auto request = std::make_shared<Request>();
  runtime().assets().LoadAsync<sf::Prefab>(path, [request](std::shared_ptr<const sf::Prefab> prefab) {
    request->prefab = std::move(prefab);
    request->done = true;
  });
  while (!request->done) co_await sf::WaitPhysicsStep{};
  co_await sf::WaitPhysicsStep{};

  sf::SceneObject* made = nullptr;
  if (request->prefab && (!hasParent || parentRef)) {
    made = runtime().assets().Spawn(*request->prefab, parentRef.Get());
  }
  if (!made) Vesk::LogWarning("This Path: " + path + " may not be found, therefore return null");
  if (act) act(made);
}

}  // namespace squadfire
