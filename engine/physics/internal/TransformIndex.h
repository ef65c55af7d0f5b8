// TransformIndex: for every transform, the records whose placement hangs on it (their own
// transform or an ancestor's). When the scene says which transforms changed, the world re-reads
// just those records instead of all of them. Transforms are keys only: never followed, so a key
// may name a transform that has gone. Adding and removing take constant time however many records
// hang on one transform (a road carries thousands of items). Internal to engine/physics.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

namespace sf {
class Transform;
}

namespace sf::detail {

struct ColliderRecord;
struct BodyRecord;

/// A record to re-read: exactly one of the two is set.
struct Watcher {
  ColliderRecord* collider = nullptr;
  BodyRecord* body = nullptr;
  friend bool operator==(const Watcher&, const Watcher&) = default;
};

class TransformIndex {
 public:
  void Add(const Transform* transform, Watcher watcher);
  void Remove(const Transform* transform, Watcher watcher);
  /// The records that hang on `transform` (nullptr: none).
  const std::vector<Watcher>* Find(const Transform* transform) const;

 private:
  // Where each watcher stands in its transform's list.
  struct Slot {
    const Transform* transform;
    const void* record;
    friend bool operator==(const Slot&, const Slot&) = default;
  };
  struct SlotHash {
    std::size_t operator()(const Slot& s) const {
      return std::hash<const void*>{}(s.transform) ^ (std::hash<const void*>{}(s.record) * 31);
    }
  };
  static Slot SlotOf(const Transform* transform, const Watcher& watcher) {
    return {transform, watcher.collider ? static_cast<const void*>(watcher.collider) : watcher.body};
  }

  std::unordered_map<const Transform*, std::vector<Watcher>> watchers_;
  std::unordered_map<Slot, std::size_t, SlotHash> slots_;
};

}  // namespace sf::detail
