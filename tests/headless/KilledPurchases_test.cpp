// Purchases and play under real kills: a child process plays the headless game and is killed with
// SIGKILL at random moments. Whatever profile is on disk afterwards must load cleanly, and its
// coins must agree with what it owns: every upgrade step and colour owned was paid for exactly
// once. SQUADFIRE_KILL_ROUNDS=N sets the number of kills of each test (a few dozen by default).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "app/AutoplayDriver.h"
#include "engine/prefs/PrefsStore.h"
#include "game/flow/UserData.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {
namespace {

// Enough for every upgrade step and every colour, with coins to spare.
constexpr int kStartMoney = 20000;
constexpr int kColours = 5;
constexpr int kUpgradeTop = 6;

int Rounds() {
  const char* text = std::getenv("SQUADFIRE_KILL_ROUNDS");
  const int rounds = text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 24;
}

int UpgradeSpent(int level) {
  int spent = 0;
  for (int l = 1; l < level; ++l) spent += 150 * l + 100;
  return spent;
}

int ColourSpent(int bought) {
  int spent = 0;
  for (int n = 0; n < bought; ++n) spent += 750 + 250 * n;
  return spent;
}

// What a profile on disk says, and whether its coins agree with what it owns.
struct Holdings {
  UserData profile;
  int coloursFlagged = 0;
  bool flagsInOrder = true;

  static Holdings Read(const std::filesystem::path& data) {
    sf::PrefsStore prefs(data / "prefs.json");
    Holdings h;
    h.profile = UserData::Load(prefs);
    for (int i = 1; i <= kColours; ++i) {
      const bool owned = prefs.GetInt("SaveColorBought" + std::to_string(i), 0) == 1;
      h.coloursFlagged += owned ? 1 : 0;
      if (owned && i > h.coloursFlagged) h.flagsInOrder = false;
    }
    return h;
  }
  // Coins plus everything they bought: constant while only purchases happen.
  int Worth() const {
    return profile.money + UpgradeSpent(profile.upgradeAlly) + UpgradeSpent(profile.upgradeHP) +
           UpgradeSpent(profile.upgradeCoin) + ColourSpent(profile.totalSkinColor);
  }
  bool SoldOut() const {
    return profile.totalSkinColor >= kColours && profile.upgradeAlly >= kUpgradeTop &&
           profile.upgradeHP >= kUpgradeTop && profile.upgradeCoin >= kUpgradeTop;
  }
};

void StoreRichProfile(const std::filesystem::path& data) {
  std::filesystem::remove_all(data);
  sf::PrefsStore prefs(data / "prefs.json");
  UserData rich;
  rich.money = kStartMoney;
  rich.tutorial = false;
  prefs.SetString(UserData::kKey, sf::ToJson(rich));
  prefs.Flush();
}

void Tell(int pipe, char what) {
  if (::write(pipe, &what, 1) != 1) ::_exit(4);
}

// The child's shopping: every upgrade step in the menu, then every colour in the shop, as fast as
// the screens allow. 'r' once booted, 'e' once everything is bought.
[[noreturn]] void ShopUntilKilled(const std::filesystem::path& data, int pipe) {
  HeadlessGame game(data);
  if (!game.Play("wait-state MENU 20\n")) ::_exit(3);
  Tell(pipe, 'r');
  for (int step = 1; step < kUpgradeTop; ++step) {
    for (const char* upgrade : {"Ally", "HP", "Coin"}) {
      game.Play(std::string("tap Canvas/MainMenu/Upgrades/") + upgrade + "\nframes 1\n");
    }
  }
  game.Play("tap Canvas/MainMenu/Shop\nwait-state SHOP 2\ntap Canvas/Shop/Tabs/Colors\nwait 0.6\n");
  for (int n = 0; n < kColours; ++n) game.Play("tap Canvas/Shop/ColorTab/Buy\nwait 5\n");
  Tell(pipe, 'e');
  for (;;) ::pause();
}

// The child's play: the autoplay driver's levels, buying upgrades between them as it does.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& data, int pipe) {
  HeadlessGame game(data);
  AutoplayDriver driver(game.runtime());
  Tell(pipe, 'r');
  for (;;) driver.RunFrame();
}

struct KillRound {
  bool boot = false;  // the child got past its boot
  bool done = false;  // it had finished everything before the kill
};

KillRound KillAtRandom(const std::filesystem::path& data, std::mt19937& random, int maxMicroseconds,
                       void (*child)(const std::filesystem::path&, int)) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    child(data, fds[1]);
  }
  ::close(fds[1]);
  KillRound round;
  char byte = 0;
  round.boot = ::read(fds[0], &byte, 1) == 1;
  std::this_thread::sleep_for(
      std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxMicroseconds)(random)));
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  while (::read(fds[0], &byte, 1) == 1) round.done = round.done || byte == 'e';
  ::close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before its kill";
  return round;
}

class KilledPurchases : public ::testing::Test {
 protected:
  sf::test::TempFolder dir_{"killed-purchases"};
};

// How long a child takes from its menu to the end of its shopping on this machine (in this build):
// the kills are spread over that time.
int ShoppingMicroseconds(const std::filesystem::path& data) {
  StoreRichProfile(data);
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ShopUntilKilled(data, fds[1]);
  }
  ::close(fds[1]);
  char byte = 0;
  EXPECT_EQ(::read(fds[0], &byte, 1), 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(::read(fds[0], &byte, 1), 1);
  const auto took = std::chrono::steady_clock::now() - start;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(fds[0]);
  StoreRichProfile(data);
  return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count());
}

TEST_F(KilledPurchases, LeaveCoinsThatAgreeWithEverythingOwned) {
  const auto data = dir_ / "data";
  const int shopping = ShoppingMicroseconds(data);
  std::mt19937 random(20261225);
  const int rounds = Rounds();
  int midway = 0, changed = 0;
  for (int round = 0; round < rounds; ++round) {
    const Holdings before = Holdings::Read(data);
    if (before.SoldOut()) StoreRichProfile(data);
    const KillRound kill = KillAtRandom(data, random, shopping * 4 / 5, ShopUntilKilled);
    ASSERT_TRUE(kill.boot) << "round " << round << ": the child died before the menu";
    midway += kill.done ? 0 : 1;

    sf::test::LogRecorder log{sf::test::LogRecorder::Echo::Off};
    const Holdings after = Holdings::Read(data);
    EXPECT_EQ(log.Count(sf::LogLevel::Error) + log.Count(sf::LogLevel::Warning), 0) << "round " << round;
    ASSERT_EQ(after.Worth(), kStartMoney)
        << "round " << round << ": " << after.profile.money << " coins with ally " << after.profile.upgradeAlly
        << ", hp " << after.profile.upgradeHP << ", coin " << after.profile.upgradeCoin << " and "
        << after.profile.totalSkinColor << " colours";
    ASSERT_EQ(after.coloursFlagged, after.profile.totalSkinColor) << "round " << round;
    ASSERT_TRUE(after.flagsInOrder) << "round " << round;
    ASSERT_LE(after.profile.skinUsedColor, after.profile.totalSkinColor) << "round " << round;
    changed += sf::ToJson(after.profile) != sf::ToJson(before.profile) ? 1 : 0;
  }
  std::printf("%d kills over %d ms of shopping, %d while purchases were under way, %d changed the profile\n", rounds,
              shopping / 1000, midway, changed);
  EXPECT_GE(midway, rounds / 2) << "most kills must land while the child is still buying";
  EXPECT_GE(changed, rounds / 4) << "the children got purchases done between kills";
}

TEST_F(KilledPurchases, KillsDuringPlayLeaveAProfileThatLoadsAndNeverLosesWorth) {
  const auto data = dir_ / "data";
  // A level takes about a second of real time in the release build; slower builds (the
  // sanitizers') get kills spread as much further as their shopping takes longer.
  const double slower = std::max(1.0, ShoppingMicroseconds(data) / 250000.0);
  StoreRichProfile(data);
  std::mt19937 random(20261226);
  const int rounds = Rounds();
  int worth = kStartMoney, level = 1;
  for (int round = 0; round < rounds; ++round) {
    const KillRound kill = KillAtRandom(data, random, static_cast<int>(1500000 * slower), PlayUntilKilled);
    ASSERT_TRUE(kill.boot);
    sf::test::LogRecorder log{sf::test::LogRecorder::Echo::Off};
    const Holdings after = Holdings::Read(data);
    EXPECT_EQ(log.Count(sf::LogLevel::Error) + log.Count(sf::LogLevel::Warning), 0) << "round " << round;
    // Rewards only add; a purchase only turns coins into what they buy.
    ASSERT_GE(after.Worth(), worth) << "round " << round;
    ASSERT_GE(after.profile.level, level) << "round " << round;
    worth = after.Worth();
    level = after.profile.level;
  }
  std::printf("%d kills during play; the profile reached level %d\n", rounds, level);
  EXPECT_GT(level, 1) << "the children won levels between kills";
}

}  // namespace
}  // namespace squadfire::test
