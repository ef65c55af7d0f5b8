// GetSkin: the rotating reward model behind the win screen that shows the next treasure hat.
// PLACEHOLDER: the skin-presentation work fills the class in; the session manager only finds it in
// the reward rig it creates at start-up.
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

class GetSkin : public sf::Component {};

}  // namespace squadfire
