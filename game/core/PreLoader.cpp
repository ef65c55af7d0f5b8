#include "game/core/PreLoader.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/Vesk.h"

namespace squadfire {

namespace {

// What the asset store hands back, kept apart from the routine's frame: the store may complete a
// request after the routine that asked for it was stopped.
template <class T>
struct Request {
  bool done = false;
  std::shared_ptr<const T> asset;
};

template <class T>
std::shared_ptr<Request<T>> Ask(const std::string& path) {
  auto request = std::make_shared<Request<T>>();
  sf::Runtime* runtime = sf::Runtime::Current();
  if (!runtime) {
    request->done = true;
    return request;
  }
  runtime->assets().LoadAsync<T>(path, [request](std::shared_ptr<const T> asset) {
    request->asset = std::move(asset);
    request->done = true;
  });
  return request;
}

}  // namespace

void PreLoader::WarnMissing(const std::string& path) {
  Vesk::LogWarning("This Path: " + path + " may not be found, therefore return null");
}

sf::Routine PreLoader::LoadObject(std::string path, ObjectCallback act, bool underParent, sf::Ref<sf::Transform> parent,
                                  bool setActive, bool active) {
  auto request = Ask<sf::Prefab>(path);
  while (!request->done) co_await sf::WaitPhysicsStep{};
  // The extra step is what every caller has always seen; keep it so that a cached asset does not
  // arrive earlier than a fresh one.
  co_await sf::WaitPhysicsStep{};

  sf::Ref<sf::SceneObject> instance;
  if (request->asset) {
    if (underParent && !parent) {
      sf::Log::Warning("PreLoader: the parent for \"" + path + "\" was destroyed before the load ended; no instance");
    } else if (sf::Runtime* runtime = sf::Runtime::Current()) {
      instance = runtime->assets().Spawn(*request->asset, parent.Get());
    }
  }
  if (!instance) {
    WarnMissing(path);
    if (act) act(nullptr);
    co_return;
  }
  if (act) act(instance.Get());
  // Resolve again: the callback owns the instance now and may have done anything with it.
  if (setActive && instance) instance->SetShown(active);
}

sf::Routine PreLoader::Load(std::string path, ObjectCallback act) {
  return LoadObject(std::move(path), std::move(act), false, nullptr, false, true);
}

sf::Routine PreLoader::Load(std::string path, ObjectCallback act, sf::Transform* parent) {
  // A parent given now and destroyed before the load ends must not turn into a root instance.
  return LoadObject(std::move(path), std::move(act), parent != nullptr, parent, false, true);
}

sf::Routine PreLoader::Load(std::string path, ObjectCallback act, bool active) {
  return LoadObject(std::move(path), std::move(act), false, nullptr, true, active);
}

sf::Routine PreLoader::Load(std::string path, ObjectCallback act, sf::Transform* parent, bool active) {
  return LoadObject(std::move(path), std::move(act), parent != nullptr, parent, true, active);
}

sf::Routine PreLoader::LoadRaw(std::string path, TemplateCallback act) {
  auto request = Ask<sf::Prefab>(path);
  while (!request->done) co_await sf::WaitPhysicsStep{};
  co_await sf::WaitPhysicsStep{};
  if (!request->asset) WarnMissing(path);
  if (act) act(request->asset);
}

sf::Routine PreLoader::LoadAudio(std::string path, AudioCallback act) {
  auto request = Ask<sf::AudioClip>(path);
  while (!request->done) co_await sf::WaitPhysicsStep{};
  co_await sf::WaitPhysicsStep{};
  if (!request->asset) WarnMissing(path);
  if (act) act(request->asset);
}

}  // namespace squadfire
