// The reminder as SetPushNotification keeps it: one pending reminder 24 hours after the latest
// start on the channel "channel_id", a title and its own text, the reminders on display cleared,
// and a reminder left as sent next to the earlier one when the phone cannot tell its status.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/platform/Services.h"
#include "game/services/SetPushNotification.h"
#include "tests/game/services/GameServicesFixture.h"

namespace squadfire::test {
namespace {

// Milliseconds of a local wall-clock time, the form in which StartAt and the expected fire times
// count.
const std::int64_t kNineOClock = *sf::DeviceClock::ParseLocal("2026-12-25T09:00:00");
constexpr std::int64_t kHourMs = 3600 * 1000;
// The component starts on the first frame, 1/60 s into the run.
constexpr std::int64_t kFirstFrameMs = 17;

// Each StartAt replaces the runtime but keeps the data folder, so a second call in a test acts as
// closing the game and opening it later, with the stored reminders carried over.
class PushNotification : public ServicesFixture {
 protected:
  /// Starts the game on the data folder with the device clock at `localStart`, the component
  /// placed with `titles` and `descs`, and runs its first frame.
  void StartAt(std::int64_t localStart, std::vector<std::string> titles, std::vector<std::string> descs,
               std::map<std::string, std::string> settings = {}, std::uint64_t seed = 1) {
    // Set before Start, which hands the settings to the new runtime; the clock then reads
    // `localStart` at the beginning of the run.
    settings["clock.start"] = sf::DeviceClock::FormatLocal(localStart);
    Start({}, std::move(settings), seed);
    auto* push = scene().CreateObject("PushNotification").Attach<SetPushNotification>();
    // The texts are filled in before RunFrame because the component starts on that frame and picks
    // its reminder then.
    push->titles = std::move(titles);
    push->descs = std::move(descs);
    runtime().RunFrame();
  }
  sf::LocalNotifications& notifications() { return runtime().services().localNotifications(); }
  // The actions in the order they happened, from the current start; those of an earlier StartAt
  // went with its runtime.
  std::vector<std::string> Actions() {
    std::vector<std::string> out;
    for (const auto& line : Events("notification")) out.push_back(line["action"].get<std::string>());
    return out;
  }
};

TEST_F(PushNotification, OneStartLeavesOneReminderOnItsChannelADayAhead) {
  StartAt(kNineOClock, {"Come back"}, {"Your squad waits."});
  const std::vector<int> pending = notifications().PendingIds();
  ASSERT_EQ(pending.size(), 1u);
  // The day is counted from the moment the component starts, not from the launch: 9:00 plus 17 ms
  // plus 24 hours.
  EXPECT_EQ(notifications().FireTimeMs(pending[0]), kNineOClock + kFirstFrameMs + 24 * kHourMs);
  // Even a first start schedules twice: the reminder is sent, its status can be read, so
  // everything pending is cancelled and it is sent again. The order matters, since a cancel after
  // the last schedule would leave nothing pending.
  EXPECT_EQ(Actions(), (std::vector<std::string>{"cancel_displayed", "register_channel", "schedule", "status",
                                                 "cancel_all", "schedule"}));
  const auto channels = notifications().Channels();
  ASSERT_EQ(channels.size(), 1u);
  const sf::NotificationChannel& c = channels[0];
  EXPECT_EQ(c.id, "channel_id");
  EXPECT_EQ(c.name, "Default Channel");
  EXPECT_EQ(c.description, "Generic notifications");
  EXPECT_EQ(static_cast<int>(c.importance), 3);
  EXPECT_FALSE(c.bypassDoNotDisturb || c.showBadge || c.enableLights || c.enableVibration);
  EXPECT_TRUE(c.vibrationPattern.empty());
  EXPECT_EQ(static_cast<int>(c.lockScreenVisibility), 0);
  // The last line is the second schedule, the one that stays pending.
  const auto sent = Events("notification").back();
  EXPECT_EQ(sent["channel"], "channel_id");
  EXPECT_EQ(sent["title"], "Come back");
  // Written in whole seconds, so the 17 ms of the first frame do not show.
  EXPECT_EQ(sent["fire_at"], "2026-12-26T09:00:00");
}

TEST_F(PushNotification, AReminderOnDisplayIsClearedAtTheNextStart) {
  StartAt(kNineOClock, {"Come back"}, {"Your squad waits."});
  // A day and an hour later: the first reminder went out while the game was closed.
  StartAt(kNineOClock + 25 * kHourMs, {"Come back"}, {"Your squad waits."});
  // Clearing the display comes first, and the count of 1 shows that the reminder due at 24 hours
  // had gone out by the start at 25 hours.
  EXPECT_EQ(Events("notification").front()["action"], "cancel_displayed");
  EXPECT_EQ(Events("notification").front()["count"], 1);
  const std::vector<int> pending = notifications().PendingIds();
  ASSERT_EQ(pending.size(), 1u);
  // Counted from the second start: 25 hours plus 24 is 49 hours after nine o'clock on the first
  // day.
  EXPECT_EQ(notifications().FireTimeMs(pending[0]), kNineOClock + kFirstFrameMs + 49 * kHourMs);
}

TEST_F(PushNotification, AReminderWhoseStatusCannotBeReadStaysAsSentNextToTheEarlierOne) {
  // With this setting the status of a sent reminder cannot be read, so the branch that cancels and
  // sends again is not taken.
  const std::map<std::string, std::string> blind = {{"notifications.status_readable", "false"}};
  StartAt(kNineOClock, {"Come back"}, {"Your squad waits."}, blind);
  // The second start is half an hour later, while the first reminder is still pending, so the two
  // fire half an hour apart.
  StartAt(kNineOClock + kHourMs / 2, {"Come back"}, {"Your squad waits."}, blind);
  const std::vector<int> pending = notifications().PendingIds();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(notifications().FireTimeMs(pending[0]), kNineOClock + kFirstFrameMs + 24 * kHourMs);
  EXPECT_EQ(notifications().FireTimeMs(pending[1]), kNineOClock + kFirstFrameMs + 24 * kHourMs + kHourMs / 2);
  // These are the second start's actions: they end at the status query, with no "cancel_all" to
  // remove the earlier reminder.
  EXPECT_EQ(Actions(), (std::vector<std::string>{"cancel_displayed", "register_channel", "schedule", "status"}));
}

TEST_F(PushNotification, WithOneTitleAndOneTextTheReminderAlwaysUsesThem) {
  // The seed steers the random choice, so several are tried to show that a list of one leaves
  // nothing to vary. It is printed on failure so that the case can be run again.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    StartAt(kNineOClock, {"Only title"}, {"Only text"}, {}, seed);
    const auto sent = Events("notification").back();
    EXPECT_EQ(sent["title"], "Only title") << seed;
  }
}

TEST_F(PushNotification, EveryTitleGoesOutWithItsOwnText) {
  const std::vector<std::string> titles = {"A", "B", "C"};
  const std::vector<std::string> descs = {"text of A", "text of B", "text of C"};
  std::set<std::string> seen;
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    StartAt(kNineOClock, titles, descs, {}, seed);
    // Throws when nothing is pending, which fails the test here instead of letting the loop below
    // pass without a check.
    const int id = notifications().PendingIds().at(0);
    // The stored file is read because it holds the title and text of a reminder side by side.
    std::ifstream in(notifications().file());
    const nlohmann::json file = nlohmann::json::parse(in);
    for (const auto& n : file["notifications"]) {
      // Other entries may be in the file, so the pair is checked for the pending reminder alone.
      if (n["id"] != id) continue;
      // The texts are built from their titles, so a title "B" must come with "text of B"; choosing
      // the two independently would soon break this.
      EXPECT_EQ(n["text"], "text of " + n["title"].get<std::string>());
      seen.insert(n["title"].get<std::string>());
    }
  }
  EXPECT_EQ(seen.size(), 3u) << "each title comes up over enough seeds";
}

TEST_F(PushNotification, WithoutTitlesNothingIsSentAndTheDesignerIsTold) {
  // Made before the start so that it catches the warning logged during the first frame. The
  // fixture has switched on the debug build flag that such warnings need.
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  StartAt(kNineOClock, {}, {});
  EXPECT_TRUE(notifications().PendingIds().empty());
  EXPECT_TRUE(log.Contains(sf::LogLevel::Warning, "no reminder titles"));
}

}  // namespace
}  // namespace squadfire::test
