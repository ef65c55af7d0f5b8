// Shared by the game-services tests: a runtime over a temporary asset folder the test fills with
// small fixture files (WAV clips, effect prefabs), a log recorder, and frame-driving helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/core/Vesk.h"

namespace squadfire::test {

/// Records warning and error lines while alive.
class LogRecorder {
 public:
  LogRecorder() {
    id_ = sf::Log::AddSink([this](sf::LogLevel level, std::string_view line) {
      if (level != sf::LogLevel::Info) lines_.emplace_back(line);
    });
  }
  ~LogRecorder() { sf::Log::RemoveSink(id_); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;
  /// How many lines contain `part`.
  int Count(std::string_view part) const {
    int n = 0;
    for (const std::string& line : lines_) n += line.find(part) != std::string::npos;
    return n;
  }
  std::size_t Size() const { return lines_.size(); }

 private:
  int id_ = 0;
  std::vector<std::string> lines_;
};

/// A runtime over a fresh temporary folder (assets under "assets", data under "data"). Warnings are
/// kept off the console, and the debug log is on so the game's own warnings can be checked.
class ServicesFixture : public ::testing::Test {
 protected:
  ServicesFixture() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("squadfire-gameservices-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "assets");
    sf::Log::SetEcho(false);
    Vesk::isDebugBuild = true;
    RegisterGameComponents();
  }
  ~ServicesFixture() override {
    runtime_.reset();
    Vesk::isDebugBuild = false;
    sf::Log::SetEcho(true);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// Makes the runtime (after the test has written its fixture files, if it likes).
  sf::Runtime& Start(std::filesystem::path assetRoot = {}) {
    sf::RuntimeOptions options;
    options.assetRoot = assetRoot.empty() ? root() : assetRoot;
    options.dataDir = dir_ / "data";
    runtime_ = std::make_unique<sf::Runtime>(options);
    return *runtime_;
  }

  /// Writes `bytes` to `relative` under the asset root (folders made as needed).
  void Write(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path file = root() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  /// A short mono 16-bit WAV of silence.
  static std::string SilentWav(int frames = 441, int rate = 44100) {
    std::string out;
    auto u16 = [&](std::uint32_t v) {
      out.push_back(static_cast<char>(v & 0xFF));
      out.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    auto u32 = [&](std::uint32_t v) {
      u16(v & 0xFFFF);
      u16(v >> 16);
    };
    const auto data = static_cast<std::uint32_t>(frames * 2);
    out += "RIFF";
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out += "data";
    u32(data);
    out.append(data, '\0');
    return out;
  }

  sf::Runtime& runtime() { return *runtime_; }
  sf::Scene& scene() { return runtime_->scene(); }
  std::filesystem::path root() const { return dir_ / "assets"; }
  /// Game seconds since start.
  double Now() { return runtime_->clock().time(); }
  /// Runs headless frames until `done` holds, at most `limit` frames; whether it came to hold.
  bool RunUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      runtime_->RunFrame();
    }
    return done();
  }
  /// Runs headless frames for `seconds` of real time (game time too at time scale 1).
  void RunSeconds(double seconds) {
    runtime_->RunFrames(static_cast<int>(seconds / sf::Runtime::kHeadlessFrame + 0.5));
  }
  std::vector<nlohmann::json> Events(std::string_view event) { return runtime_->trace().Events(event); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<sf::Runtime> runtime_;
};

}  // namespace squadfire::test
