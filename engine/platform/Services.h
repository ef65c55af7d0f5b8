// The phone services the game talks to: ads, analytics with remote configuration,
// notifications and vibration. The runtime owns one Services; the game reaches it through
// runtime().services(). Each service is an interface (engine/platform/services) served here by
// a local implementation that behaves, as the game sees it, like the real thing.
//
// Tick() runs once per frame, in the hand-over phase just before the main-thread queue: it
// decides on the main thread what is due at the runtime's real time, lets the worker thread do
// the completion work, and waits until every result is handed over, so the callbacks run in this
// same frame and a seeded headless run repeats exactly.
//
// Settings read (RuntimeOptions::settings): the "ads." names of AdSimulationSettings,
// "remote_config.path" (file of remote values; default dataDir/"remote_config.json") and
// "notifications.start_epoch" (wall clock at real time 0, seconds since 1970; default now).
//
// Main thread only.
#pragma once

#include <memory>

#include "engine/platform/services/AdNetwork.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/LocalAnalytics.h"
#include "engine/platform/services/LocalNotifications.h"
#include "engine/platform/services/LocalVibration.h"
#include "engine/platform/services/Notifications.h"
#include "engine/platform/services/ServiceWorker.h"
#include "engine/platform/services/SimulatedAdNetwork.h"
#include "engine/platform/services/Vibration.h"

namespace sf {

class Runtime;

class Services {
 public:
  /// Makes every service for `runtime`, reading their settings and files.
  explicit Services(Runtime& runtime);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  /// Once per frame, before hand-overs run: completes what is due on the worker thread.
  void Tick();

  /// The ad network.
  AdNetwork& ads() { return *ads_; }
  /// Analytics and remote configuration.
  Analytics& analytics() { return *analytics_; }
  /// Local notifications.
  Notifications& notifications() { return *notifications_; }
  /// Vibration.
  Vibration& vibration() { return *vibration_; }

  /// The ad network's simulation side: the covering ad for the window, the viewer for tests.
  SimulatedAdNetwork& simulatedAds() { return *ads_; }
  /// Analytics' files.
  LocalAnalytics& localAnalytics() { return *analytics_; }
  /// Notifications' wall clock and fire times.
  LocalNotifications& localNotifications() { return *notifications_; }
  /// The record of vibration pulses.
  LocalVibration& localVibration() { return *vibration_; }
  /// The worker thread that completions pass through.
  const ServiceWorker& worker() const { return worker_; }

 private:
  Runtime& runtime_;
  ServiceWorker worker_;
  std::unique_ptr<SimulatedAdNetwork> ads_;
  std::unique_ptr<LocalAnalytics> analytics_;
  std::unique_ptr<LocalNotifications> notifications_;
  std::unique_ptr<LocalVibration> vibration_;
};

}  // namespace sf
