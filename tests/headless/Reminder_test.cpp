// The daily reminder on the real game: two starts on one data folder, half an hour apart on the
// device clock, leave exactly one pending reminder, due 24 hours after the second start, on the
// channel "channel_id"; the notifications file and the trace both show it.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Services.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

struct Reminder : ::testing::Test {
  const test::TempFolder dataFolder{"reminder"};
  const std::filesystem::path& data = dataFolder.path();

  /// One start of the game to its menu with the device clock at `start`.
  std::unique_ptr<HeadlessGame> StartAt(const char* start) {
    auto game = std::make_unique<HeadlessGame>(data, test::SourceAssets(), 1,
                                               std::map<std::string, std::string>{{"clock.start", start}});
    EXPECT_TRUE(game->Play(test::kToMenu));
    return game;
  }
  nlohmann::json File() {
    std::ifstream in(data / "notifications.json");
    return nlohmann::json::parse(in, nullptr, false);
  }
};

TEST_F(Reminder, TwoStartsHalfAnHourApartLeaveOneReminderADayAfterTheSecond) {
  StartAt("2026-12-25T09:00:00").reset();
  ASSERT_EQ(File()["notifications"].size(), 1u);
  EXPECT_EQ(File()["notifications"][0]["fire_at"], "2026-12-26T09:00:00");

  auto second = StartAt("2026-12-25T09:30:00");
  // The first start's reminder is cleared with this start's first copy, and the copy sent again.
  ASSERT_TRUE(
      second->Play("expect-count notification 2 action=schedule channel=channel_id fire_at=2026-12-26T09:30:00\n"
                   "expect-event notification action=status status=scheduled\n"
                   "expect-event notification action=cancel_all count=2\n"
                   "expect-event notification action=register_channel channel=channel_id\n"));
  const auto pending = second->runtime().services().localNotifications().PendingIds();
  ASSERT_EQ(pending.size(), 1u);

  const nlohmann::json file = File();
  ASSERT_EQ(file["notifications"].size(), 1u);
  const nlohmann::json& reminder = file["notifications"][0];
  EXPECT_EQ(reminder["id"], pending[0]);
  EXPECT_EQ(reminder["fire_at"], "2026-12-26T09:30:00");
  EXPECT_EQ(reminder["channel"], "channel_id");
  EXPECT_EQ(reminder["delivered"], false);
  EXPECT_FALSE(reminder["title"].get<std::string>().empty());
  EXPECT_FALSE(reminder["text"].get<std::string>().empty());
  ASSERT_EQ(file["channels"].size(), 1u);
  EXPECT_EQ(file["channels"][0], nlohmann::json::parse(R"({
      "id": "channel_id", "name": "Default Channel", "description": "Generic notifications",
      "importance": "default", "bypass_dnd": false, "show_badge": false, "enable_lights": false,
      "enable_vibration": false, "vibration_pattern": [], "lock_screen_visibility": "private"})"));
}

TEST_F(Reminder, AReminderDueWhileThePlayerIsAwayIsDeliveredAndClearedAtTheNextStart) {
  auto first = StartAt("2026-12-25T09:00:00");
  ASSERT_TRUE(
      first->Play("background\nclock +23h\nexpect-count notification 0 action=delivered\n"
                  "clock +1h\nexpect-count notification 1 action=delivered\nforeground\n"));
  first.reset();
  auto second = StartAt("2026-12-26T10:00:00");
  ASSERT_TRUE(second->Play("expect-event notification action=cancel_displayed count=1\n"));
  ASSERT_EQ(File()["notifications"].size(), 1u);
  EXPECT_EQ(File()["notifications"][0]["fire_at"], "2026-12-27T10:00:00");
}

}  // namespace
}  // namespace squadfire
