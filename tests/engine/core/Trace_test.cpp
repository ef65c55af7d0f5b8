// The trace: memory keeps only the window asked for while the file gets every line, and a file
// that stops taking lines is an error, not a silent loss.
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Clock.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace sf {
namespace {

TEST(Trace, KeepsTheLatestLinesOfItsWindowAndTheFileGetsThemAll) {
  test::TempFolder dir{"trace"};
  Clock clock;
  Trace trace(clock);
  ASSERT_TRUE(trace.Open((dir / "trace.jsonl").string()));
  trace.KeepLines(3);
  for (int i = 0; i < 10; ++i) trace.Write("tick", {{"n", i}});
  EXPECT_EQ(trace.written(), 10u);
  ASSERT_EQ(trace.lines().size(), 3u);
  EXPECT_EQ(trace.lines().front()["n"], 7);
  EXPECT_EQ(trace.lines().back()["n"], 9);
  EXPECT_EQ(trace.Events("tick").size(), 3u);
  EXPECT_TRUE(trace.Close());
  const std::string text = test::ReadFile(dir / "trace.jsonl");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);

  trace.KeepLines(0);
  trace.Write("tick");
  EXPECT_TRUE(trace.lines().empty());
  EXPECT_EQ(trace.written(), 11u);
}

TEST(Trace, AFileThatTakesNoMoreLinesIsOneErrorAndAFailedClose) {
  Clock clock;
  Trace trace(clock);
  ASSERT_TRUE(trace.Open("/dev/full"));
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  for (int i = 0; i < 5; ++i) trace.Write("tick");
  EXPECT_TRUE(trace.failed());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(trace.Close());
  EXPECT_EQ(trace.lines().size(), 5u) << "readers still get their lines";
}

}  // namespace
}  // namespace sf
