#include "engine/platform/Input.h"

namespace sf {

void Input::BeginFrame() {}

}  // namespace sf
