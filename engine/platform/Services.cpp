/*
 * Builds the phone services from the runtime's settings and drives them once per frame. Tick
 * updates the inspector and the notifications on the calling thread, then gathers the due jobs of
 * ads and analytics into one batch for the worker.
 */
#include "engine/platform/Services.h"

#include "engine/core/Runtime.h"
#include "engine/platform/services/AdInspectorOverlay.h"
#include "engine/platform/services/SettingsReader.h"

namespace sf {

Services::Services(Runtime& runtime)
    : runtime_(runtime),
      worker_(runtime.mainThread()),
      deviceClock_(DeviceClock::FromSettings(runtime.clock(), runtime.options().headless, runtime.options().settings)) {
  // The clock is already built in the initialiser list, as the ads and notifications take it here.
  const RuntimeOptions& options = runtime.options();
  ads_ = std::make_unique<SimulatedAdNetwork>(runtime, deviceClock_,
                                              AdSimulationSettings::Read(options.settings, options.dataDir));
  const std::string remoteConfig = SettingsReader(options.settings, "remote_config.")
                                       .Text("path", (options.dataDir / "remote_config.json").string());
  analytics_ = std::make_unique<LocalAnalytics>(runtime, options.dataDir, remoteConfig);
  const bool statusReadable = SettingsReader(options.settings, "notifications.").Flag("status_readable", true);
  notifications_ = std::make_unique<LocalNotifications>(runtime, deviceClock_, options.dataDir / "notifications.json",
                                                        statusReadable);
  vibration_ = std::make_unique<LocalVibration>(runtime);
}

// Members are destroyed in reverse order, so the four services go before the clock and the worker.
Services::~Services() = default;

void Services::SetAppState(AppState state) {
  // A minimised window also loses its focus: one change, however many events tell of it.
  if (state == appState_) return;
  appState_ = state;
  ads_->NotifyAppState(state);
}

void Services::Tick() {
  ads_->inspector().Update();
  notifications_->Update();
  std::vector<ServiceWorker::Job> jobs;
  // Ads are asked before analytics, a fixed order that keeps runs repeatable.
  ads_->CollectDue(runtime_.clock().realTime(), jobs);
  analytics_->CollectDue(jobs);
  worker_.RunBatch(std::move(jobs));
}

}  // namespace sf
