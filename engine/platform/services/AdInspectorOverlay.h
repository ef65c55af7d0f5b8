// AdInspectorOverlay: the simulated ad network's inspector, a debugging overlay of ordinary
// widgets on a canvas of its own, just under the covering ad. It lists, for every format, how many
// loaded ads can be shown, how many loads are under way and whether one is on screen, and whether
// the network has started; a panel over the game's screens keeps taps from them, and its Close
// button takes it away. Made on first Open, kept across scene loads and hidden from hierarchy
// listings; its objects are found by path like any others ("AdInspector/Panel/Rewarded").
//
// Update() follows the network while the overlay is shown; Services::Tick calls it once a frame.
// Main thread only.
#pragma once

#include <array>

#include "engine/platform/services/AdTypes.h"
#include "engine/scene/Ref.h"

namespace sf {

class Runtime;
class SceneObject;
class Text;
class Button;
class SimulatedAdNetwork;

class AdInspectorOverlay {
 public:
  /// Drawn over every screen of the game, under the covering ad.
  static constexpr int kSortOrder = (1 << 30) - 1;
  /// Name of the overlay's root object.
  static constexpr const char* kObjectName = "AdInspector";
  /// The object name of `format`'s line under "AdInspector/Panel" ("Rewarded", "AppOpen"...).
  static const char* LineName(AdFormat format);

  AdInspectorOverlay(Runtime& runtime, SimulatedAdNetwork& network) : runtime_(runtime), network_(network) {}
  ~AdInspectorOverlay();
  AdInspectorOverlay(const AdInspectorOverlay&) = delete;
  AdInspectorOverlay& operator=(const AdInspectorOverlay&) = delete;

  /// Shows the overlay (making it on first use) with the network's state as it is now.
  void Open();
  /// Takes the overlay off the screen.
  void Close();
  /// Whether it is on screen.
  bool shown() const;
  /// Refreshes the lines while shown.
  void Update();

 private:
  void Build();

  Runtime& runtime_;
  SimulatedAdNetwork& network_;
  Ref<SceneObject> root_;
  Ref<Text> networkLine_;
  std::array<Ref<Text>, kAdFormatCount> lines_;
  Ref<Button> close_;
};

}  // namespace sf
