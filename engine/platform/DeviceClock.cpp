/*
 * Tells the date and time, either from the computer's clock or from a fixed start plus the run's
 * real time, and converts between epoch milliseconds and local text. A null clock_ selects the
 * computer's clock, and the same test picks the source of the time zone. Amounts passed to Move
 * build up apart from the base time, and NowMs adds them last. Times are kept in UTC, and the
 * zone's offset is added only when text is made.
 */
#include "engine/platform/DeviceClock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/math/Saturating.h"

namespace sf {

namespace {

constexpr std::int64_t kMsPerMinute = 60'000;
constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end of its year and January and
  // February belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306
  // and doe 135080; 584388 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};

CivilDate CivilFromDays(std::int64_t z) {
  z += 719468;
  // The shift by 146096 makes the division round down for negative z, which keeps doe within 0 to
  // 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted with the previous March-based year, so the calendar year is
  // one higher.
  return {yoe + era * 400 + (month <= 2), month, day};
}

// The month must already be 1 to 12, because it indexes the table; ParseLocal tests that first.
// 2000 is a leap year, 1900 is not.
bool DaysInMonthFit(std::int64_t year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int most = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day >= 1 && day <= most;
}

// A run of exactly `width` digits at `text[at]`.
bool Digits(std::string_view text, std::size_t at, std::size_t width, int& out) {
  if (at + width > text.size()) return false;
  // Each character is checked first because from_chars would also take a minus sign or stop early
  // at a non-digit.
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  std::from_chars(text.data() + at, text.data() + at + width, out);
  return true;
}

std::int64_t SystemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemUtcOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // When the local time cannot be worked out, the zone falls back to UTC.
  if (localtime_r(&now, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

DeviceClock DeviceClock::Virtual(const Clock& clock, std::int64_t startLocal, int utcOffsetMinutes) {
  // Only the clock's address is kept, so the clock must outlive the returned object and its
  // copies.
  DeviceClock c;
  c.clock_ = &clock;
  c.utcOffsetMinutes_ = utcOffsetMinutes;
  // Local time minus the offset is UTC: 09:00 at +01:00 (60 minutes) is stored as 08:00.
  c.startUtcMs_ = AddSaturated(startLocal, -(utcOffsetMinutes * kMsPerMinute));
  return c;
}

DeviceClock DeviceClock::System() { return DeviceClock(); }

DeviceClock DeviceClock::FromSettings(const Clock& clock, bool headless,
                                      const std::map<std::string, std::string>& settings) {
  auto setting = [&settings](const char* name) -> const std::string* {
    auto it = settings.find(name);
    return it == settings.end() ? nullptr : &it->second;
  };
  const std::string* start = setting("clock.start");
  const std::string* offset = setting("clock.utc_offset");
  if (!headless) {
    if (start || offset)
      Log::Warning("clock: a window runs on the computer's clock; clock.start and clock.utc_offset are ignored");
    return System();
  }
  // Dereferenced without a test, so kDefaultStart must stay a text that ParseLocal accepts.
  std::int64_t startLocal = *ParseLocal(kDefaultStart);
  if (start) {
    if (auto parsed = ParseLocal(*start)) {
      startLocal = *parsed;
    } else {
      Log::Warning("clock: clock.start = \"" + *start + "\" is not a date and time like " + kDefaultStart + "; using " +
                   kDefaultStart);
    }
  }
  int minutes = 0;
  if (offset) {
    if (auto parsed = ParseUtcOffset(*offset)) {
      minutes = *parsed;
    } else {
      Log::Warning("clock: clock.utc_offset = \"" + *offset + "\" is not like +01:00 or -05:30; using +00:00");
    }
  }
  return Virtual(clock, startLocal, minutes);
}

std::int64_t DeviceClock::NowMs() const {
  // The run's real time is rounded on its own, so what falls due on which frame does not depend
  // on the start's rounding.
  const std::int64_t base =
      clock_ ? AddSaturated(startUtcMs_, std::llround(clock_->realTime() * 1000.0)) : SystemNowMs();
  return AddSaturated(base, movedMs_);
}

int DeviceClock::utcOffsetMinutes() const { return clock_ ? utcOffsetMinutes_ : SystemUtcOffsetMinutes(); }

std::string DeviceClock::LocalText(std::int64_t utcMs) const {
  // Times come from files too (a notification's fire time): one at the end of the range stays there.
  return FormatLocal(AddSaturated(utcMs, utcOffsetMinutes() * kMsPerMinute));
}

void DeviceClock::Move(double seconds) {
  // NaN and infinities leave the clock as it was; llround has no meaningful result for them.
  if (!std::isfinite(seconds)) return;
  // Beyond a few hundred million years the milliseconds leave 64 bits; the clock stops at its end.
  constexpr double kMostSeconds = 9e15;
  // The clamp comes before the conversion: 9e15 seconds is 9e18 ms, just inside the 64-bit limit
  // of about 9.22e18.
  movedMs_ = AddSaturated(movedMs_, std::llround(std::clamp(seconds, -kMostSeconds, kMostSeconds) * 1000.0));
}

std::optional<std::int64_t> DeviceClock::ParseLocal(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const bool date = Digits(text, 0, 4, year) && text.size() > 4 && text[4] == '-' && Digits(text, 5, 2, month) &&
                    text.size() > 7 && text[7] == '-' && Digits(text, 8, 2, day);
  const bool time = text.size() > 10 && (text[10] == 'T' || text[10] == ' ') && Digits(text, 11, 2, hour) &&
                    text.size() > 13 && text[13] == ':' && Digits(text, 14, 2, minute);
  if (!date || !time) return std::nullopt;
  // Without seconds the text is 16 characters long, with them 19. Anything after that, such as a
  // zone or a fraction, makes the text malformed.
  std::size_t end = 16;
  if (text.size() > 16) {
    if (text[16] != ':' || !Digits(text, 17, 2, second)) return std::nullopt;
    end = 19;
  }
  if (end != text.size()) return std::nullopt;
  if (month < 1 || month > 12 || !DaysInMonthFit(year, month, day) || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  return DaysFromCivil(year, month, day) * kMsPerDay + ((hour * 60 + minute) * 60 + second) * std::int64_t{1000};
}

std::optional<int> DeviceClock::ParseUtcOffset(std::string_view text) {
  if (text == "Z") return 0;
  int hours = 0, minutes = 0;
  // The length is tested first, so the fixed positions read after it exist.
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || !Digits(text, 1, 2, hours) || text[3] != ':' ||
      !Digits(text, 4, 2, minutes) || hours > 14 || minutes > 59) {
    return std::nullopt;
  }
  const int total = hours * 60 + minutes;
  // The sign covers hours and minutes together: "-05:30" gives 330, then -330.
  return text[0] == '-' ? -total : total;
}

std::string DeviceClock::FormatLocal(std::int64_t localMs) {
  // Floor division: a time before 1970 still falls on the right day.
  std::int64_t days = localMs / kMsPerDay;
  std::int64_t inDay = localMs % kMsPerDay;
  // Division truncates toward zero, so -1 ms gives day 0 and remainder -1; this turns them into
  // day -1 and 86399999, printed as 1969-12-31T23:59:59.
  if (inDay < 0) {
    inDay += kMsPerDay;
    --days;
  }
  const CivilDate d = CivilFromDays(days);
  const std::int64_t seconds = inDay / 1000;
  char out[40];
  std::snprintf(out, sizeof out, "%04lld-%02d-%02dT%02lld:%02lld:%02lld", static_cast<long long>(d.year), d.month,
                d.day, static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60));
  return out;
}

}  // namespace sf
