// Runs a program as a child process the way a person at a shell would, with a watchdog: the
// child is killed when it outlives its bound, so a hang fails the test instead of stalling it.
// Its standard output and error are collected into one text.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sf::test {

struct ChildRun {
  /// The exit code; -1 when the child was ended by a signal (the watchdog's included).
  int exitCode = -1;
  /// Whether the watchdog had to kill it.
  bool timedOut = false;
  /// What it printed, standard output and error interleaved.
  std::string output;
};

struct ChildLimits {
  /// Seconds (of the wall clock) before the watchdog kills the child.
  double seconds = 120;
  /// Largest file the child may write, in bytes (RLIMIT_FSIZE: a write beyond it fails as on a
  /// full disk, for root too); negative for no limit.
  long long fileSizeLimit = -1;
};

/// Runs `program` with `args` and waits for it to end (or the watchdog).
ChildRun RunChild(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const ChildLimits& limits = {});

/// Starts `program` with `args`, its output going to `outputFile`, and returns at once with its
/// process id; the caller ends it (EndChild).
pid_t StartChild(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& outputFile);
/// Kills a child StartChild started and reaps it.
void EndChild(pid_t pid);

}  // namespace sf::test
