#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/RoutineScheduler.h"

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
  objects_.push_back({++objectsMade_, std::make_unique<SceneObject>(*this, std::move(name))});
  ++liveObjects_;
  SceneObject& o = *objects_.back().object;
  o.creationNumber_ = objectsMade_;
  FileUnderTag(o, o.tag_);
  if (parent) {
    o.transform_.parent_ = parent;
    parent->children_.push_back(&o.transform_);
    o.shown_ = parent->object().shown();
  } else {
    roots_.push_back(&o.transform_);
  }
  return o;
}

void Scene::Register(Component& c) {
  c.creationNumber_ = ++componentsMade_;
  const auto type = static_cast<std::size_t>(c.type().index());
  if (type >= byType_.size()) byType_.resize(type + 1);
  byType_[type].Insert({c.object().creationNumber_, c.creationNumber_}, &c);
  TrackLive(c);
}

void Scene::Unregister(Component& c) {
  byType_[static_cast<std::size_t>(c.type().index())].Remove({c.object().creationNumber_, c.creationNumber_});
  if (c.inHookLists_) {
    const ComponentKey key{0, c.creationNumber_};
    starts_.Remove(key);
    frames_.Remove(key);
    steps_.Remove(key);
    c.inHookLists_ = false;
  }
}

void Scene::TrackLive(Component& c) {
  const bool live = c.enabled_ && c.object_->shown_;
  if (live == c.inHookLists_) return;
  c.inHookLists_ = live;
  const ComponentHooks& hooks = c.type().hooks;
  const ComponentKey key{0, c.creationNumber_};
  if (live) {
    if (hooks.any() && !c.started_) starts_.Insert(key, &c);
    if (hooks.frame) frames_.Insert(key, &c);
    if (hooks.physicsStep) steps_.Insert(key, &c);
  } else {
    starts_.Remove(key);
    frames_.Remove(key);
    steps_.Remove(key);
  }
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
  graveyard_.clear();
}

namespace {
// Depth first, in child order, hidden objects too.
void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (Transform* child : o.transform().children()) CollectSubtree(child->object(), out);
}
}  // namespace

// Runs the goodbye hooks of a subtree, detaches it and takes it out of every list. The objects go
// to the graveyard, freed at the end of the flush (or of DestroyNow), after which nothing points at
// them.
void Scene::Delete(SceneObject* root) {
  std::vector<SceneObject*> subtree;
  CollectSubtree(*root, subtree);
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
  for (SceneObject* o : subtree) {
    UnfileFromTag(*o);
    for (auto& c : o->components_) Unregister(*c);
    o->ExpireAll();
    if (runtime_) {
      for (auto& c : o->components_) runtime_->routines().Forget(c.get());
    }
    Bury(*o);
  }
}

void Scene::Bury(SceneObject& o) {
  auto at = std::lower_bound(objects_.begin(), objects_.end(), o.creationNumber_,
                             [](const ObjectSlot& e, std::uint64_t n) { return e.number < n; });
  if (at == objects_.end() || at->object.get() != &o) return;
  graveyard_.push_back(std::move(at->object));
  --liveObjects_;
  if (++objectHoles_ > 32 && objectHoles_ * 2 > objects_.size()) {
    std::erase_if(objects_, [](const ObjectSlot& e) { return e.object == nullptr; });
    objectHoles_ = 0;
  }
}

void Scene::FlushDestroyed() {
  // Hooks run here may destroy more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (SceneObject* o : queue) {
      if (o->Alive()) Delete(o);
    }
  }
  RemoveDetached();
  graveyard_.clear();
}

void Scene::RemoveDetached() {
  if (removals_.empty()) return;
  // By object in creation order, then component order: the order the goodbyes have always had.
  std::vector<Component*> due;
  for (const Ref<Component>& r : removals_) {
    if (Component* c = r.Get()) due.push_back(c);
  }
  removals_.clear();
  std::sort(due.begin(), due.end(), [](const Component* a, const Component* b) {
    return ComponentKey{a->object().creationNumber_, a->creationNumber_} <
           ComponentKey{b->object().creationNumber_, b->creationNumber_};
  });
  due.erase(std::unique(due.begin(), due.end()), due.end());
  std::vector<SceneObject*> touched;
  for (Component* c : due) {
    c->RefreshLive();
    c->StopAllRoutines();
    c->Destroyed();
    Unregister(*c);
    c->Expire();
    if (runtime_) runtime_->routines().Forget(c);
    if (touched.empty() || touched.back() != &c->object()) touched.push_back(&c->object());
  }
  for (SceneObject* o : touched) std::erase_if(o->components_, [](const auto& c) { return !c->Alive(); });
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
  if (tag == kUntagged) {
    for (const ObjectSlot& slot : objects_) {
      SceneObject* o = slot.object.get();
      if (o && o->shown_ && !o->destroyPending_ && o->tag_ == tag) out.push_back(o);
    }
    return out;
  }
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return out;
  for (SceneObject* o : it->second) {
    if (o->shown_ && !o->destroyPending_) out.push_back(o);
  }
  return out;
}

namespace {
bool MadeBefore(const SceneObject* a, std::uint64_t n) { return a->creationNumber() < n; }
}  // namespace

void Scene::FileUnderTag(SceneObject& o, const std::string& tag) {
  if (tag == kUntagged) return;  // nearly every object: found by a walk instead
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) it = tagged_.emplace(tag, std::vector<SceneObject*>()).first;
  std::vector<SceneObject*>& list = it->second;
  list.insert(std::lower_bound(list.begin(), list.end(), o.creationNumber_, MadeBefore), &o);
}

void Scene::UnfileFromTag(SceneObject& o) {
  if (o.tag_ == kUntagged) return;
  auto it = tagged_.find(o.tag_);
  if (it == tagged_.end()) return;
  std::vector<SceneObject*>& list = it->second;
  auto at = std::lower_bound(list.begin(), list.end(), o.creationNumber_, MadeBefore);
  if (at != list.end() && *at == &o) list.erase(at);
}

void Scene::Retag(SceneObject& o, const std::string& tag) {
  UnfileFromTag(o);
  FileUnderTag(o, tag);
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

std::vector<Component*>& Scene::Snapshot(const ComponentList& list, std::vector<Component*>& into) const {
  into.clear();
  for (const ComponentList::Entry& e : list.entries()) {
    if (e.component) into.push_back(e.component);
  }
  return into;
}

// Each phase calls the components live when it began, in creation order; one destroyed during the
// phase is still called: it works until the frame ends. The snapshot is the scene's own buffer,
// taken out for the phase so that a phase run from inside another gets one of its own.
void Scene::RunPhysicsSteps() {
  std::vector<Component*> live = std::move(snapshot_);
  for (Component* c : Snapshot(steps_, live)) {
    if (c->started_ && c->enabled_ && c->object_->shown_) c->PhysicsStep();
  }
  snapshot_ = std::move(live);
}

void Scene::RunStarts() {
  std::vector<Component*> live = std::move(snapshot_);
  for (Component* c : Snapshot(starts_, live)) {
    if (!c->started_ && c->enabled_ && c->object_->shown_) {
      c->started_ = true;
      c->Started();
    }
  }
  // Started ones leave the list (unless a Started() hook destroyed them: then they have left).
  for (Component* c : live) {
    if (c->Alive() && c->started_) starts_.Remove({0, c->creationNumber_});
  }
  snapshot_ = std::move(live);
}

void Scene::RunFrames() {
  std::vector<Component*> live = std::move(snapshot_);
  for (Component* c : Snapshot(frames_, live)) {
    if (c->started_ && c->enabled_ && c->object_->shown_) c->Frame();
  }
  snapshot_ = std::move(live);
}

}  // namespace sf
