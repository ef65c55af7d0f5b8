// Shared by the assets tests: a runtime over a temporary asset folder the test fills with small
// fixture files, a log recorder, and the component types the fixture prefabs name.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"

namespace sf::test {

/// Records log lines while alive.
class LogRecorder {
 public:
  LogRecorder() {
    id_ = Log::AddSink([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) lines_.emplace_back(line);
    });
  }
  ~LogRecorder() { Log::RemoveSink(id_); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;
  /// Whether a warning or error line contains every one of `parts`.
  bool Has(std::initializer_list<std::string_view> parts) const {
    for (const std::string& line : lines_) {
      bool all = true;
      for (std::string_view p : parts) all = all && line.find(p) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  bool Empty() const { return lines_.empty(); }
  std::string All() const {
    std::string out;
    for (auto& l : lines_) out += l + "\n";
    return out;
  }

 private:
  int id_ = 0;
  std::vector<std::string> lines_;
};

inline std::vector<std::string>& Events();

/// A runtime whose asset root is a fresh temporary folder.
class AssetFixture : public ::testing::Test {
 protected:
  AssetFixture() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("squadfire-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "assets");
    RuntimeOptions options;
    options.assetRoot = dir_ / "assets";
    options.dataDir = dir_ / "data";
    runtime_ = std::make_unique<Runtime>(options);
    // The tests feed broken files on purpose; their warnings go to recorders, not the console.
    Log::SetEcho(false);
    Events().clear();
  }
  ~AssetFixture() override {
    runtime_.reset();
    Log::SetEcho(true);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// Writes `text` to `relative` under the asset root (folders made as needed).
  void Write(const std::string& relative, const std::string& text) { WriteAt(root() / relative, text); }
  static void WriteAt(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  Runtime& runtime() { return *runtime_; }
  AssetStore& assets() { return runtime_->assets(); }
  Scene& scene() { return runtime_->scene(); }
  std::filesystem::path root() const { return dir_ / "assets"; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<Runtime> runtime_;
};

/// What the test components saw, in order ("Created Marker 7", "Shown Marker 7").
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

/// A component with an id, to find and to refer to.
struct Marker : Component {
  int id = 0;
  Ref<Transform> link;
  int created = 0;
  static void Describe(ComponentType& t) {
    AddField(t, "id", &Marker::id);
    AddField(t, "link", &Marker::link);
  }
  void Created() override {
    ++created;
    Events().push_back("Created Marker " + std::to_string(id));
  }
  void Shown() override { Events().push_back("Shown Marker " + std::to_string(id)); }
};

/// Another kind of component, to refer to with the wrong kind.
struct Other : Component {};

/// Registers the test components (idempotent).
inline void RegisterTestComponents() {
  ComponentRegistry::Register<Marker>("Marker");
  ComponentRegistry::Register<Other>("Other");
}

}  // namespace sf::test
