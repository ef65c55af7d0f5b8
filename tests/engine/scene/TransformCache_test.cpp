// Kept world values: after any change anywhere up the chain, a transform's world matrix,
// position, rotation and scale are exactly (bit for bit) what a fresh walk up the chain gives.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// The world values worked out from scratch, the way the chain defines them.
Mat4 FreshMatrix(const Transform& t) {
  // Scale applies first, then rotation, then translation, and the parent's matrix multiplies from
  // the left. The order and grouping matter for the exact comparison too, since another grouping
  // can round differently.
  const Mat4 local =
      glm::translate(Mat4(1), t.localPosition()) * glm::toMat4(t.localRotation()) * glm::scale(Mat4(1), t.localScale());
  return t.parent() ? FreshMatrix(*t.parent()) * local : local;
}
// Rotation and scale are each carried up the chain separately and not read out of the matrix.
// Uneven scale under a turned parent shears the matrix, so it no longer splits cleanly into the
// two.
Quat FreshRotation(const Transform& t) {
  return t.parent() ? FreshRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
Vec3 FreshScale(const Transform& t) { return t.parent() ? FreshScale(*t.parent()) * t.localScale() : t.localScale(); }
// The w of 1 makes the parent's translation count.
Vec3 FreshPosition(const Transform& t) {
  return t.parent() ? Vec3(FreshMatrix(*t.parent()) * Vec4(t.localPosition(), 1)) : t.localPosition();
}

// Compares with plain equality, so a stale value or a different order of operations shows up even
// in the last bit. The trace adds the name of the change to a failure message.
void ExpectExact(const Transform& t, const char* when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(t.LocalToWorld(), FreshMatrix(t));
  EXPECT_EQ(t.WorldToLocal(), glm::inverse(FreshMatrix(t)));
  EXPECT_EQ(t.position(), FreshPosition(t));
  EXPECT_EQ(t.rotation(), FreshRotation(t));
  EXPECT_EQ(t.worldScale(), FreshScale(t));
}

struct TransformCache : ::testing::Test {
  test::TempFolder folder{"transform-cache"};
  Runtime runtime{test::TempRuntimeOptions(folder)};
  Scene& scene = runtime.scene();
  std::vector<Transform*> chain;
  // Builds four links, root first, each with its own offset, turn and uneven scale. Link 2, for
  // example, gets x = 0.7, a 26° first angle and a y scale of 0.9.
  TransformCache() {
    Transform* parent = nullptr;
    for (int i = 0; i < 4; ++i) {
      Transform& t = scene.CreateObject("link" + std::to_string(i), parent).transform();
      t.SetLocalPosition({0.3f * static_cast<float>(i) + 0.1f, -1.7f, 2.9f});
      t.SetLocalEulerDegrees({13.0f * static_cast<float>(i), 71, -7});
      t.SetLocalScale({1.1f, 0.7f + 0.1f * static_cast<float>(i), 1.3f});
      chain.push_back(&t);
      parent = &t;
    }
  }
  Transform& leaf() { return *chain.back(); }
};

TEST_F(TransformCache, WorldValuesMatchAFreshWalkAfterEveryKindOfChange) {
  ExpectExact(leaf(), "first read");
  struct Change {
    const char* what;
    void (*apply)(std::vector<Transform*>&);
  };
  // The changes run in this order on one chain and add up, so an entry may rely on those before
  // it. After "moved back under the root", link 2 hangs directly below link 0 and the last change
  // reaches it without passing link 1.
  const Change changes[] = {
      {"root moved",
       [](auto& c) {
         c[0]->SetLocalPosition({5, 1, -3});
       }},
      {"middle turned",
       [](auto& c) {
         c[1]->SetRotation(EulerDegrees({0, 33, 12}));
       }},
      {"middle scaled",
       [](auto& c) {
         c[2]->SetLocalScale({2, 0.5f, 1});
       }},
      {"leaf placed in the world",
       [](auto& c) {
         c[3]->SetPosition({1, 2, 3});
       }},
      {"middle moved to the root", [](auto& c) { c[2]->SetParent(nullptr); }},
      {"moved back under the root", [](auto& c) { c[2]->SetParent(c[0], /*keepWorld=*/false); }},
      {"root translated",
       [](auto& c) {
         c[0]->Translate({0, 0, -0.25f});
       }},
  };
  for (const Change& change : changes) {
    // Read halfway up first, so some links are known and others are not when the change comes.
    (void)chain[1]->position();
    change.apply(chain);
    ExpectExact(leaf(), change.what);
    ExpectExact(*chain[2], change.what);
  }
}

TEST_F(TransformCache, AChangeAboveReachesEveryDescendantThatWasRead) {
  // The sibling shares link 1 with link 2, so the change at the root has to spread into two
  // branches.
  Transform& sibling = scene.CreateObject("sibling", chain[1]).transform();
  sibling.SetLocalPosition({0, 4, 0});
  // These reads matter: they make both branches hold known world values, which the move must then
  // outdate.
  const Vec3 leafBefore = leaf().position();
  const Vec3 siblingBefore = sibling.position();
  // The root has no parent, so shifting it by 10 along x shifts everything below by the same world
  // offset, whatever the turns and scales in between.
  chain[0]->SetPosition(chain[0]->position() + Vec3(10, 0, 0));
  EXPECT_NEAR(leaf().position().x - leafBefore.x, 10, 1e-4);
  EXPECT_NEAR(sibling.position().x - siblingBefore.x, 10, 1e-4);
  ExpectExact(sibling, "sibling after the root moved");
}

}  // namespace
}  // namespace sf
