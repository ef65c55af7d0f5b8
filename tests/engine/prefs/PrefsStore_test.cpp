// The preferences store: values and their types across a reload, keys, the file format, and what
// happens to files that cannot be read or written.
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/prefs/DataFile.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// The tests set values in a store, end or flush it, and judge the result mostly through a second
// store opened on the same path, because only a reload shows what reached the disk. Inner braces
// are part of that sequence: closing one destroys a store, which writes what is still unsaved,
// before the next store reads the file. Where log lines are checked, the recorder is created ahead
// of the store or call that should cause them. A file that makes no sense as a whole is moved
// aside under a numbered name, while single bad values in a readable file are only skipped.
class PrefsStoreTest : public ::testing::Test {
 protected:
  // A fixture member outlives the locals of a test body, so a store that writes as it is destroyed
  // still finds its folder.
  test::TempFolder dir_{"prefs"};
  std::filesystem::path File() const { return dir_ / "prefs.json"; }
};

TEST_F(PrefsStoreTest, ValuesAndTheirTypesSurviveAFlushAndAReload) {
  {
    PrefsStore store(File());
    store.SetInt("level", 7);
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetFloat("volume", 0.1f);
    // The smallest normal float: printing with too few digits, or flushing to zero, would show
    // here after the reload.
    store.SetFloat("tiny", 1.17549435e-38f);
    store.SetString("name", "Squad \xC3\xA9 \"quoted\"\n");
    store.SetString("", "empty key");
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  PrefsStore store(File());
  // Six distinct keys were set across the three types, and the count covers them all.
  EXPECT_EQ(store.size(), 6u);
  EXPECT_EQ(store.GetInt("level"), 7);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetFloat("volume"), 0.1f);
  EXPECT_EQ(store.GetFloat("tiny"), 1.17549435e-38f);
  EXPECT_EQ(store.GetString("name"), "Squad \xC3\xA9 \"quoted\"\n");
  EXPECT_EQ(store.GetString(""), "empty key");
  // Each value keeps its type: reading it as another type gives the default.
  EXPECT_EQ(store.GetFloat("level", -1.5f), -1.5f);
  // A number is not turned into text either: "level" holds 7, yet the caller gets its own default
  // back.
  EXPECT_EQ(store.GetString("level", "none"), "none");
  EXPECT_EQ(store.GetInt("volume", 42), 42);
  EXPECT_EQ(store.GetInt("name", 3), 3);
}

TEST_F(PrefsStoreTest, MissingKeysGiveTheDefaults) {
  PrefsStore store(File());
  EXPECT_EQ(store.GetInt("nope"), 0);
  EXPECT_EQ(store.GetInt("nope", 5), 5);
  EXPECT_EQ(store.GetFloat("nope"), 0.0f);
  EXPECT_EQ(store.GetString("nope"), "");
  EXPECT_EQ(store.GetString("nope", "x"), "x");
  EXPECT_FALSE(std::filesystem::exists(File())) << "a missing file is simply an empty store";
}

TEST_F(PrefsStoreTest, SettingAKeyWithAnotherTypeReplacesIt) {
  PrefsStore store(File());
  // Keys are shared between the types, so the second set must drop the int instead of adding a
  // string beside it. With both kept, the size below would be 2 and the file would hold the key in
  // two sections.
  store.SetInt("k", 1);
  store.SetString("k", "text");
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "text");
  EXPECT_EQ(store.size(), 1u);
}

TEST_F(PrefsStoreTest, DeletedKeysStayDeletedAfterAReload) {
  {
    PrefsStore store(File());
    store.SetInt("a", 1);
    store.SetFloat("b", 2);
    store.SetString("c", "3");
    store.DeleteKey("b");
    // Deleting an absent key is allowed and must not spoil the flush that follows.
    store.DeleteKey("never there");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Flush());
  }
  {
    PrefsStore store(File());
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));
    // Clearing everything counts as a change: the flush has to replace the file still holding "a"
    // and "c", or the last store would load them again.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Flush());
  }
  PrefsStore store(File());
  EXPECT_EQ(store.size(), 0u);
}

TEST_F(PrefsStoreTest, TheFileHasOneSectionPerTypeAndShortFloats) {
  {
    PrefsStore store(File());
    store.SetInt("level", 3);
    store.SetFloat("volume", 0.1f);
    store.SetString("_data", "{\"coins\":10}");
    ASSERT_TRUE(store.Flush());
  }
  const nlohmann::json file = nlohmann::json::parse(test::ReadFile(File()));
  // Compared as parsed JSON, so key order and spacing do not matter. The number does: 0.1f widened
  // to double is 0.10000000149011612, which would not equal the 0.1 expected here.
  EXPECT_EQ(file, nlohmann::json::parse(R"({"version":1,"int":{"level":3},"float":{"volume":0.1},
                                            "string":{"_data":"{\"coins\":10}"}})"));
  // The raw text is checked too. "volume" is the only entry of its section, so its number has no
  // comma after it and ends the line.
  EXPECT_NE(test::ReadFile(File()).find("0.1\n"), std::string::npos) << test::ReadFile(File());
}

TEST_F(PrefsStoreTest, UnsavedChangesAreFlushedWhenTheStoreGoes) {
  { PrefsStore(File()).SetInt("a", 1); }
  // The temporary store above died at the end of its statement without a Flush, so the value can
  // only come from the write made on destruction.
  EXPECT_EQ(PrefsStore(File()).GetInt("a"), 1);
}

TEST_F(PrefsStoreTest, AFlushGroupWritesTheWritesOfOneOperationInOneFlush) {
  PrefsStore store(File());
  store.SetInt("money", 1000);
  ASSERT_TRUE(store.Flush());
  // The file with money at 1000, kept to compare against while the group is open.
  const std::string before = test::ReadFile(File());
  {
    const PrefsStore::FlushGroup purchase(store);
    store.SetInt("money", 750);
    // Inside a group, true does not mean the data is on disk: the request is only remembered until
    // the outermost group ends.
    EXPECT_TRUE(store.Flush());
    {
      // Groups nest. Ending this one must not write, or a crash after it could leave the money
      // spent without "colours" being recorded.
      const PrefsStore::FlushGroup inner(store);
      store.SetInt("colour1", 1);
      EXPECT_TRUE(store.Flush());
    }
    EXPECT_TRUE(store.grouping());
    store.SetInt("colours", 1);
    EXPECT_TRUE(store.Flush());
    // Nothing of the purchase is on disk while it is under way.
    EXPECT_EQ(test::ReadFile(File()), before);
  }
  EXPECT_FALSE(store.grouping());
  // The end of the outer group did the one real write, so nothing is pending even though no Flush
  // was called after it.
  EXPECT_FALSE(store.HasUnsavedChanges());
  PrefsStore reloaded(File());
  EXPECT_EQ(reloaded.GetInt("money"), 750);
  EXPECT_EQ(reloaded.GetInt("colour1"), 1);
  EXPECT_EQ(reloaded.GetInt("colours"), 1);
}

TEST_F(PrefsStoreTest, AGroupWithoutAFlushAskedForWritesNothingAndMayOutliveItsStore) {
  // Declared outside the block so that the group can be destroyed after the store it refers to.
  std::optional<PrefsStore::FlushGroup> late;
  {
    PrefsStore store(File());
    { const PrefsStore::FlushGroup quiet(store); }
    EXPECT_FALSE(std::filesystem::exists(File()));
    late.emplace(store);
    store.SetInt("money", 5);
    // Deferred by the open group, hence no file on the next check; the store's own destruction
    // then writes the value.
    store.Flush();
    EXPECT_FALSE(std::filesystem::exists(File()));
  }
  // The store wrote its changes as it went, group or not, and the group ends on nothing.
  EXPECT_EQ(PrefsStore(File()).GetInt("money"), 5);
  // The store is already gone, so ending the group must not reach into it.
  late.reset();
}

TEST_F(PrefsStoreTest, AStoreWithoutChangesWritesNothingWhenItGoes) {
  { PrefsStore store(File()); }
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PrefsStoreTest, FlushCreatesAMissingDataFolder) {
  // Two missing levels, so creating just the last folder would not be enough.
  const auto file = dir_ / "deeper" / "still" / "prefs.json";
  PrefsStore store(file);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(PrefsStore(file).GetInt("a"), 1);
}

TEST_F(PrefsStoreTest, AFailedWriteIsAnErrorAndLeavesTheOldFile) {
  PrefsStore store(File());
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Flush());
  const std::string before = test::ReadFile(File());

  // A folder where the temporary file should go makes the write fail even for root.
  std::filesystem::create_directory(TemporaryFileOf(File()));
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  // A new value makes the store dirty again, so the next Flush has something to write and runs
  // into the blocked temporary path.
  store.SetInt("a", 2);
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json"));
  EXPECT_EQ(test::ReadFile(File()), before);
  // A failed flush keeps the changes pending. Were they marked as saved, the retry below would
  // have nothing to write and the value 2 would be lost.
  EXPECT_TRUE(store.HasUnsavedChanges());

  std::filesystem::remove(TemporaryFileOf(File()));
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(PrefsStore(File()).GetInt("a"), 2);
}

struct CorruptCase {
  const char* name;
  // A std::string and not a C string, because the binary case starts with a zero byte and needs
  // its length kept.
  std::string content;
};

class CorruptPrefsFile : public PrefsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPrefsFile, IsKeptAsideAndTheStoreStartsEmpty) {
  test::WriteFile(File(), GetParam().content);
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  PrefsStore store(File());
  EXPECT_EQ(store.size(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json.corrupt-1"));
  // The bad file is moved, not copied, which leaves the path free for the next flush.
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(test::ReadFile(dir_ / "prefs.json.corrupt-1"), GetParam().content);

  // The store works on, and its next file does not disturb what was kept aside.
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(PrefsStore(File()).GetInt("a"), 1);
}

// The cases fall in two groups: text that does not parse, and valid JSON of the wrong shape (an
// array, no version, version 2). The explicit length 4 keeps the bytes after the leading zero. The
// lambda turns each name into the test's suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Prefs, CorruptPrefsFile,
    ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"TornObject", R"({"version":1,"int":{"a":)"},
                      CorruptCase{"NotJson", "level=3"}, CorruptCase{"Binary", std::string("\x00\xff\x13{", 4)},
                      CorruptCase{"NotAnObject", "[1,2,3]"}, CorruptCase{"NoVersion", R"({"int":{"a":1}})"},
                      CorruptCase{"OtherVersion", R"({"version":2,"int":{"a":1}})"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PrefsStoreTest, ASecondCorruptFileDoesNotOverwriteTheFirstKeptAside) {
  test::WriteFile(File(), "first");
  { PrefsStore store(File()); }
  test::WriteFile(File(), "second");
  // Recording starts after the first load, so the line found below belongs to the second file.
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  { PrefsStore store(File()); }
  EXPECT_EQ(test::ReadFile(dir_ / "prefs.json.corrupt-1"), "first");
  EXPECT_EQ(test::ReadFile(dir_ / "prefs.json.corrupt-2"), "second");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "corrupt-2"));
}

TEST_F(PrefsStoreTest, ValuesOfTheWrongTypeAreSkippedWithAWarning) {
  test::WriteFile(File(), R"({"version": 1,
    "int": {"ok": 1, "fraction": 2.5, "text": "3", "huge": 5000000000, "flag": true},
    "float": {"whole": 2, "f": 0.25, "text": "0.5", "none": null},
    "string": {"s": "yes", "number": 4, "list": ["a"]},
    "later": {"ok": 9}})");
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  PrefsStore store(File());
  // Kept are "ok", "whole", "f" and "s". An integer is accepted as a float, and the unknown
  // section "later" is ignored, so its "ok" of 9 does not replace the 1.
  EXPECT_EQ(store.size(), 4u);
  EXPECT_EQ(store.GetInt("ok"), 1);
  EXPECT_EQ(store.GetFloat("whole"), 2.0f);
  EXPECT_EQ(store.GetFloat("f"), 0.25f);
  EXPECT_EQ(store.GetString("s"), "yes");
  EXPECT_FALSE(store.HasKey("fraction"));
  EXPECT_FALSE(store.HasKey("huge"));
  // Four skipped ints (5000000000 is above the int maximum of 2147483647), two floats and two
  // strings make 8, which leaves no warning for the unknown section.
  EXPECT_EQ(log.Count(LogLevel::Warning), 8);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(std::filesystem::exists(File())) << "a readable file is not kept aside";
}

// A key in two sections: a copy of the file is kept, and the key answers with the value of the
// type it is read as; once read, that value is the one written back.
TEST_F(PrefsStoreTest, AKeyInTwoSectionsGivesTheValueOfTheTypeItIsReadAs) {
  const std::string text = R"({"version":1,"int":{"k":1,"n":2},"float":{"k":0.5},"string":{"k":"x","n":"y"}})";
  struct Case {
    const char* readAs;
    std::string expected;
  };
  for (const Case& c : {Case{"int", "1"}, Case{"float", "0.5"}, Case{"string", "x"}}) {
    // Written afresh each round, since the store of the round before has replaced the file.
    test::WriteFile(File(), text);
    test::LogRecorder log{test::LogRecorder::Echo::Off};
    {
      PrefsStore store(File());
      const std::string_view type = c.readAs;
      // Dumping the float through JSON gives "0.5", where std::to_string would give "0.500000" and
      // miss the expected text.
      const std::string got = type == "int"     ? std::to_string(store.GetInt("k", -1))
                              : type == "float" ? nlohmann::json(store.GetFloat("k", -1)).dump()
                                                : store.GetString("k", "none");
      EXPECT_EQ(got, c.expected) << c.readAs;
      EXPECT_EQ(store.GetString("n"), "y") << c.readAs;
      EXPECT_EQ(log.Count(LogLevel::Error, "\"k\" (int and float and string)"), 1) << c.readAs;
      EXPECT_EQ(log.Count(LogLevel::Error, "prefs.json.corrupt-1"), 1) << c.readAs;
      EXPECT_EQ(test::ReadFile(dir_ / "prefs.json.corrupt-1"), text) << "the copy is the file as it was";
      EXPECT_EQ(test::ReadFile(File()), text) << "the file itself stays until the store writes";
    }
    // Nothing was set or flushed, so this is what the store wrote on destruction, after settling
    // the keys that had been read.
    const nlohmann::json written = nlohmann::json::parse(test::ReadFile(File()));
    EXPECT_EQ(written[c.readAs]["k"].dump(),
              std::string_view(c.readAs) == "string" ? "\"" + c.expected + "\"" : c.expected);
    EXPECT_EQ(written["string"]["n"], "y");
    // "n" was read as a string, so its int value 2 is dropped from the file; this also proves the
    // file was rewritten.
    EXPECT_FALSE(written["int"].contains("n"));
    // Clears the name, so that the next round's copy is numbered 1 again and not 2.
    std::filesystem::remove(dir_ / "prefs.json.corrupt-1");
  }
}

TEST_F(PrefsStoreTest, NonFiniteFloatsAreRefused) {
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  PrefsStore store(File());
  store.SetFloat("f", 1.0f);
  // JSON has no NaN or infinity, so such a value could not come back from the file. The refusal
  // leaves the earlier 1.0 in place, and for "g" below creates no key.
  store.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("g", std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetFloat("f"), 1.0f);
  EXPECT_FALSE(store.HasKey("g"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(PrefsStoreTest, AStoredFloatBeyondTheRangeOfAFloatIsSkippedNotReadAsInfinity) {
  // Both bad numbers are finite as doubles but beyond the float limit of about 3.4e38, so a plain
  // narrowing would not keep them finite.
  test::WriteFile(File(), R"({"version": 1, "float": {"huge": 1e300, "tiny": -1e39, "fine": 2.5}})");
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  PrefsStore store(File());
  EXPECT_FALSE(store.HasKey("huge"));
  EXPECT_FALSE(store.HasKey("tiny"));
  EXPECT_EQ(store.GetFloat("fine"), 2.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(PrefsStore(File()).GetFloat("fine"), 2.5f) << "a flush after the load keeps the good values";
}

TEST_F(PrefsStoreTest, TheRuntimeKeepsItsStoreInTheDataFolder) {
  RuntimeOptions options = test::TempRuntimeOptions(dir_);
  {
    // This runtime ends before the second one opens the same folder. No Flush is called, so the
    // value has to be written as the runtime goes.
    Runtime runtime(options);
    runtime.prefs().SetInt("runs", 1);
    EXPECT_EQ(runtime.prefs().file(), options.dataDir / "prefs.json");
  }
  Runtime runtime(options);
  EXPECT_EQ(runtime.prefs().GetInt("runs"), 1);
}

}  // namespace
}  // namespace sf
