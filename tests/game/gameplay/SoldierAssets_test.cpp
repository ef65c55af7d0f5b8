// The real soldier, captive and captive-group assets load cleanly and behave as the game expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/gameplay/Ally.h"
#include "game/gameplay/SpawnEnemy.h"

namespace squadfire::test {
namespace {

// Loads the squad prefabs into a real runtime and checks that the references and settings the
// soldier code reads are filled in. A log sink installed before the runtime gathers each line
// above Info level, and both tests end by requiring that none arrived.
class RealAssets : public ::testing::Test {
 protected:
  RealAssets() {
    // Component types are registered before any prefab is loaded, since prefabs name their
    // components by type.
    RegisterGameComponents();
    sink_ = sf::Log::AddSink([this](sf::LogLevel level, std::string_view line) {
      if (level != sf::LogLevel::Info) warnings_.emplace_back(line);
    });
    sf::RuntimeOptions o;
    o.assetRoot = std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets";
    // The process id keeps the data folders of test processes running side by side apart.
    o.dataDir = std::filesystem::temp_directory_path() / ("squadfire-squad-b-assets-" + std::to_string(::getpid()));
    runtime_ = std::make_unique<sf::Runtime>(o);
  }
  // The runtime goes first, while the sink and its list still exist, so messages from shutdown
  // have somewhere to go. Left to the members' own order, warnings_ would be destroyed before
  // runtime_. The sink holds this fixture's pointer and must not outlive it.
  ~RealAssets() override {
    runtime_.reset();
    sf::Log::RemoveSink(sink_);
  }
  std::unique_ptr<sf::Runtime> runtime_;
  std::vector<std::string> warnings_;
  int sink_ = 0;
};

TEST_F(RealAssets, TheSoldierAndCaptiveAssetsCarryWhatTheCodeReads) {
  for (const char* path : {"Prefabs/Squad/Ally", "Prefabs/Squad/Captive"}) {
    SCOPED_TRACE(path);
    sf::SceneObject* o = runtime_->assets().Spawn(path);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag(), "Ally");
    EXPECT_NE(o->layer(), 9) << "a soldier stands on the squad-member layer only once it has joined";
    Ally* ally = o->Get<Ally>();
    ASSERT_NE(ally, nullptr);
    EXPECT_TRUE(ally->rb);
    EXPECT_TRUE(ally->muzzle);
    EXPECT_TRUE(ally->charRender);
    EXPECT_EQ(ally->charMats.size(), 6u) << "one material per colour index";
    ASSERT_EQ(ally->bloods.size(), 3u);
    for (auto& blood : ally->bloods) EXPECT_TRUE(blood);
    EXPECT_NE(ally->layerMask, 0);
  }
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_F(RealAssets, TheCaptiveGroupScattersTenCaptivesAndShowsTheirCount) {
  sf::SceneObject* o = runtime_->assets().Spawn("Prefabs/Squad/CaptiveGroup");
  ASSERT_NE(o, nullptr);
  // The group is inspected after one frame, once the captives and their count are in place.
  runtime_->RunFrame();
  SpawnEnemy* group = o->Get<SpawnEnemy>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ally.size(), 10u);
  EXPECT_EQ(o->transform().children().size(), 11u) << "the bubble and the ten captives";
  ASSERT_TRUE(group->bubbleCount);
  EXPECT_EQ(group->bubbleCount->text(), "10");
  // The count text sits two levels below the bubble object, hence the two parent steps.
  EXPECT_EQ(&group->bubbleCount->transform().parent()->parent()->object(),
            runtime_->scene().Find("CaptiveGroup/Bubble"));
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

}  // namespace
}  // namespace squadfire::test
