// TransformIndex: for every transform, the records whose placement hangs on it (their own
// transform or an ancestor's). When the scene says which transforms changed, the world re-reads
// just those records instead of all of them. Transforms are keys only: never followed, so a key
// may name a transform that has gone. Internal to engine/physics.
#pragma once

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
  std::unordered_map<const Transform*, std::vector<Watcher>> watchers_;
};

}  // namespace sf::detail
