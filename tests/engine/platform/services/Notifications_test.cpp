// Local notifications: channels with every property, schedule, status and cancel, kept across
// restarts in the data folder, and delivered when the device clock passes their time.
#include <gtest/gtest.h>

#include "tests/engine/platform/services/ServicesFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

// The device clock at the first run's start (local time, in a zone at UTC).
const std::int64_t kStartMs = *DeviceClock::ParseLocal("2027-01-15T08:00:00");
// The product is worked out as int before it is widened: 86,400,000 fits, but the same form for 25
// days would overflow.
constexpr std::int64_t kDayMs = 24 * 3600 * 1000;

// Gives the tests a device clock they can set. Calling StartAt again plays the game being closed
// and reopened: the runtime is new, the data folder stays, and the clock stands at the given
// number of seconds after the first start. Within a run the clock moves on by 1/60 s a frame.
class NotificationsTest : public test::ServicesTest {
 protected:
  /// A run whose device clock starts `secondsLater` after the first run's.
  Runtime& StartAt(std::int64_t secondsLater, std::map<std::string, std::string> settings = {}) {
    // Overwrites a clock.start the caller may have passed. The offset counts from the first run,
    // not the previous one, so StartAt(700) after StartAt(600) is 100 s later.
    settings["clock.start"] = DeviceClock::FormatLocal(kStartMs + secondsLater * 1000);
    return Start(std::move(settings));
  }
  Notifications& notifications() { return services().notifications(); }
  // Leaves the id unset, so that the service picks one.
  static Notification Reminder(double inSeconds) {
    Notification n;
    n.title = "Your squad misses you";
    n.text = "Come back and fight!";
    n.channelId = "channel_id";
    n.fireInSeconds = inSeconds;
    return n;
  }
};

TEST_F(NotificationsTest, ScheduledNotificationsAndChannelsSurviveANewRuntime) {
  StartAt(0);
  notifications().RegisterChannel({"channel_id", "Reminders", NotificationImportance::High, "Daily reminder"});
  const int soon = notifications().Schedule(Reminder(60));
  const int tomorrow = notifications().Schedule(Reminder(24 * 3600));
  const int cancelled = notifications().Schedule(Reminder(120));
  notifications().Cancel(cancelled);
  EXPECT_EQ(notifications().Status(soon), NotificationStatus::Scheduled);
  EXPECT_EQ(notifications().Status(cancelled), NotificationStatus::Unknown);

  StartAt(600);  // ten minutes later, the game starts again
  EXPECT_EQ(notifications().Status(soon), NotificationStatus::Delivered) << "delivered while the game was closed";
  EXPECT_EQ(notifications().Status(tomorrow), NotificationStatus::Scheduled);
  EXPECT_EQ(notifications().Status(cancelled), NotificationStatus::Unknown);
  // The delay was turned into a fixed moment when it was scheduled, so the restart at 600 s does
  // not push it back.
  EXPECT_EQ(services().localNotifications().FireTimeMs(tomorrow), kStartMs + kDayMs);
  ASSERT_EQ(notifications().Channels().size(), 1u);
  EXPECT_EQ(notifications().Channels()[0].name, "Reminders");
  EXPECT_EQ(notifications().Channels()[0].importance, NotificationImportance::High);
  const int next = notifications().Schedule(Reminder(60));
  // The highest id so far belonged to a cancelled entry, so the number to go on from must be saved
  // by itself and not worked out from the entries left.
  EXPECT_GT(next, cancelled) << "ids are not given twice, even after a restart";

  notifications().CancelAll();
  StartAt(700);
  EXPECT_EQ(notifications().Status(tomorrow), NotificationStatus::Unknown);
  // This one was due at 600 + 60 = 660 s. Unknown at 700 s, and not Delivered, shows that the
  // cancel was saved before the restart.
  EXPECT_EQ(notifications().Status(next), NotificationStatus::Unknown);
}

TEST_F(NotificationsTest, ANotificationIsDeliveredWhenItsTimeComes) {
  StartAt(0);
  const int id = notifications().Schedule(Reminder(1));
  runtime_->RunFrames(59);
  // Looks at the pending list and not at Status, because a Status call adds a trace line of its
  // own and would upset the count below.
  EXPECT_EQ(services().localNotifications().PendingIds(), std::vector<int>{id});
  EXPECT_EQ(Trace("notification").size(), 1u);
  runtime_->RunFrame();
  EXPECT_TRUE(services().localNotifications().PendingIds().empty());
  // Another second of frames, to show that the delivery is not repeated.
  runtime_->RunFrames(60);
  EXPECT_EQ(notifications().Status(id), NotificationStatus::Delivered);
  const auto traced = Trace("notification");
  // The lines are the schedule, the one delivery in frame 60 and the Status call just made.
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(traced[0]["action"], "schedule");
  EXPECT_EQ(traced[0]["fire_at"], "2027-01-15T08:00:01");
  EXPECT_EQ(traced[0]["channel"], "channel_id");
  EXPECT_EQ(traced[0]["title"], "Your squad misses you");
  EXPECT_EQ(traced[1]["action"], "delivered");
  EXPECT_EQ(traced[1]["id"], id);
  EXPECT_EQ(traced[1]["frame"], 60);
  EXPECT_EQ(traced[2]["action"], "status");
  EXPECT_EQ(traced[2]["status"], "delivered");
}

TEST_F(NotificationsTest, MovingTheDeviceClockDeliversWhatFellDue) {
  StartAt(0);
  const int id = notifications().Schedule(Reminder(24 * 3600));
  // Move adds to the clock. This leaves one second to go, of which the next frame uses only 1/60
  // s.
  services().deviceClock().Move(24 * 3600 - 1);
  runtime_->RunFrame();
  EXPECT_EQ(notifications().Status(id), NotificationStatus::Scheduled);
  services().deviceClock().Move(1);
  // The moved clock takes effect on notifications as a frame runs, so one is needed after each
  // move.
  runtime_->RunFrame();
  EXPECT_EQ(notifications().Status(id), NotificationStatus::Delivered);
}

TEST_F(NotificationsTest, AChannelKeepsEveryPropertyAcrossARestart) {
  StartAt(0);
  NotificationChannel loud;
  loud.id = "alerts";
  loud.name = "Alerts";
  loud.description = "Urgent things";
  loud.importance = NotificationImportance::High;
  loud.bypassDoNotDisturb = true;
  loud.showBadge = true;
  loud.enableLights = true;
  loud.enableVibration = true;
  loud.vibrationPattern = {0, 250, 100, 250};
  loud.lockScreenVisibility = LockScreenVisibility::Public;
  // Sets only some properties, so the ones left at their defaults have to come back unchanged too.
  NotificationChannel quiet;
  quiet.id = "channel_id";
  quiet.name = "Default Channel";
  quiet.lockScreenVisibility = LockScreenVisibility::Secret;
  quiet.importance = NotificationImportance::None;
  notifications().RegisterChannel(loud);
  notifications().RegisterChannel(quiet);
  StartAt(10);
  const std::vector<NotificationChannel> kept = notifications().Channels();
  ASSERT_EQ(kept.size(), 2u);
  // Whole channels are compared, and their order is the order of registration.
  EXPECT_EQ(kept[0], loud);
  EXPECT_EQ(kept[1], quiet);
  // These numbers are Android's own for default importance and private visibility, so reordering
  // the enums would change what they mean there.
  EXPECT_EQ(static_cast<int>(NotificationImportance::Default), 3) << "the phone's own scale";
  EXPECT_EQ(static_cast<int>(LockScreenVisibility::Private), 0);
}

TEST_F(NotificationsTest, CancellingTheDisplayedOnesLeavesTheScheduledOnes) {
  StartAt(0);
  const int shown = notifications().Schedule(Reminder(60));
  const int later = notifications().Schedule(Reminder(24 * 3600));
  StartAt(120);  // the first has been delivered while the game was closed
  notifications().CancelAllDisplayed();
  EXPECT_EQ(notifications().Status(shown), NotificationStatus::Unknown);
  EXPECT_EQ(notifications().Status(later), NotificationStatus::Scheduled);
  // The first line of this run is the cancel itself: a delivery found at start-up leaves no line
  // here.
  EXPECT_EQ(Trace("notification").at(0)["action"], "cancel_displayed");
  EXPECT_EQ(Trace("notification").at(0)["count"], 1);
  notifications().CancelAll();
  EXPECT_EQ(notifications().Status(later), NotificationStatus::Unknown);
  EXPECT_EQ(Trace("notification").at(3)["action"], "cancel_all");
  EXPECT_EQ(Trace("notification").at(3)["count"], 1);
}

TEST_F(NotificationsTest, APhoneThatCannotTellTheStatusReadsUnavailable) {
  StartAt(0, {{"notifications.status_readable", "false"}});
  const int id = notifications().Schedule(Reminder(60));
  EXPECT_GT(id, 0);
  EXPECT_EQ(notifications().Status(id), NotificationStatus::Unavailable);
  // An id that was not given out reads the same, so a caller cannot take this answer as proof that
  // the notification exists.
  EXPECT_EQ(notifications().Status(id + 1), NotificationStatus::Unavailable);
  EXPECT_EQ(services().localNotifications().PendingIds(), std::vector<int>{id}) << "it is scheduled all the same";
  EXPECT_EQ(Trace("notification").back()["status"], "unavailable");
}

TEST_F(NotificationsTest, TheFileShowsTheLocalFireTime) {
  StartAt(0, {{"clock.utc_offset", "+02:00"}});
  const int id = notifications().Schedule(Reminder(3600));
  // No frame is run first: Schedule has already written the file when it returns.
  std::ifstream in(dir_ / "data" / "notifications.json");
  const nlohmann::json file = nlohmann::json::parse(in);
  ASSERT_EQ(file["notifications"].size(), 1u);
  EXPECT_EQ(file["notifications"][0]["id"], id);
  // 08:00 local plus one hour. The readable time is local, while the milliseconds beside it count
  // in UTC, where this is 07:00.
  EXPECT_EQ(file["notifications"][0]["fire_at"], "2027-01-15T09:00:00");
  // 08:00 local at two hours east of UTC is 06:00 UTC.
  EXPECT_EQ(file["notifications"][0]["fire_at_ms"], kStartMs - 2 * 3600 * 1000 + 3600 * 1000);
}

TEST_F(NotificationsTest, AnAbsoluteFireTimeIsKeptAsGiven) {
  StartAt(0);
  Notification n = Reminder(0);
  // The absolute time wins over the relative delay of 0, which would have made it due at once.
  n.fireAtMs = kStartMs + 90'000;
  const int id = notifications().Schedule(n);
  EXPECT_EQ(services().localNotifications().FireTimeMs(id), kStartMs + 90'000);
  StartAt(89);
  EXPECT_EQ(notifications().Status(id), NotificationStatus::Scheduled);
  // Due at exactly 90 s and delivered at 90 s, so the moment itself counts as reached; one second
  // earlier it does not.
  StartAt(90);
  EXPECT_EQ(notifications().Status(id), NotificationStatus::Delivered);
}

TEST_F(NotificationsTest, SchedulingUnderAnExistingIdReplacesIt) {
  StartAt(0);
  Notification n = Reminder(10);
  n.id = 42;
  EXPECT_EQ(notifications().Schedule(n), 42);
  n.fireInSeconds = 1000;
  EXPECT_EQ(notifications().Schedule(n), 42);
  // The second call replaces the fire time: 1000 s is 1,000,000 ms after the start, not the
  // earlier 10 s.
  EXPECT_EQ(services().localNotifications().FireTimeMs(42), kStartMs + 1'000'000);
  // Ids chosen by the caller move the counter on as well, so an automatic id does not land on 42.
  EXPECT_EQ(notifications().Schedule(Reminder(5)), 43);
}

TEST_F(NotificationsTest, AFireTimeThatIsNotANumberIsRefused) {
  StartAt(0);
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  // Zero stands for "not scheduled"; ids that are given out are above it.
  EXPECT_EQ(notifications().Schedule(Reminder(std::numeric_limits<double>::quiet_NaN())), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "fire time"));
}

TEST_F(NotificationsTest, ACorruptFileIsKeptAsideReportedAndTheServiceStartsEmpty) {
  WriteData("notifications.json", R"({"version":1,"notifications":[{"id":1,)");
  // Made before the start, because that is when the file is read and the error reported.
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  StartAt(0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "notifications.json.corrupt-1"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "notifications.json.corrupt-1"));
  EXPECT_EQ(notifications().Status(1), NotificationStatus::Unknown);
  EXPECT_TRUE(notifications().Channels().empty());
  // Numbering begins at 1 again, since the counter was lost with the broken file. Ids stay unique
  // across restarts only while the file can be read.
  EXPECT_EQ(notifications().Schedule(Reminder(60)), 1);
}

TEST_F(NotificationsTest, AMalformedEntryIsSkippedAndTheRestKept) {
  WriteData("notifications.json", R"({"version": 1, "next_id": 9,
      "channels": [{"id": "channel_id", "name": "Reminders", "importance": "loud"}, {"name": "no id"}],
      "notifications": [
        {"id": 3, "title": "ok", "text": "", "channel": "channel_id", "fire_at_ms": 1900000000000},
        {"id": 4, "title": 5, "fire_at_ms": 1900000000000},
        {"id": "5", "fire_at_ms": 1900000000000},
        {"id": 6, "title": "no time"}]})");
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  StartAt(0);
  // 1,900,000,000,000 ms falls in 2030, well after the clock's 2027, so the good entry is still
  // waiting.
  EXPECT_EQ(notifications().Status(3), NotificationStatus::Scheduled);
  for (int id : {4, 5, 6}) EXPECT_EQ(notifications().Status(id), NotificationStatus::Unknown) << id;
  ASSERT_EQ(notifications().Channels().size(), 1u);
  // An unknown importance costs only that property, and the channel stays. The channel without an
  // id is dropped, as nothing could refer to it.
  EXPECT_EQ(notifications().Channels()[0].importance, NotificationImportance::Default);
  // One each for the importance "loud", the channel without an id, the numeric title, the id given
  // as a string and the missing fire time.
  EXPECT_EQ(log.Count(LogLevel::Warning), 5);
  // The saved next_id is used, although the highest id that was kept is 3.
  EXPECT_EQ(notifications().Schedule(Reminder(1)), 9);
}

}  // namespace
}  // namespace sf
