#include "engine/tween/TweenSystem.h"

namespace sf {

void TweenSystem::Advance(float, float) {}

}  // namespace sf
