// UiAdOverlay: what the window shows of the simulated ad network — while a full-screen ad covers
// the screen, a dark full-screen cover with the ad's kind, a countdown of the seconds left and a
// close button; while the banner is up, a strip at the top or bottom of the screen.
//
// It is made of ordinary widgets on a canvas of its own, sorted over every other canvas, so the
// pointer reaches it the way it reaches any widget: the cover's input blocker keeps taps from the
// game's screens under it, and a tap on the close button (pointer down and up over it) calls
// SimulatedAdNetwork::CloseShownAd. The canvas is made on first need (a run that never shows an ad
// has no trace of it in its scene), kept across scene loads and hidden from hierarchy listings;
// a second renderer of the same runtime uses the one already there.
// Update() follows the network; the renderer calls it once per drawn frame, so the cover appears
// and takes the pointer from the frame after Show. Main thread only.
#pragma once

#include "engine/scene/Ref.h"

namespace sf {
class Runtime;
class SceneObject;
class Text;
class Button;
}  // namespace sf

namespace sf::gl {

class UiAdOverlay {
 public:
  /// Keeps the canvas above this sort order (over every screen of the game).
  static constexpr int kSortOrder = 1 << 30;
  /// Name of the overlay's root object.
  static constexpr const char* kObjectName = "AdOverlay";

  explicit UiAdOverlay(Runtime& runtime) : runtime_(runtime) {}
  ~UiAdOverlay();
  UiAdOverlay(const UiAdOverlay&) = delete;
  UiAdOverlay& operator=(const UiAdOverlay&) = delete;

  /// Shows, updates or hides the cover and the banner as the ad network stands now.
  void Update();

  /// The overlay's root (nullptr before it was first needed).
  SceneObject* root() const { return root_.Get(); }
  /// The cover's close button (nullptr before the overlay was made).
  Button* closeButton() const { return close_.Get(); }

 private:
  /// Takes over an overlay another renderer of the runtime made; false when there is none.
  bool Adopt();
  void Build();

  Runtime& runtime_;
  Ref<SceneObject> root_;
  Ref<SceneObject> cover_;
  Ref<SceneObject> banner_;
  Ref<Text> title_;
  Ref<Text> countdown_;
  Ref<Button> close_;
};

}  // namespace sf::gl
