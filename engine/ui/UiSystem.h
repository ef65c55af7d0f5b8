// Hands this frame's pointer input to the topmost interactable widget.
#pragma once

namespace sf {

class Input;
class Scene;

class UiSystem {
 public:
  void DispatchPointer(Input& input, Scene& scene);
};

}  // namespace sf
