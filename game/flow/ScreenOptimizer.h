// ScreenOptimizer: measures the frame rate every frame and can lower the rendering resolution
// once, in proportion to the measured rate, so a slow device draws fewer pixels. It also offers
// three fixed steps (100 %, 75 %, 50 % of the screen size on each axis) and writes what it
// measures to four optional labels. The check is requested once (CheckFPS) and carried out on the
// first frame at least 3 s after the component started; later requests do nothing.
//
// The screen size is recorded before the first frame; a fixed step asked for earlier records it
// then. "ResoAfter" labels show the rendering resolution as the screen reports it after a change.
// Main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace squadfire {

class ScreenOptimizer : public sf::Component {
 public:
  /// Designer-set start value of the smoothed frame time, seconds.
  float deltaTime = 0;
  /// Optional labels: the current frame rate, the check's average frame rate, the screen size at
  /// start, and the resolution after a change. Each is written only when set.
  sf::Ref<sf::Text> fpsText;
  sf::Ref<sf::Text> avgFpsText;
  sf::Ref<sf::Text> reso;
  sf::Ref<sf::Text> resoAfter;

  /// Prefab fields: "deltaTime", "fpsText", "avgFpsText", "reso", "resoAfter".
  static void Describe(sf::ComponentType& t);

  /// Requests the one resolution check; only the first call has an effect.
  void CheckFPS();
  /// Renders at the full screen size.
  void ChangeResolutionNormal();
  /// Renders at 75 % of the screen size on each axis.
  void ChangeResolutionTo75();
  /// Renders at 50 % of the screen size on each axis.
  void ChangeResolution50();

  /// The smoothed frame rate, 1 / deltaTime.
  float Fps() const { return fps; }

  void Started() override;
  void Frame() override;

 private:
  void RecordScreen();
  /// Sets the resolution to ⌈k × size⌉ on each axis and shows it on resoAfter, followed by `note`.
  void ChangeResolution(double k, const char* note);
  /// The automatic change for frame rate `f`.
  void ChangeResolutionFor(float f);

  int scrWidth = 0;
  int scrHeight = 0;
  float fps = 0;
  float t = 0;
  bool checkFPS = false;
  bool firstCheck = false;
  bool scrn = false;
  float aFps = 0;
  int fCount = 0;
};

}  // namespace squadfire
