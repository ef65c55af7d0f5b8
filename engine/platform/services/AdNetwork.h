// The ad network as the game sees it: start it, load ads of five formats with a request, and
// hold each loaded ad by its handle (LoadedAd) to test, show and destroy it and to hear its
// events; open the network's inspector; hear the app going to the background and coming back;
// and run an action on the main thread at the next hand-over. The engine's implementation is
// SimulatedAdNetwork; the game talks only to this interface.
//
// Every call: main thread only. Every callback (load results, ad events, rewards, app-state
// listeners, RunOnMainThread) is handed over to the main thread and runs in a frame's hand-over
// phase (phase 6), never inside the call that caused it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/services/AdTypes.h"

namespace sf {

/// One ad the network has loaded. The handle stays valid as long as it is held; once shown,
/// destroyed or expired it can no longer be shown.
class LoadedAd {
 public:
  virtual ~LoadedAd() = default;

  /// Its format.
  virtual AdFormat format() const = 0;
  /// The ad unit it filled.
  virtual const std::string& unitId() const = 0;
  /// Whether Show would show it now (not shown before, not destroyed, not expired).
  virtual bool CanShow() const = 0;
  /// Sets the callbacks of its events (replacing earlier ones).
  virtual void SetEvents(AdEvents events) = 0;
  /// Shows it: a full-screen ad covers the screen (events opened, impression, paid, closed; or
  /// failedToShow); `rewarded` runs, before closed, when a rewarded format is watched to its end.
  /// A banner appears at its position and stays until hidden or destroyed.
  virtual void Show(std::function<void(const AdReward& reward)> rewarded = {}) = 0;
  /// Takes a shown banner off the screen; it stays loaded (nothing for other formats).
  virtual void Hide() = 0;
  /// Releases it: it can no longer be shown, and a banner leaves the screen.
  virtual void Destroy() = 0;
};

/// A handle of a loaded ad; empty for none.
using AdHandle = std::shared_ptr<LoadedAd>;

class AdNetwork {
 public:
  /// Result of a load: the ad, or none with the network's reason ("no fill"...).
  using LoadCallback = std::function<void(AdHandle ad, const std::string& error)>;
  /// Hears the app going to the background or coming back.
  using AppStateListener = std::function<void(AppState state)>;

  virtual ~AdNetwork() = default;

  /// Starts the network; `done` (may be empty) runs once it is ready. Loads may be asked for before.
  virtual void Initialize(std::function<void()> done) = 0;
  /// Whether the game is paused while a full-screen ad covers the screen, on the phone platform
  /// whose apps otherwise keep running under it.
  virtual void SetPausesGameUnderAds(bool pause) = 0;
  /// Loads one ad as `options` say; `done` (may be empty) gets it or the error. Loads of one
  /// format may overlap: each brings its own ad.
  virtual void Load(const AdLoadOptions& options, LoadCallback done) = 0;

  /// Opens the network's inspector (a debugging tool of the network).
  virtual void OpenAdInspector() = 0;

  /// Adds a listener of app-state changes; returns its id.
  virtual int AddAppStateListener(AppStateListener listener) = 0;
  /// Removes a listener (nothing for an unknown id).
  virtual void RemoveAppStateListener(int id) = 0;

  /// Runs `action` on the main thread at the next hand-over phase (this frame's when called
  /// before it, else the next frame's).
  virtual void RunOnMainThread(std::function<void()> action) = 0;
};

}  // namespace sf
