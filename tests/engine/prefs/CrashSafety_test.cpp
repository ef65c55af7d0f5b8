// Flush() under a real crash: a child process flushes in a loop and is killed with SIGKILL at
// random moments; whatever is on disk afterwards must be a whole store, old or new, never torn.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/prefs/PrefsStore.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace sf {
namespace {

// Big enough that a kill often lands in the middle of writing it.
constexpr std::size_t kPayloadSize = 64 * 1024;

std::string Payload(int generation) { return std::string(kPayloadSize, static_cast<char>('a' + generation % 26)); }

// One generation of the store: every value depends on the counter, so a mix of two generations
// (a torn or interleaved write) is detected.
void WriteGeneration(PrefsStore& store, int generation) {
  store.SetInt("counter", generation);
  store.SetFloat("half", static_cast<float>(generation) * 0.5f);
  store.SetString("payload", Payload(generation));
}

// The child: flushes new generations until it is killed, telling the parent through `done`
// after each flush so that the parent's kills land at random points of the following ones.
[[noreturn]] void FlushForever(const std::filesystem::path& file, int done) {
  PrefsStore store(file);
  const int start = store.GetInt("counter");
  for (int generation = start + 1; generation < start + 100000; ++generation) {
    WriteGeneration(store, generation);
    store.Flush();
    const char byte = 1;
    if (::write(done, &byte, 1) != 1) break;
  }
  ::_exit(0);
}

class CrashSafety : public ::testing::Test {
 protected:
  test::TempFolder dir_{"prefs"};
};

TEST_F(CrashSafety, AKilledFlushLeavesTheOldOrTheNewFileNeverATornOne) {
  const auto file = dir_ / "prefs.json";
  {
    PrefsStore store(file);
    WriteGeneration(store, 0);
    ASSERT_TRUE(store.Flush());
  }
  std::mt19937 random(20240611);
  int last = 0;
  int kills = 0;
  int killedWhileWriting = 0;
  int rounds = 0;
  // At least 40 kills, and on until a few of them have hit a write in progress (where a torn
  // file would come from); the bound only guards against a machine where that never happens.
  for (; rounds < 40 || (killedWhileWriting < 3 && rounds < 300); ++rounds) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ::close(pipe[0]);
      FlushForever(file, pipe[1]);
    }
    ::close(pipe[1]);
    char byte = 0;
    ASSERT_EQ(::read(pipe[0], &byte, 1), 1) << "the child died before its first flush";
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipe[0]);
    kills += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // A temporary file left behind means the kill landed between its creation and the rename.
    killedWhileWriting += std::filesystem::remove(dir_ / ("prefs.json.tmp." + std::to_string(child)));

    const nlohmann::json document = nlohmann::json::parse(test::ReadFile(file), nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << "torn file after round " << rounds;
    const int generation = document["int"]["counter"].get<int>();
    EXPECT_GE(generation, last) << "the file went back to an older generation";
    EXPECT_EQ(document["float"]["half"].get<float>(), static_cast<float>(generation) * 0.5f);
    EXPECT_EQ(document["string"]["payload"].get<std::string>(), Payload(generation));
    last = generation;
  }
  EXPECT_EQ(kills, rounds);
  EXPECT_GE(killedWhileWriting, 3) << "no kill hit a write in progress; the test proved little";
  EXPECT_GE(last, rounds) << "every child got at least one flush done";

  // The store loads what is there without keeping anything aside.
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  PrefsStore store(file);
  EXPECT_EQ(store.GetInt("counter"), last);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace sf
