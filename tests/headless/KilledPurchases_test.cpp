// Purchases and play under real kills: a child process plays the headless game and is killed with
// SIGKILL at random moments. Whatever profile is on disk afterwards must load cleanly, and its
// coins must agree with what it owns: every upgrade step and colour owned was paid for exactly
// once. The kills are timed by the child's own reports of its progress, so they fall at the same
// points of its work on a fast or a busy machine. SQUADFIRE_KILL_ROUNDS=N sets the number of kills
// of each test (a few dozen by default).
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

// A child that cannot go on (a hang, a level it cannot build) must still end: it is killed by its
// own alarm well after any kill the test means to deal.
constexpr unsigned kChildWatchdogSeconds = 120;

// The child's shopping: every upgrade step in the menu, then every colour in the shop, as fast as
// the screens allow. 'r' once booted, 'p' after each purchase tap, 'e' once everything is bought.
[[noreturn]] void ShopUntilKilled(const std::filesystem::path& data, int pipe) {
  HeadlessGame game(data);
  if (!game.Play("wait-state MENU 20\n")) ::_exit(3);
  Tell(pipe, 'r');
  for (int step = 1; step < kUpgradeTop; ++step) {
    for (const char* upgrade : {"Ally", "HP", "Coin"}) {
      game.Play(std::string("tap Canvas/MainMenu/Upgrades/") + upgrade + "\nframes 1\n");
      Tell(pipe, 'p');
    }
  }
  game.Play("tap Canvas/MainMenu/Shop\nwait-state SHOP 2\ntap Canvas/Shop/Tabs/Colors\nwait 0.6\n");
  for (int n = 0; n < kColours; ++n) {
    game.Play("tap Canvas/Shop/ColorTab/Buy\nwait 5\n");
    Tell(pipe, 'p');
  }
  Tell(pipe, 'e');
  for (;;) ::pause();
}
constexpr int kShoppingTaps = (kUpgradeTop - 1) * 3 + kColours;

// The child's play: the autoplay driver's levels, buying upgrades between them as it does. 'r'
// once booted, 'p' every 30 frames (half a second of game time).
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& data, int pipe) {
  HeadlessGame game(data);
  AutoplayDriver driver(game.runtime());
  Tell(pipe, 'r');
  for (long frame = 1;; ++frame) {
    driver.RunFrame();
    if (frame % 30 == 0) Tell(pipe, 'p');
  }
}
// A level and the screens around it take the autoplay driver 30 to 60 s of game time (60 to 120
// reports): each child is killed somewhere in its first two levels.
constexpr int kPlayTicks = 160;

// A slow build on a busy machine takes minutes for all the rounds: after the first few, rounds
// stop once this much time has gone, so the test ends well within its run's time limit. How many
// kills landed is printed; every one of them is checked in full.
constexpr int kMinimumRounds = 8;
constexpr auto kRoundsBudget = std::chrono::seconds(120);
bool AnotherRound(int round, std::chrono::steady_clock::time_point started) {
  if (round >= Rounds()) return false;
  return round < kMinimumRounds || std::chrono::steady_clock::now() - started < kRoundsBudget;
}

struct KillRound {
  bool boot = false;    // the child got past its boot
  bool done = false;    // it had finished everything before the kill
  bool killed = false;  // it died of the test's kill, not of its own end or its watchdog
};

// Forks `child` on `data` and kills it at a random moment measured in the child's own progress:
// after its k-th report (k drawn from 0..maxTicks) and a random part of the time that report took
// to come. Kills so land at the same points of the child's work however fast the machine is.
KillRound KillAtRandom(const std::filesystem::path& data, std::mt19937& random, int maxTicks,
                       void (*child)(const std::filesystem::path&, int)) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::alarm(kChildWatchdogSeconds);
    child(data, fds[1]);
  }
  ::close(fds[1]);
  KillRound round;
  char byte = 0;
  round.boot = ::read(fds[0], &byte, 1) == 1;
  const int ticks = std::uniform_int_distribution<int>(0, maxTicks)(random);
  auto last = std::chrono::steady_clock::now();
  auto gap = std::chrono::steady_clock::duration::zero();
  for (int seen = 0; round.boot && seen < ticks && !round.done; ++seen) {
    if (::read(fds[0], &byte, 1) != 1) break;  // the child ended: its status tells below
    round.done = byte == 'e';
    const auto now = std::chrono::steady_clock::now();
    gap = now - last;
    last = now;
  }
  std::this_thread::sleep_for(gap * std::uniform_real_distribution<double>(0, 1)(random));
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  while (::read(fds[0], &byte, 1) == 1) round.done = round.done || byte == 'e';
  ::close(fds[0]);
  round.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  EXPECT_TRUE(round.killed) << "the child ended before its kill ("
                            << (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? "its watchdog fired: it hung"
                                : WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                                    : "signal " + std::to_string(WTERMSIG(status)))
                            << ")";
  return round;
}

class KilledPurchases : public ::testing::Test {
 protected:
  sf::test::TempFolder dir_{"killed-purchases"};
};

TEST_F(KilledPurchases, LeaveCoinsThatAgreeWithEverythingOwned) {
  const auto data = dir_ / "data";
  StoreRichProfile(data);
  std::mt19937 random(20261225);
  const auto started = std::chrono::steady_clock::now();
  int rounds = 0, midway = 0, changed = 0;
  for (int round = 0; AnotherRound(round, started); rounds = ++round) {
    const Holdings before = Holdings::Read(data);
    if (before.SoldOut()) StoreRichProfile(data);
    const KillRound kill = KillAtRandom(data, random, kShoppingTaps, ShopUntilKilled);
    ASSERT_TRUE(kill.boot) << "round " << round << ": the child died before the menu";
    ASSERT_TRUE(kill.killed) << "round " << round;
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
  std::printf("%d kills, %d while purchases were under way, %d changed the profile\n", rounds, midway, changed);
  EXPECT_GT(changed, 0) << "the children got purchases done between kills";
}

TEST_F(KilledPurchases, KillsDuringPlayLeaveAProfileThatLoadsAndNeverLosesWorth) {
  const auto data = dir_ / "data";
  StoreRichProfile(data);
  std::mt19937 random(20261226);
  const auto started = std::chrono::steady_clock::now();
  int rounds = 0, worth = kStartMoney, level = 1;
  for (int round = 0; AnotherRound(round, started); rounds = ++round) {
    const KillRound kill = KillAtRandom(data, random, kPlayTicks, PlayUntilKilled);
    ASSERT_TRUE(kill.boot) << "round " << round << ": the child died before it played";
    ASSERT_TRUE(kill.killed) << "round " << round;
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
