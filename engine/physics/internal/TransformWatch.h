// TransformWatch: notices when a transform's world placement may have changed since the last
// look, by remembering the version of the transform and of each ancestor (an ancestor's move does
// not bump the transform's own version). Cheap: pointer and counter compares, no matrices.
// A watch attached to a TransformIndex keeps its chain listed there. Internal to engine/physics.
#pragma once

#include <vector>

#include "engine/physics/internal/TransformIndex.h"

namespace sf {
class Transform;
}

namespace sf::detail {

class TransformWatch {
 public:
  /// What changed since the last look.
  enum class Change { None, Moved, Reparented };

  TransformWatch() = default;
  ~TransformWatch();
  TransformWatch(const TransformWatch&) = delete;
  TransformWatch& operator=(const TransformWatch&) = delete;

  /// Lists the watched chain in `index` as `watcher` from the next snapshot on.
  void Attach(TransformIndex& index, Watcher watcher);
  /// Compares with the last look and remembers this one.
  Change Update(const Transform& transform);
  /// The same; `ancestorsMoved` tells whether a transform above the watched one changed.
  Change Update(const Transform& transform, bool& ancestorsMoved);
  /// Remembers the transform as it is now.
  void Snapshot(const Transform& transform);

 private:
  struct Link {
    const Transform* transform;
    unsigned version;
  };
  void Unlist();
  std::vector<Link> chain_;  // the transform first, then its ancestors up to the root
  TransformIndex* index_ = nullptr;
  Watcher watcher_;
};

}  // namespace sf::detail
