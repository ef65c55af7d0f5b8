// Local notifications: schedule, status and cancel, kept across restarts in the data folder, and
// delivered when the wall clock passes their time.
#include <gtest/gtest.h>

#include "tests/engine/platform/services/ServicesFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

constexpr double kEpoch = 1'800'000'000;  // the wall clock at the first run's start

class NotificationsTest : public test::ServicesTest {
 protected:
  /// A run whose wall clock starts `secondsLater` after the first run's.
  Runtime& StartAt(double secondsLater) {
    return Start({{"notifications.start_epoch", std::to_string(kEpoch + secondsLater)}});
  }
  Notifications& notifications() { return services().notifications(); }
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
  EXPECT_EQ(services().localNotifications().FireTimeEpoch(tomorrow), kEpoch + 24 * 3600);
  ASSERT_EQ(notifications().Channels().size(), 1u);
  EXPECT_EQ(notifications().Channels()[0].name, "Reminders");
  EXPECT_EQ(notifications().Channels()[0].importance, NotificationImportance::High);
  const int next = notifications().Schedule(Reminder(60));
  EXPECT_GT(next, cancelled) << "ids are not given twice, even after a restart";

  notifications().CancelAll();
  StartAt(700);
  EXPECT_EQ(notifications().Status(tomorrow), NotificationStatus::Unknown);
  EXPECT_EQ(notifications().Status(next), NotificationStatus::Unknown);
}

TEST_F(NotificationsTest, ANotificationIsDeliveredWhenItsTimeComes) {
  StartAt(0);
  const int id = notifications().Schedule(Reminder(1));
  runtime_->RunFrames(59);
  EXPECT_EQ(notifications().Status(id), NotificationStatus::Scheduled);
  EXPECT_EQ(Trace("notification").size(), 1u);
  runtime_->RunFrame();
  EXPECT_EQ(notifications().Status(id), NotificationStatus::Delivered);
  runtime_->RunFrames(60);
  const auto traced = Trace("notification");
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[0]["action"], "schedule");
  EXPECT_EQ(traced[1]["action"], "delivered");
  EXPECT_EQ(traced[1]["id"], id);
  EXPECT_EQ(traced[1]["frame"], 60);
}

TEST_F(NotificationsTest, AnAbsoluteFireTimeIsKeptAsGiven) {
  StartAt(0);
  Notification n = Reminder(0);
  n.fireAtEpoch = kEpoch + 90;
  const int id = notifications().Schedule(n);
  EXPECT_EQ(services().localNotifications().FireTimeEpoch(id), kEpoch + 90);
  StartAt(89);
  EXPECT_EQ(notifications().Status(id), NotificationStatus::Scheduled);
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
  EXPECT_EQ(services().localNotifications().FireTimeEpoch(42), kEpoch + 1000);
  EXPECT_EQ(notifications().Schedule(Reminder(5)), 43);
}

TEST_F(NotificationsTest, AFireTimeThatIsNotANumberIsRefused) {
  StartAt(0);
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  EXPECT_EQ(notifications().Schedule(Reminder(std::numeric_limits<double>::quiet_NaN())), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "fire time"));
}

TEST_F(NotificationsTest, ACorruptFileIsKeptAsideReportedAndTheServiceStartsEmpty) {
  WriteData("notifications.json", R"({"version":1,"notifications":[{"id":1,)");
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  StartAt(0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "notifications.json.corrupt-1"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "notifications.json.corrupt-1"));
  EXPECT_EQ(notifications().Status(1), NotificationStatus::Unknown);
  EXPECT_TRUE(notifications().Channels().empty());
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
  EXPECT_EQ(notifications().Status(3), NotificationStatus::Scheduled);
  for (int id : {4, 5, 6}) EXPECT_EQ(notifications().Status(id), NotificationStatus::Unknown) << id;
  ASSERT_EQ(notifications().Channels().size(), 1u);
  EXPECT_EQ(notifications().Channels()[0].importance, NotificationImportance::Default);
  EXPECT_EQ(log.Count(LogLevel::Warning), 5);
  EXPECT_EQ(notifications().Schedule(Reminder(1)), 9);
}

}  // namespace
}  // namespace sf
