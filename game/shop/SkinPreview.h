// SkinPreview: a rotating character model in the shop wearing the hat or colour being looked at.
// PLACEHOLDER: the skin-presentation work fills the class in; the session manager only finds the
// two previews in the shop rig it creates at start-up.
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

class SkinPreview : public sf::Component {};

}  // namespace squadfire
