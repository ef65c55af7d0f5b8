// Finish: marks the finish line of a stage; the level controller reads its world z.
// PLACEHOLDER: the finish work fills the class in; it has no operations yet.
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

class Finish : public sf::Component {};

}  // namespace squadfire
