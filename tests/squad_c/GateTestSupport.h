// Shared by the gate and scenery tests: a seeded runtime over a temporary asset folder (the
// multiply sound and small scenery prefabs), the sound manager booted as the boot sequence does, a
// recorder of warning lines, and helpers that build panels, gates and ground in code.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameComponents.h"
#include "game/core/Vesk.h"
#include "game/gameplay/Gate.h"
#include "game/gameplay/GateComponents.h"
#include "game/gameplay/Multiplier.h"
#include "game/services/AudioManager.h"

namespace squadfire::test {

/// Keeps the warning and error lines written while it lives.
class WarningLines {
 public:
  WarningLines() {
    id_ = sf::Log::AddSink([this](sf::LogLevel level, std::string_view line) {
      if (level != sf::LogLevel::Info) lines.emplace_back(line);
    });
  }
  ~WarningLines() { sf::Log::RemoveSink(id_); }
  WarningLines(const WarningLines&) = delete;
  WarningLines& operator=(const WarningLines&) = delete;
  /// How many lines contain `part`.
  int Count(std::string_view part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;

 private:
  int id_ = 0;
};

/// Runs the sound manager's preload the way the boot sequence does and notes when it ends.
struct SoundBoot : sf::Component {
  bool done = false;
  sf::Routine Run() {
    co_await AudioManager::Instance()->Preload();
    done = true;
  }
};

class GateFixture : public ::testing::Test {
 protected:
  GateFixture() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("squadfire-squad-c-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "assets");
    sf::Log::SetEcho(false);
    Vesk::isDebugBuild = true;
    RegisterGameComponents();
    RegisterGateComponents();
  }
  ~GateFixture() override {
    runtime_.reset();
    Vesk::isDebugBuild = false;
    sf::Log::SetEcho(true);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// Writes `text` to `relative` under the asset root.
  void Write(const std::string& relative, const std::string& text) {
    const auto file = dir_ / "assets" / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  /// Makes the runtime over the fixture folder (with the multiply sound) or over `assetRoot`, and
  /// boots the sound manager, so the multiply sound shows in the trace.
  sf::Runtime& Start(const std::filesystem::path& assetRoot = {}) {
    if (assetRoot.empty()) Write("Audio/SFX/Multiply.wav", SilentWav());
    sf::RuntimeOptions options;
    options.assetRoot = assetRoot.empty() ? dir_ / "assets" : assetRoot;
    options.dataDir = dir_ / "data";
    runtime_ = std::make_unique<sf::Runtime>(options);
    auto* boot = scene().CreateObject("boot").AddComponent<SoundBoot>();
    boot->StartRoutine(boot->Run());
    for (int i = 0; i < 120 && !boot->done; ++i) runtime_->RunFrame();
    EXPECT_TRUE(boot->done);
    return *runtime_;
  }

  sf::Runtime& runtime() { return *runtime_; }
  sf::Scene& scene() { return runtime_->scene(); }
  std::vector<nlohmann::json> Events(std::string_view event) { return runtime_->trace().Events(event); }
  /// The sound lines of the multiply clip.
  int MultiplySounds() {
    int n = 0;
    for (const auto& e : Events("sound")) n += e["clip"] == "Multiply";
    return n;
  }

  /// A panel of `effect` with its label child, as the panel assets build it.
  Multiplier& MakePanel(MULTIPLIER effect, sf::Transform* parent = nullptr, std::string name = "Panel") {
    sf::SceneObject& o = scene().CreateObject(std::move(name), parent);
    sf::SceneObject& label = scene().CreateObject("Label", &o.transform());
    auto* text = label.AddComponent<sf::WorldText>();
    text->SetText("asset text");
    auto* panel = o.AddComponent<Multiplier>();
    panel->multiplier = effect;
    panel->multiText = text;
    return *panel;
  }

  /// A gate with its trigger on the root and two panels, `left` at x -1.75 and `right` at 1.75.
  Gate& MakeGate(MULTIPLIER left, MULTIPLIER right) {
    sf::SceneObject& o = scene().CreateObject("Gate");
    o.SetTag("Multiply");
    auto* trigger = o.AddComponent<sf::BoxCollider>();
    trigger->SetTrigger(true);
    Multiplier& l = MakePanel(left, &o.transform(), "Left");
    Multiplier& r = MakePanel(right, &o.transform(), "Right");
    l.transform().SetPosition({-1.75f, 0, 0});
    r.transform().SetPosition({1.75f, 0, 0});
    auto* gate = o.AddComponent<Gate>();
    gate->multi = {&l, &r};
    gate->col = {trigger};
    return *gate;
  }

  /// A short mono 16-bit WAV of silence.
  static std::string SilentWav(int frames = 441) {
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
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    out += "data";
    u32(data);
    out.append(data, '\0');
    return out;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<sf::Runtime> runtime_;
};

}  // namespace squadfire::test
