/*
 * Brings components into an object, takes them out, and works out whether the object is shown.
 * Both ways of attaching end in Adopt, which stores the component and registers it with the scene
 * before its hooks run. Removal only flags and queues the component here; the scene finishes it
 * later. A change of the shown state travels down the children through RefreshActive, which
 * Transform::SetParent also calls after a move.
 */
#include "engine/scene/SceneObject.h"

#include <cxxabi.h>

#include <algorithm>

#include "engine/scene/Scene.h"

namespace sf {

std::string detail::DemangledName(const std::type_info& info) {
  int status = 0;
  char* name = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && name) ? name : info.name();
  std::free(name);
  // The registry names types without their namespace ("sf::Button" is "Button").
  if (const auto colon = out.rfind("::"); colon != std::string::npos) out = out.substr(colon + 2);
  return out;
}

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), transform_(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::Adopt(std::unique_ptr<Component> component, const ComponentType& type, bool runCreated) {
  Component* c = component.get();
  // Owner and type are set before Register, because the scene files components by their exact
  // type.
  c->object_ = this;
  c->type_ = &type;
  components_.push_back(std::move(component));
  scene_.Register(*c);
  if (runCreated) CompleteCreation(*c);
}

void SceneObject::CompleteCreation(Component& c) {
  c.Created();
  c.RefreshLive();
}

Component* SceneObject::AttachOfType(const ComponentType& type, bool runCreated) {
  if (!type.make) {
    Log::Error("component type " + type.name() + " cannot be created by name");
    return nullptr;
  }
  auto owned = type.make();
  Component* raw = owned.get();
  Adopt(std::move(owned), type, runCreated);
  return raw;
}

void SceneObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  scene_.Retag(*this, tag);
  tag_ = std::move(tag);
}

void SceneObject::Detach(Component* component) {
  // A repeated request stops at removePending_, so a component is queued for removal once.
  if (!component || &component->object() != this || component->removePending_) return;
  component->removePending_ = true;
  scene_.Detached(*component);
}

void SceneObject::SetShown(bool active) {
  if (shownSelf_ == active) return;
  shownSelf_ = active;
  Transform* parent = transform_.parent();
  RefreshActive(parent ? parent->object().shown() : true);
}

void SceneObject::RefreshActive(bool parentActive) {
  // With its own flag set under a hidden parent this gives true && false: the object stays hidden
  // until the parent is shown.
  const bool now = shownSelf_ && parentActive;
  if (now == shown_) return;  // descendants follow this object, so they are unchanged too
  // Stored before the walk, so a hook that reads shown() sees the new state.
  shown_ = now;
  // Walk a copy: a hook may reparent or create children.
  for (auto* c : std::vector<Component*>([&] {
         std::vector<Component*> v;
         for (auto& owned : components_) v.push_back(owned.get());
         return v;
       }())) {
    c->RefreshLive();
  }
  for (Transform* child : std::vector<Transform*>(transform_.children())) child->object().RefreshActive(now);
}

void SceneObject::ExpireAll() {
  for (auto& c : components_) c->Expire();
  Expire();
}

}  // namespace sf
