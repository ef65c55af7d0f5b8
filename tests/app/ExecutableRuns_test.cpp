// The real executable run as a person at a shell runs it, each child under a watchdog: what it
// does with a data folder it cannot write, pipes in place of its data files, a second game on a
// folder in use, settings no module reads and a missing asset folder. Each ends within seconds with
// the exit code a script can act on, and the progress already saved stays on disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/SettingNames.h"
#include "engine/prefs/PrefsStore.h"
#include "game/flow/UserData.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using sf::test::ChildLimits;
using sf::test::ChildRun;
using sf::test::RunChild;
using sf::test::TempFolder;

const std::filesystem::path kGame = SQUADFIRE_EXECUTABLE;

void StoreProfile(const std::filesystem::path& data, int level, int money) {
  sf::PrefsStore prefs(data / "prefs.json");
  UserData profile;
  profile.level = level;
  profile.money = money;
  profile.tutorial = false;
  prefs.SetString(UserData::kKey, sf::ToJson(profile));
  ASSERT_TRUE(prefs.Flush());
}

UserData StoredProfile(const std::filesystem::path& data) {
  sf::PrefsStore prefs(data / "prefs.json");
  return UserData::Load(prefs);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FailedSave, IsAnErrorAndExitCodeWhileTheSavedProfileStays) {
  TempFolder data("failed-save");
  StoreProfile(data.path(), 12, 777);
  // No file the game writes may grow past 64 bytes: every profile write fails as on a full disk.
  ChildLimits limits;
  limits.fileSizeLimit = 64;
  const ChildRun run = RunChild(kGame, {"--autoplay", "--levels", "2", "--data-dir", data.path().string()}, limits);
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(Contains(run.output, "the profile could not be written")) << run.output;
  // The summary shows what is on disk, not what the game only meant to save.
  EXPECT_TRUE(Contains(run.output, "profile  level 12  money 777")) << run.output;
  const UserData stored = StoredProfile(data.path());
  EXPECT_EQ(stored.level, 12);
  EXPECT_EQ(stored.money, 777);
}

TEST(FailedSave, AFileInPlaceOfTheDataFolderIsAnErrorAtOnce) {
  TempFolder temp("data-is-a-file");
  const std::filesystem::path data = temp.Write("data", "not a folder\n");
  const ChildRun run = RunChild(kGame, {"--headless", "--frames", "60", "--data-dir", data.string()});
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(Contains(run.output, data.string())) << run.output;
  EXPECT_EQ(temp.Read("data"), "not a folder\n");
}

TEST(DataFiles, NamedPipesInTheirPlaceAreKeptAsideAndTheGameBoots) {
  TempFolder data("fifo");
  ASSERT_EQ(::mkfifo((data / "prefs.json").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((data / "notifications.json").c_str(), 0644), 0);
  ChildLimits limits;
  limits.seconds = 60;  // a boot that blocks on a pipe never ends by itself
  const ChildRun run = RunChild(
      kGame,
      {"--headless", "--frames", "240", "--data-dir", data.path().string(), "--trace", (data / "trace.jsonl").string()},
      limits);
  ASSERT_FALSE(run.timedOut) << "the boot blocked on a named pipe";
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* name : {"prefs.json", "notifications.json"}) {
    EXPECT_TRUE(Contains(run.output, std::string(name) + " is not a regular file (a named pipe)")) << run.output;
    EXPECT_TRUE(std::filesystem::is_fifo(data / (std::string(name) + ".corrupt-1"))) << name;
  }
  EXPECT_TRUE(Contains(data.Read("trace.jsonl"), R"("state":"MENU")"));
}

// The first game holds its folder; it is stopped (SIGSTOP) while the second tries, so the test
// does not depend on how long either takes.
TEST(OneGamePerFolder, ASecondGameSaysSoAndExitsLeavingTheFirstsProgress) {
  TempFolder data("two-games");
  StoreProfile(data.path(), 1, 100);
  const pid_t first = sf::test::StartChild(
      kGame, {"--autoplay", "--levels", "1000", "--data-dir", data.path().string()}, data / "first.txt");
  ASSERT_GT(first, 0);
  // Until the first has won a level or two (bounded: a minute of wall time at most).
  UserData before;
  for (int i = 0; i < 6000 && before.level < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    before = StoredProfile(data.path());
  }
  ::kill(first, SIGSTOP);
  before = StoredProfile(data.path());
  const ChildRun second = RunChild(kGame, {"--autoplay", "--levels", "1", "--data-dir", data.path().string()});
  sf::test::EndChild(first);
  ASSERT_GE(before.level, 3) << "the first game did not get on: " << data.Read("first.txt");
  ASSERT_FALSE(second.timedOut) << second.output;
  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_TRUE(Contains(second.output, "is in use by another game (process " + std::to_string(first) + ")"))
      << second.output;
  const UserData after = StoredProfile(data.path());
  EXPECT_EQ(after.level, before.level);
  EXPECT_EQ(after.money, before.money);
}

TEST(Settings, ANameNoModuleReadsIsAnErrorNamingIt) {
  TempFolder data("settings");
  struct Case {
    std::string set;
    int exitCode;
  };
  for (const Case& c : {Case{"no.such.setting=1", 1}, Case{"ads.fill_rat=0.5", 1}, Case{"ads.length.banners=3", 1},
                        Case{"ads.fill_rate=0.5", 0}, Case{"ads.length.app_open=2", 0}}) {
    const ChildRun run =
        RunChild(kGame, {"--headless", "--frames", "2", "--data-dir", data.path().string(), "--set", c.set});
    EXPECT_EQ(run.exitCode, c.exitCode) << c.set << ": " << run.output;
    if (c.exitCode != 0) {
      const std::string name = c.set.substr(0, c.set.find('='));
      EXPECT_TRUE(Contains(run.output, "unknown setting \"" + name + "\"")) << run.output;
    }
  }
}

// The README's table of settings and the list the command line checks against name the same
// settings ("ads.length.FORMAT" standing for one name per ad format).
TEST(Settings, TheReadmeListsEveryNameTheCommandLineTakes) {
  std::ifstream readme(std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "README.md");
  ASSERT_TRUE(readme);
  std::set<std::string> documented;
  bool inTable = false;
  const std::regex name("`([a-z_]+\\.[a-z_.A-Z]+)`");
  for (std::string line; std::getline(readme, line);) {
    if (Contains(line, "**Settings**")) inTable = true;
    if (!inTable) continue;
    if (line.rfind("| `", 0) != 0) {
      if (!documented.empty() && line.empty()) break;
      continue;
    }
    const std::string first = line.substr(0, line.find(" | "));
    for (std::sregex_iterator it(first.begin(), first.end(), name), end; it != end; ++it) {
      documented.insert((*it)[1]);
    }
  }
  ASSERT_FALSE(documented.empty());
  std::set<std::string> known;
  for (const std::string& n : sf::SettingNames()) {
    known.insert(std::regex_replace(n, std::regex("^ads\\.length\\.[a-z_]+$"), "ads.length.FORMAT"));
  }
  EXPECT_EQ(documented, known);
}

TEST(Assets, AFolderWithoutTheBootSceneIsAnError) {
  TempFolder data("no-assets");
  TempFolder empty("empty-assets");
  const ChildRun run = RunChild(
      kGame, {"--headless", "--frames", "30", "--data-dir", data.path().string(), "--assets", empty.path().string()});
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(Contains(run.output, "Scenes/Boot.scene")) << run.output;
}

// A copy of the executable far from the source tree (as a build folder elsewhere, or a copy
// taken to another folder) still finds the game's assets and boots to the menu.
TEST(Assets, AnExecutableOutsideTheTreeFindsThem) {
  TempFolder elsewhere("out-of-tree");
  const std::filesystem::path copy = elsewhere / "bin" / "squadfire";
  std::filesystem::create_directories(copy.parent_path());
  std::filesystem::copy_file(kGame, copy);
  const ChildRun run = RunChild(copy, {"--headless", "--frames", "240", "--data-dir", (elsewhere / "data").string(),
                                       "--trace", (elsewhere / "trace.jsonl").string()});
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Contains(elsewhere.Read("trace.jsonl"), R"("state":"MENU")")) << run.output;
}

}  // namespace
}  // namespace squadfire
