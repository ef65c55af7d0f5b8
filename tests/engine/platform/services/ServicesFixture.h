// The services tests' fixture: runtimes made on a temporary data folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/Services.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf::test {

/// A fixture with a data folder of its own (removed afterwards) and runtimes made on it.
class ServicesTest : public ::testing::Test {
 protected:
  void TearDown() override { runtime_.reset(); }

  RuntimeOptions Options(std::map<std::string, std::string> settings = {}, std::uint64_t seed = 1) const {
    RuntimeOptions o = TempRuntimeOptions(dir_, seed);
    o.settings = std::move(settings);
    return o;
  }
  /// Replaces the fixture's runtime with a new one on the same data folder.
  Runtime& Start(std::map<std::string, std::string> settings = {}, std::uint64_t seed = 1) {
    runtime_.reset();
    runtime_ = std::make_unique<Runtime>(Options(std::move(settings), seed));
    return *runtime_;
  }
  Services& services() { return runtime_->services(); }
  std::vector<nlohmann::json> Trace(std::string_view event) const { return runtime_->trace().Events(event); }

  void WriteData(const std::string& name, const std::string& text) const { dir_.Write("data/" + name, text); }
  std::vector<std::string> ReadLines(const std::filesystem::path& file) const {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TempFolder dir_{"services"};
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace sf::test
