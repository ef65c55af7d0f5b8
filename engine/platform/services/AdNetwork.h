// The ad network as the game sees it: load an ad of a format, show it when ready, a banner that
// can be shown and hidden, the network's inspector, and the app's foreground/background changes.
// The engine's implementation is SimulatedAdNetwork; the game talks only to this interface.
//
// Every call: main thread only. Every callback (load results, show callbacks, app-state
// listeners) is handed over to the main thread and runs in the frame's hand-over phase (phase 6),
// never inside the call that caused it.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/services/AdTypes.h"

namespace sf {

class AdNetwork {
 public:
  /// Result of a load: ok, or not with the network's reason ("no fill"...).
  using LoadCallback = std::function<void(bool ok, const std::string& error)>;
  /// Hears the app going to the background or coming back.
  using AppStateListener = std::function<void(AppState state)>;

  virtual ~AdNetwork() = default;

  /// Starts the network; `done` (may be empty) runs once it is ready. Loads may be asked for before.
  virtual void Initialize(std::function<void()> done) = 0;
  /// Loads one ad of `format` for the ad unit `unitId`; `done` (may be empty) gets the result.
  /// A format holds one ad: loading while a load of it is under way fails at once with an error.
  virtual void Load(AdFormat format, const std::string& unitId, LoadCallback done) = 0;
  /// Whether an ad of `format` is loaded and not yet shown.
  virtual bool IsReady(AdFormat format) const = 0;
  /// Shows the loaded full-screen ad of `format` (not banner), which is used up by showing it.
  virtual void Show(AdFormat format, AdShowCallbacks callbacks) = 0;

  /// Shows the loaded banner at `position` (again: moves it). False, with a warning, when no
  /// banner is loaded.
  virtual bool ShowBanner(BannerPosition position) = 0;
  /// Hides the banner; it stays loaded.
  virtual void HideBanner() = 0;
  /// Whether the banner is on screen.
  virtual bool BannerVisible() const = 0;

  /// Opens the network's inspector (a debugging tool of the network).
  virtual void OpenAdInspector() = 0;

  /// Adds a listener of app-state changes; returns its id.
  virtual int AddAppStateListener(AppStateListener listener) = 0;
  /// Removes a listener (nothing for an unknown id).
  virtual void RemoveAppStateListener(int id) = 0;
};

}  // namespace sf
