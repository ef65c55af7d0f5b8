/*
 * Builds the engine's modules, drives them through one frame at a time and takes them down again.
 * The constructor makes the runtime current before it creates any module, and creates the scene
 * last; the destructor removes the scene first. Scene changes are requests that RunFrame carries
 * out as its last step, so LoadScene never swaps objects in the middle of a frame.
 */
#include "engine/core/Runtime.h"

#include "engine/animation/AnimationLoaders.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace sf {

namespace {
Runtime* g_current = nullptr;
unsigned long g_generations = 0;
}  // namespace

Runtime* Runtime::Current() { return g_current; }

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.seed) {
  previous_ = g_current;
  g_current = this;
  generation_ = ++g_generations;
  trace_ = std::make_unique<Trace>(clock_);
  trace_->KeepLines(options_.traceKeptLines);
  if (!options_.tracePath.empty()) trace_->Open(options_.tracePath);
  routines_ = std::make_unique<RoutineScheduler>(clock_);
  tweens_ = std::make_unique<TweenSystem>();
  physics_ = std::make_unique<PhysicsWorld>(*this);
  input_ = std::make_unique<Input>();
  screen_ = std::make_unique<Screen>(options_.settings, input_.get());
  ui_ = std::make_unique<UiSystem>();
  assets_ = std::make_unique<AssetStore>(*this, options_.assetRoot);
  RegisterAnimationLoaders(*assets_);
  RegisterRenderComponents();
  audio_ = std::make_unique<AudioSystem>(*this);
  prefs_ = std::make_unique<PrefsStore>(options_.dataDir / "prefs.json");
  services_ = std::make_unique<Services>(*this);
  scene_ = std::make_unique<Scene>(this);
}

Runtime::~Runtime() {
  scene_.reset();  // components' Destroyed() hooks still reach every module
  if (g_current == this) g_current = previous_;
}

void Runtime::RunFrame(double realDelta) {
  // 1. Clocks.
  clock_.BeginFrame(realDelta < 0 ? kHeadlessFrame : realDelta);
  // 2. Input, then pointer dispatch to widgets.
  input_->BeginFrame();
  ui_->DispatchPointer(*input_, *scene_);
  // 3. Physics steps.
  while (clock_.PhysicsStepOwed()) {
    // With headless frames of 1/60 s at time scale 1, the first frame owes no step (0.0167 < 0.02)
    // and the next five owe one each, so six frames give five steps.
    clock_.BeginPhysicsStep();
    scene_->RunPhysicsSteps();
    assets_->PumpAsync();
    physics_->Step(static_cast<float>(Clock::kFixedStep));
    physics_->DispatchEvents();
    // Ends the step before routines resume, so they read the frame's deltaTime() and not the fixed
    // 0.02.
    clock_.EndPhysicsStep();
    routines_->ResumeAfterPhysicsStep();
  }
  // 4. Started, then Frame.
  scene_->RunStarts();
  scene_->RunFrames();
  // 5. Routines, then tweens.
  routines_->ResumeFrame();
  tweens_->Advance(clock_.deltaTime(), clock_.realDeltaTime());
  audio_->StopFinished();
  // 6. Hand-overs from other threads (services first let their workers finish what is due).
  services_->Tick();
  mainThread_.RunPending();
  // 7. Render.
  if (renderHook_) renderHook_();
  // 8. End of frame.
  scene_->FlushDestroyed();
  LoadPendingScene();
}

void Runtime::RunFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) RunFrame();
}

void Runtime::RunForRealSeconds(double seconds) {
  // The tolerance absorbs rounding: sixty additions of 1/60 may sum to just under 1, which would
  // otherwise cost an extra frame.
  const double end = clock_.realTime() + seconds - 1e-9;
  while (clock_.realTime() < end && !quitRequested_) RunFrame();
}

void Runtime::RegisterScene(int index, std::string assetPath) { sceneAssets_[index] = std::move(assetPath); }

void Runtime::LoadScene(int index) {
  if (!sceneAssets_.count(index)) {
    Log::Error("scene " + std::to_string(index) + " is not in the build list");
    return;
  }
  // A later call in the same frame replaces this request.
  pendingScene_ = index;
}

void Runtime::LoadPendingScene() {
  if (pendingScene_ < 0) return;
  // Cleared before the load, so a LoadScene() call made while objects are destroyed or spawned
  // stays pending until the end of the next frame.
  const int index = std::exchange(pendingScene_, -1);
  scene_->DestroyUnkept();
  // Set before spawning, and kept even if the spawn fails.
  currentScene_ = index;
  if (!assets_->SpawnScene(sceneAssets_[index])) {
    Log::Error("scene " + std::to_string(index) + " (" + sceneAssets_[index] + ") could not be loaded");
  }
}

}  // namespace sf
