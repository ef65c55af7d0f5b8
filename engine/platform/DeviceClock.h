// DeviceClock: the date and time on the phone, the clock the services read "now" from (the fire
// time of a notification, the age of a loaded ad). It is not the game's clock: it keeps running
// while the game is in the background, and the player may set it.
//
// Two kinds:
//   - system (a window): the computer's clock and its time zone, read at every call;
//   - virtual (headless): a start date and time plus the runtime's real time, so the same seed
//     and settings give the same run whatever the real date is.
// Either kind can be moved by a number of seconds (Move), as a player setting the phone's clock,
// or a scenario step that lets hours pass in the background, would.
//
// Settings read (RuntimeOptions::settings):
//   clock.start       local date and time at real time 0, "2026-12-25T09:00:00" (virtual only;
//                     default 2026-01-01T09:00:00)
//   clock.utc_offset  the time zone as "+HH:MM" or "-HH:MM" (virtual only; default "+00:00")
// A malformed value is a warning and the default.
//
// Times are milliseconds since 1970-01-01 00:00 UTC ("epoch ms"); local text is ISO 8601 without
// a zone, "2026-12-25T09:30:00". Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sf {

class Clock;

class DeviceClock {
 public:
  /// The virtual start when no clock.start is set.
  static constexpr const char* kDefaultStart = "2026-01-01T09:00:00";

  /// A virtual clock: `startLocal` (local epoch ms) at `clock`'s real time 0, in a zone
  /// `utcOffsetMinutes` east of UTC.
  static DeviceClock Virtual(const Clock& clock, std::int64_t startLocal, int utcOffsetMinutes);
  /// The computer's clock and time zone.
  static DeviceClock System();
  /// The clock the settings ask for: system when `headless` is false, virtual otherwise.
  static DeviceClock FromSettings(const Clock& clock, bool headless,
                                  const std::map<std::string, std::string>& settings);

  /// Now, in epoch ms.
  std::int64_t NowMs() const;
  /// Now on the local clock, as text.
  std::string NowText() const { return LocalText(NowMs()); }
  /// Epoch ms `utcMs` as local date and time text.
  std::string LocalText(std::int64_t utcMs) const;
  /// Minutes east of UTC of the device's time zone.
  int utcOffsetMinutes() const;
  /// Whether this is the computer's clock.
  bool system() const { return clock_ == nullptr; }

  /// Moves the clock by `seconds` (negative: back).
  void Move(double seconds);

  /// "2026-12-25T09:00:00" (seconds optional) as local epoch ms; nothing when malformed.
  static std::optional<std::int64_t> ParseLocal(std::string_view text);
  /// "+HH:MM", "-HH:MM" or "Z" as minutes east of UTC; nothing when malformed.
  static std::optional<int> ParseUtcOffset(std::string_view text);
  /// Local epoch ms as "YYYY-MM-DDTHH:MM:SS".
  static std::string FormatLocal(std::int64_t localMs);

 private:
  DeviceClock() = default;

  const Clock* clock_ = nullptr;  // null: the system clock
  std::int64_t startUtcMs_ = 0;
  int utcOffsetMinutes_ = 0;
  std::int64_t movedMs_ = 0;
};

}  // namespace sf
