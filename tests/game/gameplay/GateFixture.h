// Shared by the gate and scenery tests: a seeded runtime over a temporary asset folder (the
// multiply sound and small scenery prefabs), the sound manager booted as the boot sequence does,
// and helpers that build panels, gates and ground in code.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameComponents.h"
#include "game/core/Vesk.h"
#include "game/gameplay/Gate.h"
#include "game/gameplay/Multiplier.h"
#include "game/services/AudioManager.h"
#include "tests/game/services/SoundBoot.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SilentWav.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempRuntimeOptions.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

class GateFixture : public ::testing::Test {
 protected:
  GateFixture() {
    Vesk::isDebugBuild = true;
    RegisterGameComponents();
  }
  ~GateFixture() override {
    runtime_.reset();
    Vesk::isDebugBuild = false;
  }

  /// Writes `text` to `relative` under the asset root.
  void Write(const std::string& relative, const std::string& text) { dir_.Write("assets/" + relative, text); }

  /// Makes the runtime over the fixture folder (with the multiply sound) or over `assetRoot`, and
  /// boots the sound manager, so the multiply sound shows in the trace.
  sf::Runtime& Start(const std::filesystem::path& assetRoot = {}) {
    if (assetRoot.empty()) Write("Audio/SFX/Multiply.wav", SilentWav());
    sf::RuntimeOptions options = TempRuntimeOptions(dir_);
    if (!assetRoot.empty()) options.assetRoot = assetRoot;
    runtime_ = std::make_unique<sf::Runtime>(options);
    EXPECT_TRUE(PreloadSounds(*runtime_, 120));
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

  /// Expects the feedback of a gate or a panel to have fired exactly once: one multiply sound, one
  /// 15 ms vibration since `vibrationsBefore` vibrations, and its flags and count set.
  template <class Fired>
  void ExpectFedBackOnce(const Fired& fired, std::size_t vibrationsBefore) {
    EXPECT_EQ(MultiplySounds(), 1);
    const auto vibrations = Events("vibrate");
    ASSERT_EQ(vibrations.size(), vibrationsBefore + 1);
    EXPECT_EQ(vibrations.back()["ms"], 15);
    EXPECT_TRUE(fired.isSound);
    EXPECT_TRUE(fired.isMultiply);
    EXPECT_EQ(fired.multiplyCount, 1);
  }

  /// A panel of `effect` with its label child, as the panel assets build it.
  Multiplier& MakePanel(MULTIPLIER effect, sf::Transform* parent = nullptr, std::string name = "Panel") {
    sf::SceneObject& o = scene().CreateObject(std::move(name), parent);
    sf::SceneObject& label = scene().CreateObject("Label", &o.transform());
    auto* text = label.Attach<sf::WorldText>();
    text->SetText("asset text");
    auto* panel = o.Attach<Multiplier>();
    panel->multiplier = effect;
    panel->multiText = text;
    return *panel;
  }

  /// A gate with its trigger on the root and two panels, `left` at x -1.75 and `right` at 1.75.
  Gate& MakeGate(MULTIPLIER left, MULTIPLIER right) {
    sf::SceneObject& o = scene().CreateObject("Gate");
    o.SetTag("Multiply");
    auto* trigger = o.Attach<sf::BoxCollider>();
    trigger->SetTrigger(true);
    Multiplier& l = MakePanel(left, &o.transform(), "Left");
    Multiplier& r = MakePanel(right, &o.transform(), "Right");
    l.transform().SetPosition({-1.75f, 0, 0});
    r.transform().SetPosition({1.75f, 0, 0});
    auto* gate = o.Attach<Gate>();
    gate->multi = {&l, &r};
    gate->col = {trigger};
    return *gate;
  }

 private:
  QuietLog quiet_;
  TempFolder dir_{"gate"};
  std::unique_ptr<sf::Runtime> runtime_;
};

}  // namespace squadfire::test
