/*
 * Decides pairing from the PairEntry behind each proxy's user pointer, refusing when either is
 * null and testing owner and layers before kind.
 */
#include "engine/physics/internal/PairFilter.h"

#include "engine/physics/internal/Records.h"

namespace sf::detail {

namespace {
const PairEntry* EntryOf(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return object ? static_cast<const PairEntry*>(object->getUserPointer()) : nullptr;
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const PairEntry* a = EntryOf(proxy0);
  const PairEntry* b = EntryOf(proxy1);
  if (!a || !b || a->owner == b->owner) return false;
  if (!layers_.AnyCollide(a->layers, b->layers)) return false;
  if (a->trigger || b->trigger) {
    // A body without solid colliders is attached but neither trigger nor solid, so the last two
    // tests stop it firing triggers.
    return (a->attached || b->attached) && (a->trigger || a->solid) && (b->trigger || b->solid);
  }
  return a->solid && b->solid && (a->dynamic || b->dynamic);
}

}  // namespace sf::detail
