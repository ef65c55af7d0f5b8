/*
 * Builds a runtime from the given folders, seed and settings, prepares the game on it once, and
 * keeps it for the object's whole life. Successive scripts therefore continue from the state the
 * last one left, and trace lines are read back by index.
 */
#include "tests/support/HeadlessGame.h"

#include "app/GameBoot.h"
#include "app/Scenario.h"

namespace squadfire::test {

HeadlessGame::HeadlessGame(std::filesystem::path dataDir, std::filesystem::path assets, std::uint64_t seed,
                           std::map<std::string, std::string> settings) {
  sf::RuntimeOptions o;
  o.settings = std::move(settings);
  o.dataDir = std::move(dataDir);
  o.assetRoot = std::move(assets);
  o.seed = seed;
  runtime_ = std::make_unique<sf::Runtime>(o);
  PrepareGame(*runtime_);
}

HeadlessGame::~HeadlessGame() = default;

::testing::AssertionResult HeadlessGame::Play(const std::string& script) {
  std::string error;
  auto scenario = Scenario::Parse(script, error);
  // A script that does not parse fails here, before any step has touched the runtime.
  if (!scenario) return ::testing::AssertionFailure() << error;
  const ScenarioResult r = scenario->Run(*runtime_);
  if (!r.ok) return ::testing::AssertionFailure() << r.error;
  return ::testing::AssertionSuccess();
}

std::vector<nlohmann::json> HeadlessGame::EventsSince(std::size_t from, std::string_view event) {
  std::vector<nlohmann::json> out;
  const auto& lines = trace().lines();
  // A mark equal to the line count, taken just before an action, yields only what that action
  // wrote; with nothing new the result is empty.
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i]["event"] == event) out.push_back(lines[i]);
  }
  return out;
}

}  // namespace squadfire::test
