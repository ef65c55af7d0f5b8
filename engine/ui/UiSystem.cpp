#include "engine/ui/UiSystem.h"

namespace sf {

void UiSystem::DispatchPointer(Input&, Scene&) {}

}  // namespace sf
