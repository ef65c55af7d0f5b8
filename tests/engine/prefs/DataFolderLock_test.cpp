// The data folder's lock: one holder at a time, named to the next one, gone with its holder; and
// what killed games left behind in the middle of a write is cleared by the next holder.
#include "engine/prefs/DataFolderLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

namespace sf {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndTheNextIsToldWhichProcessHoldsIt) {
  test::TempFolder dir("lock");
  const std::filesystem::path folder = dir / "data";
  std::optional<DataFolderLock> first(std::in_place, folder);
  ASSERT_TRUE(first->held()) << first->problem();
  EXPECT_TRUE(first->problem().empty());

  const DataFolderLock second(folder);
  EXPECT_FALSE(second.held());
  EXPECT_NE(second.problem().find("in use by another game (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
      << second.problem();

  first.reset();
  const DataFolderLock third(folder);
  EXPECT_TRUE(third.held()) << third.problem();
}

TEST(DataFolderLock, TheHolderRemovesTemporaryFilesLeftByKilledWrites) {
  test::TempFolder dir("lock-temporaries");
  for (const char* name : {"prefs.json.tmp.4242", "notifications.json.tmp.17", "prefs.json", "prefs.json.tmp",
                           "notes.tmp.x", "prefs.json.corrupt-1"}) {
    dir.Write(name, "x");
  }
  const DataFolderLock lock(dir.path());
  ASSERT_TRUE(lock.held());
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp.4242"));
  EXPECT_FALSE(std::filesystem::exists(dir / "notifications.json.tmp.17"));
  for (const char* kept : {"prefs.json", "prefs.json.tmp", "notes.tmp.x", "prefs.json.corrupt-1"}) {
    EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
  }
}

TEST(DataFolderLock, AFileInPlaceOfTheFolderIsAProblemNamingIt) {
  test::TempFolder dir("lock-file");
  const std::filesystem::path file = dir.Write("data", "x");
  const DataFolderLock lock(file);
  EXPECT_FALSE(lock.held());
  EXPECT_NE(lock.problem().find(file.string()), std::string::npos) << lock.problem();
}

}  // namespace
}  // namespace sf
