#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace sf {

Scene::Scene(Runtime* runtime) : runtime_(runtime) {}

Scene::~Scene() {
  tearingDown_ = true;
  while (!roots_.empty()) DestroyNow(&roots_.back()->object());
}

Runtime& Scene::runtime() const {
  assert(runtime_ && "this scene has no runtime");
  return *runtime_;
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  if (parent) {
    o.transform_.parent_ = parent;
    parent->children_.push_back(&o.transform_);
    o.shown_ = parent->object().shown();
  } else {
    roots_.push_back(&o.transform_);
  }
  return o;
}

void Scene::MarkDestroy(SceneObject& o) {
  o.destroyPending_ = true;
  for (Transform* c : o.transform_.children_) MarkDestroy(c->object());
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyPending_) return;
  MarkDestroy(*object);
  destroyQueue_.push_back(object);
}

void Scene::DestroyNow(SceneObject* object) {
  if (!object) return;
  MarkDestroy(*object);
  Delete(object);
  std::erase_if(destroyQueue_, [](SceneObject* o) { return !o->Alive(); });
  std::erase_if(objects_, [](const auto& o) { return o->destroyPending_ && !o->Alive(); });
  std::erase_if(components_, [](Component* c) { return c == nullptr; });
}

// Runs the goodbye hooks of a subtree, detaches it and frees it. Components are nulled out of
// components_ here; the caller compacts the list.
void Scene::Delete(SceneObject* root) {
  std::vector<SceneObject*> subtree;
  root->VisitSubtree(true, [&](SceneObject& o) {
    subtree.push_back(&o);
    return true;
  });
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->live_) {
        c->live_ = false;
        c->Hidden();
      }
      c->StopAllRoutines();
      c->Destroyed();
    }
  }
  auto& sib = root->transform_.Siblings();
  sib.erase(std::remove(sib.begin(), sib.end(), &root->transform_), sib.end());
  std::unordered_set<const Component*> dead;
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) dead.insert(c.get());
    o->ExpireAll();
  }
  for (Component*& c : components_) {
    if (dead.count(c)) c = nullptr;
  }
  // Freed by the owner list's compaction (unique_ptr), after which nothing points at them.
}

void Scene::FlushDestroyed() {
  // Hooks run here may destroy more; keep going until the queue is empty.
  bool any = false;
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (SceneObject* o : queue) {
      if (o->Alive()) Delete(o);
    }
    any = true;
  }
  if (removalPending_) {
    removalPending_ = false;
    for (auto& o : objects_) {
      if (!o->Alive()) continue;
      auto& list = o->components_;
      for (auto& c : list) {
        if (!c->removePending_) continue;
        c->RefreshLive();
        c->StopAllRoutines();
        c->Destroyed();
        c->Expire();
        std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
      }
      std::erase_if(list, [](const auto& c) { return !c->Alive(); });
    }
    any = true;
  }
  if (any) {
    std::erase_if(components_, [](Component* c) { return c == nullptr; });
    std::erase_if(objects_, [](const auto& o) { return !o->Alive(); });
  }
}

void Scene::DestroyUnkept() {
  for (Transform* root : std::vector<Transform*>(roots_)) {
    if (!root->object().persistent()) DestroyNow(&root->object());
  }
}

SceneObject* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Transform* r : roots_) {
    if (r->object().name() != first || r->object().destroyPending_) continue;
    if (slash == std::string_view::npos) return &r->object();
    if (Transform* t = r->Find(path.substr(slash + 1))) return &t->object();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::AllTagged(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_) {
    if (o->shown_ && !o->destroyPending_ && o->tag_ == tag) out.push_back(o.get());
  }
  return out;
}

int Scene::Send(SceneObject& target, std::string_view message, const MessageArg& arg) {
  // Components leave an object only at the end of the frame, so indices hold during the send; a
  // component a handler adds is not called by this send.
  int handled = 0;
  const std::size_t count = target.components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = target.components_[i].get();
    if (const MessageHandler* h = c->type().FindMessage(message)) {
      (*h)(*c, arg);
      ++handled;
    }
  }
  if (handled == 0) {
    Log::Error("Send \"" + std::string(message) + "\" has no receiver on \"" + target.name() + "\"");
  }
  return handled;
}

std::vector<Component*> Scene::LiveSnapshot() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (Component* c : components_) {
    if (c && c->Live()) out.push_back(c);
  }
  return out;
}

// A component destroyed during a phase is still called in that phase: it works until the frame ends.
void Scene::RunPhysicsSteps() {
  for (Component* c : LiveSnapshot()) {
    if (c->started_ && c->Live()) c->PhysicsStep();
  }
}

void Scene::RunStarts() {
  for (Component* c : LiveSnapshot()) {
    if (!c->started_ && c->Live()) {
      c->started_ = true;
      c->Started();
    }
  }
}

void Scene::RunFrames() {
  for (Component* c : LiveSnapshot()) {
    if (c->started_ && c->Live()) c->Frame();
  }
}

}  // namespace sf
