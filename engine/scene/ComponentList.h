// ComponentList: components kept in the order of a key (creation order, or object then component
// creation order), the way the scene keeps its per-hook and per-type lists. Entries are added in
// order (nearly always at the end) and leave a hole when they go, so removal never touches another
// component; the holes are squeezed out once they are many. Internal to engine/scene.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sf {

class Component;

/// Where a component stands in creation order: its object's number, then its own.
struct ComponentKey {
  std::uint64_t object = 0;
  std::uint64_t component = 0;
  friend auto operator<=>(const ComponentKey&, const ComponentKey&) = default;
};

class ComponentList {
 public:
  struct Entry {
    ComponentKey key;
    Component* component;  // nullptr: a hole
  };

  /// Puts `component` at its place by `key` (keys are unique).
  void Insert(const ComponentKey& key, Component* component) {
    if (entries_.empty() || entries_.back().key < key) {
      entries_.push_back({key, component});
      return;
    }
    entries_.insert(LowerBound(key), {key, component});
  }
  /// Takes the component with `key` out, if it is in.
  void Remove(const ComponentKey& key) {
    auto at = LowerBound(key);
    if (at == entries_.end() || at->key != key || !at->component) return;
    at->component = nullptr;
    // Squeezed when holes are half the list: each removal pays for a constant share of the copy.
    if (++holes_ > 32 && holes_ * 2 > entries_.size()) Compact();
  }
  /// The entries in key order, holes included.
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.size() == holes_; }
  /// Any live component, to learn the list's type from (nullptr when empty).
  Component* Sample() const {
    for (const Entry& e : entries_) {
      if (e.component) return e.component;
    }
    return nullptr;
  }

 private:
  std::vector<Entry>::iterator LowerBound(const ComponentKey& key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& e, const ComponentKey& k) { return e.key < k; });
  }
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = 0;
  }

  std::vector<Entry> entries_;
  std::size_t holes_ = 0;
};

}  // namespace sf
