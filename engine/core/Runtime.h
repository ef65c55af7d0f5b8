// Runtime: the whole engine for one run of the game. It owns the scene, the clocks and every
// engine module, and runs the main loop. One runtime at a time is "current" (Runtime::Current),
// which is how static helpers of the game (singletons, delayed actions) reach the engine.
//
// A frame does, in this order (RunFrame):
//   1. Clocks: real time advances by the frame's real length (headless: 1/60 s of virtual time);
//      game time by that × the time scale.
//   2. Input: pointer down and up, the horizontal pointer axis, the back key, keys; then the
//      pointer goes to the topmost interactable widget.
//   3. Physics steps of 0.02 s game time while game time owes one: every live component's
//      PhysicsStep(), asynchronous asset loads that are due, the physics world step, trigger and
//      contact callbacks, then routines waiting for a physics step.
//   4. Started() for components that have not started, then Frame() for all live components.
//   5. Routines waiting for the next frame or for a time resume; tweens advance and complete;
//      sounds that have played to their end are cleared.
//   6. The services finish what is due on their worker threads, then the actions handed over
//      from other threads run.
//   7. Render (window only).
//   8. End of frame: deferred destruction and component removal, then a requested scene load.
// The game's timing rules depend on this order; tests pin it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"

namespace sf {

class Scene;
class RoutineScheduler;
class TweenSystem;
class PhysicsWorld;
class Input;
class Screen;
class UiSystem;
class AssetStore;
class AudioSystem;
class PrefsStore;
class Services;
class Trace;

struct RuntimeOptions {
  /// Headless: no window, virtual time of 1/60 s per frame, as fast as the machine allows.
  bool headless = true;
  std::filesystem::path assetRoot = "assets";
  /// Where the preferences file and the services' files live.
  std::filesystem::path dataDir = "data";
  /// JSON-lines trace file; empty for none.
  std::string tracePath;
  /// How many of the latest trace lines stay in memory for readers (Trace::KeepLines).
  std::size_t traceKeptLines = std::numeric_limits<std::size_t>::max();
  std::uint64_t seed = 1;
  /// Named settings, usually from the command line ("ads.fill_rate" = "0.8"); modules document
  /// the names they read.
  std::map<std::string, std::string> settings;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime made last and not yet destroyed (nullptr when there is none).
  static Runtime* Current();

  /// A number no other runtime of this process has had (a new runtime may reuse an old address).
  unsigned long generation() const { return generation_; }

  const RuntimeOptions& options() const { return options_; }
  Scene& scene() { return *scene_; }
  Clock& clock() { return clock_; }
  RoutineScheduler& routines() { return *routines_; }
  TweenSystem& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  Input& input() { return *input_; }
  Screen& screen() { return *screen_; }
  UiSystem& ui() { return *ui_; }
  AssetStore& assets() { return *assets_; }
  AudioSystem& audio() { return *audio_; }
  PrefsStore& prefs() { return *prefs_; }
  Services& services() { return *services_; }
  Trace& trace() { return *trace_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  Random& random() { return random_; }

  /// One frame of the main loop. `realDelta` < 0 means "headless": 1/60 s.
  void RunFrame(double realDelta = -1);
  /// Runs `frames` frames headless (or until Quit).
  void RunFrames(int frames);
  /// Runs headless frames until real time has advanced by `seconds` (or until Quit).
  void RunForRealSeconds(double seconds);

  /// Called in phase 7 of each frame (the window's renderer).
  void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

  // --- scenes ---
  /// Names the asset of scene `index` (build order).
  void RegisterScene(int index, std::string assetPath);
  /// Loads scene `index` at the end of the frame: every root not kept across loads goes, then the
  /// scene asset's objects are created. An unknown index is an error line and nothing else.
  void LoadScene(int index);
  int currentSceneIndex() const { return currentScene_; }

  // --- quitting ---
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// Headless frame length.
  static constexpr double kHeadlessFrame = 1.0 / 60.0;

 private:
  void LoadPendingScene();

  RuntimeOptions options_;
  Clock clock_;
  MainThreadQueue mainThread_;
  Random random_;
  std::unique_ptr<Trace> trace_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Scene> scene_;  // last member: destroyed first, while the modules still exist
  std::function<void()> renderHook_;
  std::map<int, std::string> sceneAssets_;
  int pendingScene_ = -1;
  int currentScene_ = -1;
  bool quitRequested_ = false;
  Runtime* previous_ = nullptr;
  unsigned long generation_ = 0;
};

}  // namespace sf
