// The turning models and what they wear: the shop previews' hats and colours, the reward model's
// hat by the count of hats earned, the spin at 50 degrees per second of game time, and a shop
// button recording its cosmetic as owned.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/shop/GetSkin.h"
#include "game/shop/SkinButton.h"
#include "game/shop/SkinPreview.h"
#include "tests/game/screens/SkinFixture.h"

namespace squadfire::test {
namespace {

class Presentation : public SkinFixture {
 protected:
  /// A preview model with hats 1 to 5 (entry 0 unused) and six colour materials.
  SkinPreview& Preview() {
    SkinPreview* preview = &HatPreview();
    sf::SceneObject& model = preview->object();
    sf::SceneObject& body = scene().CreateObject("Body");
    body.transform().SetParent(&model.transform());
    sf::MeshRenderer* renderer = body.Attach<sf::MeshRenderer>();
    renderer->materials = {colours[0], colours[0]};
    preview->charRender = renderer;
    preview->charMats.assign(colours.begin(), colours.end());
    return *preview;
  }
  /// A reward rig with six hat models.
  GetSkin& Rig() {
    sf::SceneObject& rig = scene().CreateObject("RewardHatRig");
    GetSkin* reward = rig.Attach<GetSkin>();
    for (int k = 0; k < 6; ++k) {
      sf::SceneObject& hat = scene().CreateObject("Skin" + std::to_string(k));
      hat.transform().SetParent(&rig.transform());
      hat.SetShown(false);
      reward->skins.emplace_back(&hat);
    }
    return *reward;
  }

  std::vector<std::shared_ptr<const sf::Material>> colours = [] {
    std::vector<std::shared_ptr<const sf::Material>> out;
    for (int c = 0; c < 6; ++c) {
      auto m = std::make_shared<sf::Material>();
      m->path = "Materials/Squad/Color" + std::to_string(c);
      out.push_back(m);
    }
    return out;
  }();
};

/// Indexes of the shown entries.
std::vector<int> ShownOf(const std::vector<sf::Ref<sf::SceneObject>>& objects) {
  std::vector<int> out;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i] && objects[i]->shownSelf()) out.push_back(static_cast<int>(i));
  }
  return out;
}

struct HatCase {
  std::vector<int> calls;  // SetSkin arguments in order
  std::vector<int> shown;  // hat objects shown afterwards
};

class PreviewHat : public Presentation, public ::testing::WithParamInterface<HatCase> {};

TEST_P(PreviewHat, ShowsOnlyTheLastHatAskedFor) {
  const HatCase c = GetParam();
  SkinPreview& preview = Preview();
  for (int hat : c.calls) preview.SetSkin(hat);
  EXPECT_EQ(ShownOf(preview.skinObj), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Sequences, PreviewHat,
                         ::testing::Values(HatCase{{0}, {}}, HatCase{{5, 3}, {3}}, HatCase{{2, 0}, {}},
                                           HatCase{{1}, {1}}, HatCase{{4, 4}, {4}},
                                           // A hat the model lacks: bare-headed, not the last one kept.
                                           HatCase{{2, 9}, {}}, HatCase{{3, -1}, {}}));

TEST_F(Presentation, SetSkinColorReplacesBothMaterialSlots) {
  SkinPreview& preview = Preview();
  preview.SetSkinColor(3);
  ASSERT_EQ(preview.charRender->materials.size(), 2u);
  EXPECT_EQ(preview.charRender->materials[0], colours[3]);
  EXPECT_EQ(preview.charRender->materials[1], colours[3]);
  preview.SetSkinColor(0);
  EXPECT_EQ(preview.charRender->materials[0], colours[0]);
  EXPECT_EQ(preview.charRender->materials[1], colours[0]);
}

TEST_F(Presentation, SetSkinColorOfAMissingColourKeepsTheBodyAsItIs) {
  SkinPreview& preview = Preview();
  preview.SetSkinColor(2);
  for (int bad : {6, -1}) {
    preview.SetSkinColor(bad);
    EXPECT_EQ(preview.charRender->materials[0], colours[2]) << bad;
    EXPECT_EQ(preview.charRender->materials[1], colours[2]) << bad;
  }
}

struct RewardCase {
  int totalSkin;
  std::vector<int> shown;
};

class RewardHat : public Presentation, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardHat, ChangeSkinShowsTheEntryOfTheHatsEarnedAndNothingElse) {
  const RewardCase c = GetParam();
  GetSkin& rig = Rig();
  rig.skins[4]->SetShown(true);  // left over from an earlier win
  gm().SetTotalSkin(c.totalSkin);
  rig.ChangeSkin();
  EXPECT_EQ(ShownOf(rig.skins), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Earned, RewardHat,
                         ::testing::Values(RewardCase{0, {0}}, RewardCase{2, {2}}, RewardCase{5, {5}},
                                           RewardCase{6, {}}, RewardCase{-1, {}}));

// Where a direction ends up after a rotation, to compare turns without minding the quaternion's sign.
sf::Vec3 Turned(const sf::Quat& q) { return q * sf::Vec3{1, 0.5f, 0.25f}; }

void ExpectSameTurn(const sf::Quat& actual, const sf::Quat& expected) {
  const sf::Vec3 a = Turned(actual), e = Turned(expected);
  EXPECT_NEAR(a.x, e.x, 1e-3f);
  EXPECT_NEAR(a.y, e.y, 1e-3f);
  EXPECT_NEAR(a.z, e.z, 1e-3f);
}

struct SpinCase {
  float timeScale;
  float degrees;  // after 10 s of real time
};

class Spin : public Presentation, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spin, BothModelsTurnFiftyDegreesPerSecondOfGameTime) {
  const SpinCase c = GetParam();
  // The preview stands upright under a turned rig, with a yaw of its own; the reward rig is
  // tilted, and still turns about the world's vertical.
  sf::SceneObject& rig = scene().CreateObject("ShopPreviewRig");
  rig.transform().SetLocalEulerDegrees({0, 90, 0});
  SkinPreview& preview = Preview();
  preview.transform().SetParent(&rig.transform(), false);
  const sf::Quat startYaw = sf::EulerDegrees({0, 30, 0});
  preview.transform().SetLocalRotation(startYaw);
  GetSkin& reward = Rig();
  const sf::Quat tilt = sf::EulerDegrees({20, 0, 0});
  reward.transform().SetRotation(tilt);

  runtime().clock().SetTimeScale(c.timeScale);
  runtime().RunFrames(600);  // 10 s at 60 frames a second

  const sf::Quat turn = glm::angleAxis(glm::radians(c.degrees), sf::kUp);
  ExpectSameTurn(preview.transform().localRotation(), startYaw * turn);
  ExpectSameTurn(reward.transform().rotation(), turn * tilt);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, Spin, ::testing::Values(SpinCase{1, 500}, SpinCase{0.5f, 250}, SpinCase{0, 0}));

TEST_F(Presentation, UnlockSkinRecordsTheButtonsNumberInTheHatFlags) {
  Own({});
  sf::SceneObject& o = scene().CreateObject("Color4");
  SkinButton* button = o.Attach<SkinButton>();
  button->skinID = 4;
  button->UnlockSkin();
  EXPECT_TRUE(gm().skinBought[4]);
  EXPECT_EQ(StoredHat(4), 1);
  EXPECT_EQ(StoredHat(3), 0) << "every flag is stored";

  for (int bad : {6, -1}) {
    button->skinID = bad;
    button->UnlockSkin();
  }
  EXPECT_EQ(gm().skinBought, (std::array<bool, 6>{true, false, false, false, true, false}));
}

}  // namespace
}  // namespace squadfire::test
