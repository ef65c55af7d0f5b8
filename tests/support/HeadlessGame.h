// One run of the real game, headless, prepared as the executable prepares it, played through
// scenario scripts and read through its trace.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "tests/support/AssetCopy.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

/// The game on a runtime over `dataDir` and `assets` (the shipped ones by default), with
/// `settings` as given on the command line ("clock.start" = "2026-12-25T09:00:00").
class HeadlessGame {
 public:
  explicit HeadlessGame(std::filesystem::path dataDir, std::filesystem::path assets = SourceAssets(),
                        std::uint64_t seed = 1, std::map<std::string, std::string> settings = {});
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  sf::Runtime& runtime() { return *runtime_; }
  sf::Trace& trace() { return runtime_->trace(); }

  /// Plays a scenario script; a failure carries the failing step's error.
  ::testing::AssertionResult Play(const std::string& script);

  /// How many trace lines of `event` there are so far.
  std::size_t Count(std::string_view event) { return trace().Events(event).size(); }
  /// How many trace lines there are so far: a mark for EventsSince.
  std::size_t Mark() { return trace().lines().size(); }
  /// The trace lines of `event` written at or after line `from`.
  std::vector<nlohmann::json> EventsSince(std::size_t from, std::string_view event);

 private:
  std::unique_ptr<sf::Runtime> runtime_;
};

}  // namespace squadfire::test
