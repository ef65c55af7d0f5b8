/*
 * Answers Bullet's broadphase from cheap to costly: first the layer masks in the two handles, then
 * the entries behind their user pointers, compared by owner and kind.
 */
#include "engine/physics/internal/PairFilter.h"

#include <cassert>

namespace sf::detail {

namespace {
const PairEntry* EntryOf(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return object ? static_cast<const PairEntry*>(object->getUserPointer()) : nullptr;
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  // The layers first, from the handles themselves (MaskOf): the entries are three loads away.
  if (!layers_.AnyCollide(static_cast<std::uint32_t>(proxy0->m_collisionFilterMask),
                          static_cast<std::uint32_t>(proxy1->m_collisionFilterMask))) {
    return false;
  }
  const PairEntry* a = EntryOf(proxy0);
  const PairEntry* b = EntryOf(proxy1);
  // Two entries whose owners are both null also compare equal, so they never pair.
  if (!a || !b || a->owner == b->owner) return false;
  assert(static_cast<std::uint32_t>(proxy0->m_collisionFilterMask) == a->layers &&
         static_cast<std::uint32_t>(proxy1->m_collisionFilterMask) == b->layers);
  if (a->trigger || b->trigger) {
    // A body with no solid collider fails here; its triggers pair through their own entries.
    return (a->attached || b->attached) && (a->trigger || a->solid) && (b->trigger || b->solid);
  }
  // Kinematic bodies are not dynamic, so two of them never pair.
  return a->solid && b->solid && (a->dynamic || b->dynamic);
}

}  // namespace sf::detail
