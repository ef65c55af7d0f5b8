#include "engine/physics/internal/TransformWatch.h"

#include "engine/scene/Transform.h"

namespace sf::detail {

TransformWatch::~TransformWatch() { Unlist(); }

void TransformWatch::Attach(TransformIndex& index, Watcher watcher) {
  Unlist();
  index_ = &index;
  watcher_ = watcher;
  for (const Link& link : chain_) index_->Add(link.transform, watcher_);
}

void TransformWatch::Unlist() {
  if (!index_) return;
  for (const Link& link : chain_) index_->Remove(link.transform, watcher_);
}

TransformWatch::Change TransformWatch::Update(const Transform& transform) {
  bool ancestorsMoved = false;
  return Update(transform, ancestorsMoved);
}

TransformWatch::Change TransformWatch::Update(const Transform& transform, bool& ancestorsMoved) {
  // Every placement or parent change bumps the changed transform's version, and a transform in the
  // chain can only be freed with its descendants, so equal pointers and versions all the way up
  // mean an unchanged world placement.
  Change change = Change::None;
  std::size_t i = 0;
  for (const Transform* at = &transform; at; at = at->parent(), ++i) {
    if (i >= chain_.size() || chain_[i].transform != at) {
      change = Change::Reparented;
      break;
    }
    if (chain_[i].version != at->version()) {
      change = Change::Moved;
      if (i > 0) ancestorsMoved = true;
    }
  }
  if (change == Change::None && i != chain_.size()) change = Change::Reparented;
  if (change != Change::None) Snapshot(transform);
  return change;
}

void TransformWatch::Snapshot(const Transform& transform) {
  // Versions are refreshed in place; the chain (and its listing) is rebuilt only when it differs.
  std::size_t i = 0;
  const Transform* at = &transform;
  for (; at && i < chain_.size() && chain_[i].transform == at; at = at->parent(), ++i) {
    chain_[i].version = at->version();
  }
  if (!at && i == chain_.size()) return;
  Unlist();
  chain_.clear();
  for (at = &transform; at; at = at->parent()) chain_.push_back({at, at->version()});
  if (index_) {
    for (const Link& link : chain_) index_->Add(link.transform, watcher_);
  }
}

}  // namespace sf::detail
