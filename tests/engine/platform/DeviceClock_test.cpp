// The device clock: local dates and times read and written, a headless run's clock that starts
// where the settings say (or on a fixed day) and moves with the run's real time, moving it, and
// bad settings reported with the default kept.
#include "engine/platform/DeviceClock.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Clock.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

// The millisecond counts take the local reading as if it were UTC, so no offset enters here: 23:00
// on the last day of 1969 is one hour before zero, hence -3600000.
TEST(DeviceClock, LocalDatesAndTimesGoToEpochMillisecondsAndBack) {
  const struct {
    const char* text;
    std::int64_t localMs;
    // The text FormatLocal gives back, which need not be the text read: "2026-12-25 09:00" returns
    // with a T and with seconds.
    const char* written;
  } cases[] = {
      {"1970-01-01T00:00:00", 0, "1970-01-01T00:00:00"},
      {"2026-12-25T09:00:00", 1798189200000, "2026-12-25T09:00:00"},
      {"2026-12-25 09:00", 1798189200000, "2026-12-25T09:00:00"},
      {"2024-02-29T23:59:59", 1709251199000, "2024-02-29T23:59:59"},
      {"1969-12-31T23:00:00", -3600000, "1969-12-31T23:00:00"},
  };
  for (const auto& c : cases) {
    const std::optional<std::int64_t> parsed = DeviceClock::ParseLocal(c.text);
    // An assertion that stops the test, because the next line dereferences the optional and that
    // is undefined when it is empty.
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(*parsed, c.localMs) << c.text;
    EXPECT_EQ(DeviceClock::FormatLocal(c.localMs), c.written) << c.text;
  }
  // Each text breaks a different rule: empty, no time, month 13, 29 February in a common year,
  // hour 24, a zone suffix, slashes, and plain words.
  for (const char* bad : {"", "2026-12-25", "2026-13-01T00:00:00", "2025-02-29T10:00:00", "2026-12-25T24:00:00",
                          "2026-12-25T09:00:00Z", "2026/12/25T09:00:00", "tomorrow"}) {
    EXPECT_FALSE(DeviceClock::ParseLocal(bad)) << bad;
  }
}

TEST(DeviceClock, TimeZonesAreOffsetsFromUtc) {
  EXPECT_EQ(DeviceClock::ParseUtcOffset("+02:00"), 120);
  // The sign covers the minutes as well as the hours: -(5 * 60 + 30) is -330, not -270.
  EXPECT_EQ(DeviceClock::ParseUtcOffset("-05:30"), -330);
  EXPECT_EQ(DeviceClock::ParseUtcOffset("Z"), 0);
  // A sign, two-digit hours and minutes are all required, 15 hours is too far from UTC, and 60 is
  // not a minute.
  for (const char* bad : {"2", "+2:00", "+15:00", "+02:60", "02:00"})
    EXPECT_FALSE(DeviceClock::ParseUtcOffset(bad)) << bad;
}

TEST(DeviceClock, AVirtualClockMovesWithTheRunsRealTimeAndWhenMoved) {
  Clock clock;
  const DeviceClock device =
      DeviceClock::FromSettings(clock, true, {{"clock.start", "2026-12-25T09:00:00"}, {"clock.utc_offset", "+01:00"}});
  EXPECT_FALSE(device.system());
  EXPECT_EQ(device.NowText(), "2026-12-25T09:00:00");
  EXPECT_EQ(device.NowMs(), *DeviceClock::ParseLocal("2026-12-25T08:00:00")) << "an hour east of UTC";
  // Ninety frames of 1/60 s are 1.5 s, and the text shows whole seconds, so it reads :01. The half
  // second to spare keeps floating-point rounding from changing the result.
  for (int i = 0; i < 90; ++i) clock.BeginFrame(1.0 / 60);
  EXPECT_EQ(device.NowText(), "2026-12-25T09:00:01");
  DeviceClock moved = device;
  // Move takes seconds and adds to the time already run, so the :01 from the frames stays.
  moved.Move(30 * 60);
  EXPECT_EQ(moved.NowText(), "2026-12-25T09:30:01");
  moved.Move(-24 * 3600);
  EXPECT_EQ(moved.NowText(), "2026-12-24T09:30:01");
}

// Times read from files may sit at the ends of 64 bits: moved into a time zone, or the clock moved
// by centuries of seconds, they stop at the end instead of wrapping to the other end of history
// (the sanitizer build reports the wrap as signed overflow).
TEST(DeviceClock, TimesAtTheEndsOfTheirRangeStayThereInEveryZone) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  Clock clock;
  for (int minutes : {60, -330, 14 * 60, -12 * 60}) {
    const DeviceClock device = DeviceClock::Virtual(clock, 0, minutes);
    const std::int64_t end = minutes > 0 ? kMax : kMin;
    EXPECT_EQ(device.LocalText(end), DeviceClock::FormatLocal(end)) << minutes;
    EXPECT_EQ(device.LocalText(end - minutes * 60'000), DeviceClock::FormatLocal(end)) << minutes;
  }
  DeviceClock moved = DeviceClock::Virtual(clock, 0, 0);
  moved.Move(9e18);
  moved.Move(9e18);
  EXPECT_EQ(moved.NowMs(), kMax);
  moved.Move(-1e300);
  moved.Move(-1e300);
  moved.Move(-1e300);
  EXPECT_LT(moved.NowMs(), 0);
}

TEST(DeviceClock, AHeadlessRunWithoutSettingsStartsOnAFixedDay) {
  Clock clock;
  EXPECT_EQ(DeviceClock::FromSettings(clock, true, {}).NowText(), DeviceClock::kDefaultStart);
  EXPECT_TRUE(DeviceClock::FromSettings(clock, false, {}).system()) << "a window runs on the computer's clock";
}

TEST(DeviceClock, ABadSettingIsAWarningAndTheDefault) {
  Clock clock;
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  const DeviceClock device =
      DeviceClock::FromSettings(clock, true, {{"clock.start", "Christmas"}, {"clock.utc_offset", "CET"}});
  // One unreadable setting does not hide the other: each falls back by itself and is named in a
  // warning of its own.
  EXPECT_EQ(device.NowText(), DeviceClock::kDefaultStart);
  EXPECT_EQ(device.utcOffsetMinutes(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "clock.start"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "clock.utc_offset"));
}

}  // namespace
}  // namespace sf
