// The phone services the game talks to: ads, analytics with remote configuration,
// notifications and vibration, the device clock they read "now" from, and the app's life cycle
// (background and foreground). The runtime owns one Services; the game reaches it through
// runtime().services(). Each service is an interface (engine/platform/services) served here by
// a local implementation that behaves, as the game sees it, like the real thing.
//
// Tick() runs once per frame, in the hand-over phase just before the main-thread queue: it
// decides on the main thread what is due at the runtime's real time, lets the worker thread do
// the completion work, and waits until every result is handed over, so the callbacks run in this
// same frame and a seeded headless run repeats exactly.
//
// Settings read (RuntimeOptions::settings): "clock." (DeviceClock), the "ads." names of
// AdSimulationSettings, "remote_config.path" (file of remote values; default
// dataDir/"remote_config.json") and "notifications.status_readable" (LocalNotifications).
//
// Main thread only.
#pragma once

#include <memory>

#include "engine/platform/DeviceClock.h"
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

  /// The app went to the background or came back to the foreground (the window minimised or
  /// restored, focus lost or regained, the phone's own events, a scenario step). Only a change
  /// is passed on: the ad network's listeners hear it in the hand-over phase.
  void SetAppState(AppState state);
  /// Whether the app is in front of the player (it starts in the foreground).
  AppState appState() const { return appState_; }

  /// The ad network.
  AdNetwork& ads() { return *ads_; }
  /// Analytics and remote configuration.
  Analytics& analytics() { return *analytics_; }
  /// Local notifications.
  Notifications& notifications() { return *notifications_; }
  /// Vibration.
  Vibration& vibration() { return *vibration_; }
  /// The phone's date and time.
  DeviceClock& deviceClock() { return deviceClock_; }

  /// The ad network's simulation side: the covering ad for the window, the viewer for tests.
  SimulatedAdNetwork& simulatedAds() { return *ads_; }
  /// Analytics' files.
  LocalAnalytics& localAnalytics() { return *analytics_; }
  /// Notifications' file, fire times and pending ids.
  LocalNotifications& localNotifications() { return *notifications_; }
  /// The record of vibration pulses.
  LocalVibration& localVibration() { return *vibration_; }
  /// The worker thread that completions pass through.
  const ServiceWorker& worker() const { return worker_; }

 private:
  Runtime& runtime_;
  ServiceWorker worker_;
  DeviceClock deviceClock_;
  AppState appState_ = AppState::Foreground;
  std::unique_ptr<SimulatedAdNetwork> ads_;
  std::unique_ptr<LocalAnalytics> analytics_;
  std::unique_ptr<LocalNotifications> notifications_;
  std::unique_ptr<LocalVibration> vibration_;
};

}  // namespace sf
