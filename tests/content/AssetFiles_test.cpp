// Every file under assets/ loads through the asset store without a warning, and every asset the
// game's code asks for by path is there.
#include <map>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "tests/content/ContentTestSupport.h"

namespace squadfire::test {
namespace {

using sf::AnimatorController;

// Loads the real assets by path and checks what comes back: first every file found on disk, then
// the paths, colours, states and parameters listed here by hand. A null result means the load
// failed, and problems that only reach the log are caught by the fixture's recorder. That recorder
// keeps gathering until it is cleared, so where a test clears it decides which loads a warning is
// blamed on.
class AssetFiles : public ContentFixture {
 protected:
  /// Loads `path` as the asset type of `extension`; false for an extension no loader reads.
  bool LoadByExtension(const std::string& path, const std::string& extension, bool& loaded) {
    // The comma operator stores whether the load worked in `loaded` and then returns true. The
    // return value says only that a loader exists for the extension, so a broken file and an
    // unknown kind of file stay apart.
    if (extension == ".prefab") return loaded = assets().Load<sf::Prefab>(path) != nullptr, true;
    if (extension == ".scene") return loaded = assets().Load<sf::SceneAsset>(path) != nullptr, true;
    if (extension == ".material") return loaded = assets().Load<sf::Material>(path) != nullptr, true;
    // A picture with no sprite file of its name is a sprite of the whole picture.
    if (extension == ".sprite" || extension == ".png") return loaded = assets().Load<sf::Sprite>(path) != nullptr, true;
    if (extension == ".controller") return loaded = assets().Load<AnimatorController>(path) != nullptr, true;
    if (extension == ".wav" || extension == ".ogg") return loaded = assets().Load<sf::AudioClip>(path) != nullptr, true;
    if (extension == ".ttf") return loaded = assets().Load<sf::Font>(path) != nullptr, true;
    // `loaded` is left as it was here, so the caller must look at the return value first.
    return false;
  }
};

TEST_F(AssetFiles, EveryFileLoadsWithoutAWarning) {
  int count = 0;
  // Paths carry no extension, so a picture with a sprite file of the same name comes up twice with
  // one path, and both go to the sprite loader.
  for (const AssetFile& file : AllAssetFiles()) {
    if (file.extension == ".md") continue;  // notes for designers
    SCOPED_TRACE(file.path + file.extension);
    bool loaded = false;
    // This ends the whole walk, so a new kind of file needs a branch in LoadByExtension or a skip
    // like the one above.
    ASSERT_TRUE(LoadByExtension(file.path, file.extension, loaded)) << "no asset type reads this file";
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
    // Cleared after each file, so a warning fails only the file that caused it.
    warnings_.Clear();
    ++count;
  }
  // Guards against a walk that finds little or nothing, which would otherwise pass without
  // checking anything. Skipped notes do not count.
  EXPECT_GT(count, 150);
}

TEST_F(AssetFiles, EveryAssetTheGameAsksForIsThere) {
  // Kept by hand: a path newly used in code is covered only once it is added here.
  std::vector<std::string> prefabs = {
      "Prefabs/UI/Loading",  "Prefabs/UI/MainMenu",      "Prefabs/UI/Gameplay",         "Prefabs/UI/Tutorial",
      "Prefabs/UI/Shop",     "Prefabs/UI/Settings",      "Prefabs/UI/Revive",           "Prefabs/UI/Win",
      "Prefabs/UI/Lose",     "Prefabs/UI/Leave",         "Prefabs/UI/Transition",       "Prefabs/UI/Raycast",
      "Prefabs/VFX/Gunfire", "Prefabs/VFX/Base_Explode", "Prefabs/VFX/Confetti_Direct", "Prefabs/VFX/Coin",
  };
  for (int n = 1; n <= 50; ++n) prefabs.push_back("Prefabs/Stages/Stage" + std::to_string(n));
  for (const auto& path : prefabs) EXPECT_NE(assets().Load<sf::Prefab>(path), nullptr) << path;
  for (const char* path : {"Scenes/Boot", "Scenes/Play"}) {
    EXPECT_NE(assets().Load<sf::SceneAsset>(path), nullptr) << path;
  }
  // Nothing was cleared above, so this one check covers all the loads of the test.
  EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
}

TEST_F(AssetFiles, TheFiveLooksHaveDistinctWaterAndSkyColours) {
  for (const char* kind : {"Materials/Water/Water", "Materials/Sky/Sky"}) {
    // Starts empty for each kind, so a water and a sky may share a colour.
    std::vector<sf::Color> colours;
    for (int i = 1; i <= 5; ++i) {
      auto material = assets().Load<sf::Material>(kind + std::to_string(i));
      ASSERT_NE(material, nullptr) << kind << i;
      // Each colour meets all the earlier ones: 0 + 1 + 2 + 3 + 4 makes ten pairs per kind.
      for (const sf::Color& earlier : colours) EXPECT_NE(material->color, earlier) << kind << i;
      colours.push_back(material->color);
    }
  }
}

// The screens' code waits a fixed time for these states to play out before it hides the screen.
TEST_F(AssetFiles, ScreenControllersHaveTheClosingStatesTheCodePlays) {
  // These lengths must change together with the controller files and the waits in the screens'
  // code.
  const std::map<std::string, float> closing = {
      {"Animations/UI/Loading", 0.67f}, {"Animations/UI/Settings", 0.5f}, {"Animations/UI/Leave", 0.33f}};
  for (const auto& [path, length] : closing) {
    auto controller = assets().Load<AnimatorController>(path);
    ASSERT_NE(controller, nullptr) << path;
    const int close = controller->FindState("Close");
    // A missing state gives a negative index, which the cast below would turn into a huge one, so
    // the test stops here.
    ASSERT_GE(close, 0) << path;
    EXPECT_FLOAT_EQ(controller->states[static_cast<std::size_t>(close)].length, length) << path;
    EXPECT_NE(controller->defaultState, close) << path << " must not start closed";
  }
}

TEST_F(AssetFiles, TheSoldierControllerHasTheStatesAndParametersTheSquadPlays) {
  auto controller = assets().Load<AnimatorController>("Animations/Soldier");
  ASSERT_NE(controller, nullptr);
  for (const char* state : {"Blend Tree", "Shoot", "CharDie", "Win"}) {
    // Zero is a valid index, the first state, so the test is for not negative. Names must match to
    // the letter, the space in "Blend Tree" included.
    EXPECT_GE(controller->FindState(state), 0) << state;
  }
  for (const char* parameter : {"run", "isRun", "isDie"}) {
    EXPECT_GE(controller->FindParameter(parameter), 0) << parameter;
  }
}

}  // namespace
}  // namespace squadfire::test
