// The two scenes: the boot scene hands over to the play scene, and the play scene carries the
// managers with the references designers set.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScreenOptimizer.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/CameraMovement.h"
#include "game/services/AdNetworkController.h"
#include "game/services/ConsentForm.h"
#include "game/services/SetPushNotification.h"
#include "tests/content/ContentTestSupport.h"

namespace squadfire::test {
namespace {

// Spawns the game's scenes from their assets and checks the objects, components and references
// that result. The boot test runs one frame because the swap to the play scene happens during it.
// The PlayScene tests run no frame of their own: the scene is spawned in the fixture's
// constructor, and they look at it as the asset set it up, finding objects by name through On. The
// consent scene is spawned on the plain fixture, apart from the other two.
class Scenes : public ContentFixture {};

TEST_F(Scenes, BootSceneSwapsItselfForThePlaySceneAfterItsFirstFrame) {
  ASSERT_TRUE(assets().SpawnScene("Scenes/Boot"));
  ASSERT_NE(scene().Find("Boot"), nullptr);
  EXPECT_NE(ComponentNamed(*scene().Find("Boot"), "LoadScene"), nullptr);

  // One frame is enough for the whole swap: when this returns, the boot object is gone and the
  // managers of the play scene can be found.
  runtime().RunFrame();

  EXPECT_EQ(scene().Find("Boot"), nullptr);
  // Index 1 is the number under which ContentFixture registers Scenes/Play; changing the order
  // there breaks this check.
  EXPECT_EQ(runtime().currentSceneIndex(), 1);
  EXPECT_NE(scene().Find("GameManager"), nullptr);
  EXPECT_NE(scene().Find("UIManager"), nullptr);
  EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
}

class PlayScene : public ContentFixture {
 protected:
  // The base constructor has already built the runtime and the recorder, so warnings from this
  // spawn are kept for the tests. EXPECT is used because a fatal ASSERT returns from its function,
  // which a constructor does not allow.
  PlayScene() { EXPECT_TRUE(assets().SpawnScene("Scenes/Play")); }

  // Gives nullptr both when the object is missing and when it lacks the component, so callers
  // check the result before using it.
  template <class T>
  T* On(const char* objectName) {
    sf::SceneObject* object = scene().Find(objectName);
    return object ? object->Get<T>() : nullptr;
  }
};

TEST_F(PlayScene, IsCreatedWithoutAWarning) { EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump(); }

TEST_F(PlayScene, HasATaggedMainCameraWithItsRigAndALitSky) {
  sf::SceneObject* cam = scene().Find("MainCamera");
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->tag(), sf::Camera::kMainCameraTag);
  EXPECT_EQ(sf::Camera::Main(runtime()), cam->Get<sf::Camera>());
  auto* rig = cam->Get<CameraMovement>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->offset, sf::Vec3(0, 6, 7));
  EXPECT_NE(scene().First<sf::Light>(), nullptr);
  auto* settings = scene().First<sf::RenderSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_NE(settings->skyMaterial, nullptr);
}

TEST_F(PlayScene, GameManagerHasItsDesignerReferences) {
  auto* gm = On<GameManager>("GameManager");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->cam.Get(), On<sf::Camera>("MainCamera"));
  EXPECT_EQ(gm->camMove.Get(), On<CameraMovement>("MainCamera"));
  ASSERT_NE(scene().Find("Level"), nullptr);
  EXPECT_EQ(gm->objectParent.Get(), &scene().Find("Level")->transform());
  // The level root must start empty because the stage is put under it at run time: after a full
  // boot its one child is Stage1.
  EXPECT_EQ(scene().Find("Level")->transform().children().size(), 0u);
  EXPECT_EQ(gm->optimizer.Get(), On<ScreenOptimizer>("ScreenOptimizer"));
  // The comparison above would also hold if both sides were null, so the reference is checked on
  // its own too.
  EXPECT_NE(gm->optimizer.Get(), nullptr);
  EXPECT_FLOAT_EQ(gm->height, 40);
  EXPECT_EQ(gm->baseSpeed, 7);
  EXPECT_EQ(gm->finishSpeed, 8);
  EXPECT_GT(gm->sensitivity, 0);
  EXPECT_FALSE(gm->isHideGameplay);
  ASSERT_NE(gm->chest, nullptr);
  EXPECT_EQ(gm->chest->path, "Prefabs/Items/Chest");
  // The sizes are fatal checks because the loop below indexes both lists up to 4.
  ASSERT_EQ(gm->waterMats.size(), 5u);
  ASSERT_EQ(gm->skyboxMats.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NE(gm->waterMats[i], nullptr) << i;
    EXPECT_NE(gm->skyboxMats[i], nullptr) << i;
  }
  ASSERT_NE(gm->waterObj, nullptr);
  ASSERT_NE(gm->camNewObj, nullptr);
  ASSERT_NE(gm->camShopObj, nullptr);
}

TEST_F(PlayScene, UIManagerBuildsScreensUnderTheCanvas) {
  auto* ui = On<UIManager>("UIManager");
  ASSERT_NE(ui, nullptr);
  sf::SceneObject* canvas = scene().Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  // The reference is to the canvas object's transform, which becomes the parent of the screens;
  // the canvas itself holds none until the game runs.
  EXPECT_EQ(ui->canvas.Get(), &canvas->transform());
  EXPECT_NE(canvas->Get<sf::Canvas>(), nullptr);
  // The screen manager builds every screen itself; a designer-placed loading screen is optional.
  EXPECT_EQ(canvas->transform().children().size(), 0u);
}

TEST_F(PlayScene, ServiceManagersAreEachPlacedOnce) {
  for (const char* type : {"GameManager", "UIManager", "AudioManager", "ParticleManager", "ScreenOptimizer",
                           "AdNetworkController", "SetPushNotification"}) {
    int count = 0;
    // Walks the subtree of every root, hidden objects included, so a second manager tucked under
    // another object or switched off still raises the count above 1.
    for (sf::Transform* root : scene().roots()) count += static_cast<int>(ObjectsWith(root->object(), type).size());
    EXPECT_EQ(count, 1) << type;
  }
}

TEST_F(PlayScene, TheReminderHasATextForEveryTitleAndTheAdEventsNoListener) {
  auto* push = On<SetPushNotification>("PushNotification");
  ASSERT_NE(push, nullptr);
  // Without this, empty lists would match in size and the loop would check nothing.
  ASSERT_FALSE(push->titles.empty());
  EXPECT_EQ(push->descs.size(), push->titles.size());
  for (std::size_t i = 0; i < push->titles.size(); ++i) {
    EXPECT_FALSE(push->titles[i].empty()) << i;
    EXPECT_FALSE(push->descs[i].empty()) << i;
  }
  auto* ads = On<AdNetworkController>("AdNetworkController");
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->OnAdOpeningEvent.empty());
  EXPECT_TRUE(ads->OnAdClosedEvent.empty());
}

// Uses ContentFixture directly: PlayScene would already have put an object named Canvas in the
// scene, and the lookups below start from that name.
TEST_F(ContentFixture, TheConsentSceneWiresItsFormToItsButtons) {
  ASSERT_TRUE(assets().SpawnScene("Scenes/Consent"));
  EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
  sf::SceneObject* form = scene().Find("Canvas/Consent");
  ASSERT_NE(form, nullptr);
  auto* consent = form->Get<ConsentForm>();
  ASSERT_NE(consent, nullptr);
  // Compares the component itself, so a reference wired to one of the other buttons fails as well
  // as an empty one.
  EXPECT_EQ(consent->allow.Get(), scene().Find("Canvas/Consent/Allow")->Get<sf::Button>());
  EXPECT_EQ(consent->decline.Get(), scene().Find("Canvas/Consent/Decline")->Get<sf::Button>());
  EXPECT_EQ(consent->close.Get(), scene().Find("Canvas/Consent/Close")->Get<sf::Button>());
  EXPECT_NE(consent->answer.Get(), nullptr);
}

}  // namespace
}  // namespace squadfire::test
