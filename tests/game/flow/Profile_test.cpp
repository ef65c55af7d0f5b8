// The player profile: defaults, one full write per change, reading back, damaged text, bought flags.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "tests/game/flow/SessionFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

using Profile = SessionFixture;

// Reads the profile back from the text under "_data", not from the manager, so a test sees what
// was really written. The ordered JSON type keeps the members as they stand in the text, where the
// default type would sort them by name and hide a change of field order. With exceptions turned
// off, missing or damaged text gives a discarded value, for which is_object() is false.
nlohmann::ordered_json StoredRecord(sf::PrefsStore& prefs) {
  return nlohmann::ordered_json::parse(prefs.GetString("_data", ""), nullptr, false);
}

// The literals here are the defaults a new player gets, so changing a default means changing this
// test. Reading them must leave no trace: the store stays empty and no profile event is recorded.
TEST_F(Profile, AFirstRunReadsTheDefaultsAndStoresNothingThroughStartUp) {
  GameManager& gm = Booted();
  EXPECT_EQ(gm.Level(), 1);
  EXPECT_EQ(gm.Money(), 100);
  EXPECT_EQ(gm.UpgradeAlly(), 1);
  EXPECT_EQ(gm.UpgradeHP(), 1);
  EXPECT_EQ(gm.UpgradeCoin(), 1);
  EXPECT_TRUE(gm.Sound());
  EXPECT_TRUE(gm.Vibrate());
  EXPECT_TRUE(gm.BGM());
  EXPECT_TRUE(gm.Tutorial());
  // These six start at zero, unlike the level and the upgrades, which start at 1.
  for (int v :
       {gm.SkinUsed(), gm.SkinUsedColor(), gm.TotalSkin(), gm.TotalSkinColor(), gm.TreasureSkin(), gm.WinLevel()}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(prefs().size(), 0u) << "start-up wrote to the preferences store";
  EXPECT_TRUE(Events("profile").empty());
}

// The fifteen cases run against one manager, so the changes pile up and each write must carry the
// earlier ones too. Each value differs from its default; otherwise a setter that did nothing could
// pass.
TEST_F(Profile, EachSetterWritesTheWholeRecordInFieldOrderFlushesAndTraces) {
  struct Case {
    const char* key;
    std::function<void(GameManager&)> set;
    nlohmann::json value;
  };
  const std::vector<Case> cases = {
      {"sound", [](GameManager& g) { g.SetSound(false); }, false},
      {"vibrate", [](GameManager& g) { g.SetVibrate(false); }, false},
      {"BGM", [](GameManager& g) { g.SetBGM(false); }, false},
      {"tutorial", [](GameManager& g) { g.SetTutorial(false); }, false},
      {"skinUsed", [](GameManager& g) { g.SetSkinUsed(3); }, 3},
      {"skinUsedColor", [](GameManager& g) { g.SetSkinUsedColor(4); }, 4},
      {"totalSkin", [](GameManager& g) { g.SetTotalSkin(2); }, 2},
      {"totalSkinColor", [](GameManager& g) { g.SetTotalSkinColor(5); }, 5},
      {"treasureSkin", [](GameManager& g) { g.SetTreasureSkin(6); }, 6},
      {"level", [](GameManager& g) { g.SetLevel(12); }, 12},
      {"winLevel", [](GameManager& g) { g.SetWinLevel(3); }, 3},
      {"money", [](GameManager& g) { g.SetMoney(-40); }, -40},  // no clamping
      {"upgradeAlly", [](GameManager& g) { g.SetUpgradeAlly(2); }, 2},
      {"upgradeHP", [](GameManager& g) { g.SetUpgradeHP(6); }, 6},
      {"upgradeCoin", [](GameManager& g) { g.SetUpgradeCoin(4); }, 4},
  };
  // The stored field order is part of what is checked, so a new profile member needs an entry here
  // as well as a case above.
  const std::vector<std::string> order = {
      "sound",        "vibrate", "BGM",      "tutorial", "skinUsed",    "skinUsedColor", "totalSkin",  "totalSkinColor",
      "treasureSkin", "level",   "winLevel", "money",    "upgradeAlly", "upgradeHP",     "upgradeCoin"};
  GameManager& gm = Play();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].key);
    cases[i].set(gm);
    const nlohmann::ordered_json stored = StoredRecord(prefs());
    ASSERT_TRUE(stored.is_object());
    std::vector<std::string> names;
    // The iterator is used directly because it gives access to key(), which a plain range-for over
    // the values does not.
    for (auto it = stored.begin(); it != stored.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, order);
    EXPECT_EQ(stored[cases[i].key], cases[i].value);
    EXPECT_FALSE(prefs().HasUnsavedChanges()) << "the change was not flushed";
    const auto traced = Events("profile");
    // Exactly one event per setter call: after the third case the count must be 3. The assertion
    // also stops the test before back() could be called on an empty list.
    ASSERT_EQ(traced.size(), i + 1);
    EXPECT_EQ(traced.back()["key"], cases[i].key);
    EXPECT_EQ(traced.back()["value"], cases[i].value);
  }
  // Every earlier change is still in the last write: nothing was lost between writes.
  const nlohmann::ordered_json last = StoredRecord(prefs());
  for (const Case& c : cases) EXPECT_EQ(last[c.key], c.value) << c.key;
}

// Stop() leaves the data folder in place, so the second run reads what the first one wrote. The
// last part replaces the whole record, so the 321 and the level 9 are gone and members it does not
// name fall back to their defaults.
TEST_F(Profile, AChangeSurvivesIntoTheNextRunAndMissingMembersKeepTheirDefaults) {
  Play().SetMoney(321);
  Stop();
  GameManager& again = Play();
  EXPECT_EQ(again.Money(), 321);
  again.SetLevel(9);
  Stop();

  // The text has to be in the store before Play() creates the manager that reads it.
  Start().prefs().SetString("_data", R"({"level": 7, "money": 5})");
  GameManager& partial = Play();
  EXPECT_EQ(partial.Level(), 7);
  EXPECT_EQ(partial.Money(), 5);
  EXPECT_EQ(partial.UpgradeCoin(), 1);
  EXPECT_TRUE(partial.Sound());
}

// The three texts are an object cut off before its closing brace, an array and a plain string. The
// last two are valid JSON, so being readable also means being an object.
TEST_F(Profile, AnUnreadableStoredProfileIsReportedKeptAsideAndNotOverwrittenUntilAChange) {
  for (const std::string text : {R"({"level": 8, "money": 9)", R"([1, 2])", R"("a string")"}) {
    SCOPED_TRACE(text);
    Stop();
    // The runtime is stopped first, then its folder removed, so that no copy kept by the previous
    // text is left to satisfy the checks.
    std::filesystem::remove_all(dir() / "data");
    Start().prefs().SetString("_data", text);
    // Recording has to begin before Booted(), because the warning comes while the profile is read.
    LogRecorder log;
    GameManager& gm = Booted();
    EXPECT_GE(log.CountProblems("\"_data\" cannot be read"), 1);
    EXPECT_EQ(gm.Level(), 1);
    EXPECT_EQ(gm.Money(), 100);
    EXPECT_EQ(prefs().GetString("_data"), text) << "the stored text was replaced before any change";
    EXPECT_EQ(prefs().GetString("_data_corrupt"), text);

    gm.SetMoney(150);
    EXPECT_EQ(StoredRecord(prefs())["money"], 150);
    EXPECT_EQ(prefs().GetString("_data_corrupt"), text) << "the kept copy went with the first write";
    // The copy reached the disk with that write.
    Stop();
    // A second store opened on the file sees only what was written out, not values that were
    // merely held in memory by the stopped runtime.
    sf::PrefsStore onDisk(dir() / "data" / "prefs.json");
    EXPECT_EQ(onDisk.GetString("_data_corrupt"), text);
  }
}

// A bad member costs only itself. With level 0 stored, the level reads 1 while the money stays
// 777. Note that the limits apply on reading: SetMoney accepts -40 above, yet a stored -1 is
// refused here.
TEST_F(Profile, AStoredMemberOutOfRangeOrOfTheWrongTypeTakesItsDefaultAndTheRestIsKept) {
  struct Case {
    const char* member;
    nlohmann::json value;
  };
  // The cases cover both ends of a range (upgradeHP 0 and 7), a fraction, a number too large for a
  // 32-bit int, null, and a 1 that must not pass for a boolean.
  const Case cases[] = {
      {"level", 0},     {"level", -5},         {"level", "abc"},      {"level", 1.5},
      {"money", -1},    {"money", 1e12},       {"upgradeHP", 7},      {"upgradeHP", 0},
      {"skinUsed", 6},  {"skinUsedColor", -1}, {"totalSkinColor", 9}, {"treasureSkin", 11},
      {"winLevel", -3}, {"sound", 1},          {"tutorial", "no"},    {"upgradeAlly", nullptr},
  };
  // Every member away from its default, so that a member thrown away with the bad one shows.
  const nlohmann::json good = {{"sound", false},    {"vibrate", false},   {"BGM", false},    {"tutorial", false},
                               {"skinUsed", 2},     {"skinUsedColor", 3}, {"totalSkin", 4},  {"totalSkinColor", 3},
                               {"treasureSkin", 4}, {"level", 17},        {"winLevel", 2},   {"money", 777},
                               {"upgradeAlly", 2},  {"upgradeHP", 3},     {"upgradeCoin", 4}};
  const UserData defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.value.dump());
    Stop();
    std::filesystem::remove_all(dir() / "data");
    nlohmann::json stored = good;
    stored[c.member] = c.value;
    Start().prefs().SetString("_data", stored.dump());
    LogRecorder log;
    GameManager& gm = Booted();
    EXPECT_GE(log.CountProblems(c.member), 1) << "the warning names the member";
    const nlohmann::json loaded = {{"sound", gm.Sound()},
                                   {"vibrate", gm.Vibrate()},
                                   {"BGM", gm.BGM()},
                                   {"tutorial", gm.Tutorial()},
                                   {"skinUsed", gm.SkinUsed()},
                                   {"skinUsedColor", gm.SkinUsedColor()},
                                   {"totalSkin", gm.TotalSkin()},
                                   {"totalSkinColor", gm.TotalSkinColor()},
                                   {"treasureSkin", gm.TreasureSkin()},
                                   {"level", gm.Level()},
                                   {"winLevel", gm.WinLevel()},
                                   {"money", gm.Money()},
                                   {"upgradeAlly", gm.UpgradeAlly()},
                                   {"upgradeHP", gm.UpgradeHP()},
                                   {"upgradeCoin", gm.UpgradeCoin()}};
    // The expected defaults come from UserData through the game's own writer, so this test needs
    // no second list of them.
    const nlohmann::json fallback = nlohmann::json::parse(sf::ToJson(defaults));
    for (const auto& [name, value] : good.items()) {
      // Only the damaged member is compared with its default; the other fourteen must equal the
      // values stored.
      EXPECT_EQ(loaded[name], name == c.member ? fallback[name] : value) << name;
    }
    EXPECT_EQ(prefs().GetString("_data_corrupt"), stored.dump()) << "the stored text is kept aside";
  }
}

// 2147483647 is the largest 32-bit int, and adding one to it would be signed overflow, which C++
// leaves undefined. Both counters must therefore stay where they are after a win.
TEST_F(Profile, ALevelAtTheTopOfItsRangeIsKeptAndAWinDoesNotOverflowIt) {
  Start().prefs().SetString("_data", R"({"level": 2147483647, "winLevel": 2147483647})");
  GameManager& gm = Booted();
  EXPECT_EQ(gm.Level(), 2147483647);
  gm.AddLatestLevel();
  EXPECT_EQ(gm.Level(), 2147483647);
  EXPECT_EQ(gm.WinLevel(), 2147483647);
}

// The data folder is kept between passes so the copies add up. The second text equals the first
// and takes no new name, so the third becomes "-2" and the fourth "-3": the number counts distinct
// texts, not runs.
TEST_F(Profile, EachBadStoredTextIsKeptUnderItsOwnNameAndTheSameOneOnlyOnce) {
  const std::string texts[] = {R"({"level": "one"})", R"({"level": "one"})", "not json", R"({"money": -9})"};
  for (const std::string& text : texts) {
    Stop();
    Start().prefs().SetString("_data", text);
    Booted();
  }
  EXPECT_EQ(prefs().GetString("_data_corrupt"), texts[0]);
  EXPECT_EQ(prefs().GetString("_data_corrupt-2"), texts[2]);
  EXPECT_EQ(prefs().GetString("_data_corrupt-3"), texts[3]);
  EXPECT_FALSE(prefs().HasKey("_data_corrupt-4"));
}

TEST_F(Profile, HatAndColourZeroAreOwnedOnAFirstRunWithoutAnyKey) {
  GameManager& gm = Booted();
  EXPECT_TRUE(gm.skinBought[0]);
  EXPECT_TRUE(gm.colorBought[0]);
  for (int i = 1; i < 6; ++i) {
    EXPECT_FALSE(gm.skinBought[i]) << i;
    EXPECT_FALSE(gm.colorBought[i]) << i;
  }
  EXPECT_FALSE(prefs().HasKey("SaveSkinBought0"));
  EXPECT_FALSE(prefs().HasKey("SaveColorBought0"));
}

// SaveSkinBought writes all six indices, zeros included, but leaves them pending. It is the next
// setter's flush that takes them to disk, since it saves the whole store.
TEST_F(Profile, SavingTheFlagsWritesOneKeyPerIndexAndTheNextChangeFlushesThem) {
  GameManager& gm = Booted();
  gm.skinBought[3] = true;
  gm.SaveSkinBought();
  const int expected[6] = {1, 0, 0, 1, 0, 0};
  // The fallback of -1 tells a key that was never written from a stored 0.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(prefs().GetInt("SaveSkinBought" + std::to_string(i), -1), expected[i]) << i;
  EXPECT_FALSE(prefs().HasKey("SaveColorBought0")) << "the colours were not asked for";
  EXPECT_TRUE(prefs().HasUnsavedChanges()) << "saving the flags flushes by itself";

  gm.colorBought[5] = true;
  gm.SaveColorBought();
  EXPECT_EQ(prefs().GetInt("SaveColorBought5", -1), 1);
  EXPECT_EQ(prefs().GetInt("SaveColorBought1", -1), 0);
  gm.SetMoney(90);
  EXPECT_FALSE(prefs().HasUnsavedChanges());
}

// A stored value overrides the built-in ownership, while a missing key leaves it alone: hat zero
// is lost through its stored 0, but colour zero, with no key, stays owned.
TEST_F(Profile, StoredFlagsAreReadAtStartUpAndAStoredZeroTurnsHatZeroOff) {
  sf::Runtime& r = Start();
  r.prefs().SetInt("SaveSkinBought0", 0);  // written by some other means; the game never does
  r.prefs().SetInt("SaveSkinBought4", 1);
  r.prefs().SetInt("SaveColorBought2", 2);  // only 1 means owned
  GameManager& gm = Booted();
  EXPECT_FALSE(gm.skinBought[0]);
  EXPECT_TRUE(gm.skinBought[4]);
  EXPECT_FALSE(gm.skinBought[1]);
  EXPECT_TRUE(gm.colorBought[0]) << "a missing key keeps the owned default";
  EXPECT_FALSE(gm.colorBought[2]);
}

// A setter writes the whole record, so it must take in the stored profile first; otherwise level 1
// and money 100 would replace 14 and 700. Running Preload afterwards must not undo the change
// either.
TEST_F(Profile, ASetterBeforeStartUpDoesNotWriteTheDefaultsOverTheStoredProfile) {
  Start().prefs().SetString("_data", R"({"level": 14, "money": 700})");
  GameManager& gm = Play();
  gm.SetSound(false);  // the settings screen can get here first
  EXPECT_EQ(StoredRecord(prefs())["level"], 14);
  EXPECT_EQ(StoredRecord(prefs())["money"], 700);
  ASSERT_TRUE(RunToEnd(gm, gm.Preload()));
  EXPECT_EQ(gm.Level(), 14);
  EXPECT_FALSE(gm.Sound());
}

}  // namespace
}  // namespace squadfire::test
