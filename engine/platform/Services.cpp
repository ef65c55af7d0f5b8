#include "engine/platform/Services.h"

#include <chrono>

#include "engine/core/Runtime.h"
#include "engine/platform/services/SettingsReader.h"

namespace sf {

namespace {

double SystemEpochSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Services::Services(Runtime& runtime) : runtime_(runtime), worker_(runtime.mainThread()) {
  const RuntimeOptions& options = runtime.options();
  ads_ = std::make_unique<SimulatedAdNetwork>(runtime, AdSimulationSettings::Read(options.settings, options.dataDir));
  const std::string remoteConfig = SettingsReader(options.settings, "remote_config.")
                                       .Text("path", (options.dataDir / "remote_config.json").string());
  analytics_ = std::make_unique<LocalAnalytics>(runtime, options.dataDir, remoteConfig);
  const double startEpoch =
      SettingsReader(options.settings, "notifications.").Number("start_epoch", SystemEpochSeconds(), -9e12, 9e12);
  notifications_ = std::make_unique<LocalNotifications>(runtime, options.dataDir / "notifications.json", startEpoch);
  vibration_ = std::make_unique<LocalVibration>(runtime);
}

Services::~Services() = default;

void Services::Tick() {
  notifications_->Update();
  std::vector<ServiceWorker::Job> jobs;
  ads_->CollectDue(runtime_.clock().realTime(), jobs);
  analytics_->CollectDue(jobs);
  worker_.RunBatch(std::move(jobs));
}

}  // namespace sf
