// UiRenderer: the 2D pass drawn after the 3D scene. It owns the GL objects for widgets (one
// shader, one dynamic vertex buffer, the glyph atlases and widget pictures) and draws, in order:
//   1. WorldText labels (the gates' "+10", "x2") in the 3D world, with the view-projection,
//      hidden where the scene's depth (when the target still holds it) has something nearer;
//   2. world widgets (bars, bubbles, coin texts on 3D objects; see UiWorldWidgets.h), farthest
//      first, flat on the screen over the scene;
//   3. every live root canvas by sort order, each depth first (see Canvas.h), scaled to the screen
//      by the canvas rules — the game's screens, its transition cover, then the simulated ad's
//      cover and banner (UiAdOverlay.h), which sort over everything.
// Widget positions are screen pixels of runtime().screen(); the pass maps them onto the
// framebuffer it is given, so a lowered rendering resolution scales the interface with the scene.
// The pass turns face culling and the scissor off and blending on while it draws (depth testing
// only for the labels, never writing depth), and puts them back as it found them.
//
// Init and Draw need the GL context current on the main thread; destroy the renderer while the
// context is still current. Nothing here may be called from other threads.
#pragma once

#include <memory>

#include "engine/math/Math.h"

namespace sf {
class Runtime;
}

namespace sf::gl {

class RenderViewPass;
class UiRendererState;
class UiAdOverlay;

/// Draws the user interface of one runtime into the current GL framebuffer.
class UiRenderer {
 public:
  /// Keeps `runtime`; makes no GL calls until Init.
  explicit UiRenderer(Runtime& runtime);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Builds the shader and buffers; false (with an error line) when GL refuses. Fonts are baked
  /// when a text first needs them.
  bool Init();
  /// Draws the interface into a framebuffer of `width`×`height` pixels; `viewProjection` (the main
  /// camera's) places labels and world widgets; `views` holds this frame's RenderView pictures
  /// (none: those widgets show only their image and text). Does nothing before a successful Init.
  void Draw(int width, int height, const glm::mat4& viewProjection, const RenderViewPass* views = nullptr);

  /// The simulated ad's overlay (its close button, for tests and tools).
  UiAdOverlay& adOverlay();
  /// GL draw calls the last Draw issued.
  int lastDrawCalls() const { return lastDrawCalls_; }

 private:
  Runtime& runtime_;
  std::unique_ptr<UiRendererState> state_;
  int lastDrawCalls_ = 0;
};

}  // namespace sf::gl
