// Base: the enemy base at the end of the road; the finish routine places the reward at it.
// PLACEHOLDER: the base work fills the class in (hit points, defenders, destruction); it has no
// operations yet.
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

class Base : public sf::Component {};

}  // namespace squadfire
