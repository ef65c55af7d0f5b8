// The notification store as found on the device: any bytes in notifications.json load as a store
// (or are kept aside), in a time zone east and one west of UTC, and survive being used: the due
// ones delivered, a new one scheduled (which writes every entry back, with its local time), their
// statuses read and all cancelled.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/services/LocalNotifications.h"
#include "fuzz/FuzzSupport.h"

namespace {

sf::Runtime& FuzzRuntime() {
  static std::unique_ptr<sf::Runtime> runtime = [] {
    sf::RuntimeOptions options;
    options.assetRoot = sf::fuzz::ScratchFolder() / "assets";
    options.dataDir = sf::fuzz::ScratchFolder() / "data";
    options.traceKeptLines = 0;
    return std::make_unique<sf::Runtime>(options);
  }();
  return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sf::fuzz::QuietLog();
  sf::Runtime& runtime = FuzzRuntime();
  const auto folder = sf::fuzz::ScratchFolder() / "notifications";
  const auto file = folder / "notifications.json";
  for (int minutes : {330, -300}) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
      std::ofstream out(file, std::ios::binary);
      out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const sf::DeviceClock clock = sf::DeviceClock::Virtual(
        runtime.clock(), *sf::DeviceClock::ParseLocal(sf::DeviceClock::kDefaultStart), minutes);
    sf::LocalNotifications notifications(runtime, clock, file);
    notifications.Update();
    for (int id : notifications.PendingIds()) {
      (void)notifications.Status(id);
      (void)notifications.FireTimeMs(id);
    }
    sf::Notification next;
    next.title = "Fuzz";
    next.channelId = "channel_id";
    next.fireInSeconds = 60;
    const int id = notifications.Schedule(next);
    (void)notifications.Status(id);
    notifications.CancelAllDisplayed();
    notifications.CancelAll();
  }
  return 0;
}
