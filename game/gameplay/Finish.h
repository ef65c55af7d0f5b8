// Finish: marks the finish line of a stage. It holds nothing; the level controller reads its
// object's world z as the finish position, and the leader knows the line by its trigger's tag.
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

/// The finish line marker.
class Finish : public sf::Component {};

}  // namespace squadfire
