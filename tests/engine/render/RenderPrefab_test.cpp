// The drawing components and the particle effect made from a prefab file: every designer-set field
// read and used.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/RenderPrefabFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

using test::RenderPrefabTest;

// Spawns prefabs from JSON and reads the components back. This text describes one stage whose root
// is the camera and whose children each carry one drawing component, with values chosen to be told
// apart. The first test walks that tree by child name and compares field by field, and also asks
// the runtime for its main camera and render settings to show that spawned components are
// registered. The second test runs a frame, to show that a particle effect acts on the values it
// was given.
const char* kStage = R"({
  "name": "Stage", "tag": "MainCamera",
  "components": [{"type": "Camera", "fields": {"fieldOfView": 42, "nearClip": 0.5, "farClip": 250,
                                               "clearColor": "#102030"}}],
  "children": [
    {"name": "Soldier", "components": [{"type": "MeshRenderer", "fields": {
        "primitive": "Capsule",
        "materials": [{"asset": "Materials/Road"}, null],
        "colorOverride": [1, 0, 0],
        "meshBounds": {"center": [0, 1, 0], "size": [2, 4, 6]}}}]},
    {"name": "Sun", "components": [{"type": "Light", "fields": {
        "kind": "Point", "color": [1, 0.5, 0.25], "intensity": 2.5, "range": 30}}]},
    {"name": "Gate", "components": [{"type": "WorldText", "fields": {
        "text": "+10", "color": "#00ff00", "size": 3, "alignment": "Right", "font": "Fonts/Bold",
        "faceCamera": true}}]},
    {"name": "Settings", "components": [{"type": "RenderSettings", "fields": {
        "skyMaterial": {"asset": "Materials/Sky"}, "ambientColor": [0.1, 0.2, 0.3]}}]},
    {"name": "Confetti", "components": [{"type": "ParticleEffect", "fields": {
        "playOnShown": false, "duration": 2, "looping": true, "startDelay": 0.25,
        "burstCount": 12, "rate": 0, "maxParticles": 40,
        "shape": "Cone", "shapeRadius": 0.5, "coneAngle": 30,
        "startLifetime": [1, 2], "startSpeed": 4, "startSize": [0.1, 0.3],
        "startRotation": [0, 360], "angularSpeed": [-90, 90],
        "startColor": ["#ff0000", [0, 0, 1, 0.5]],
        "palette": ["#ffff00", [0, 1, 1]],
        "endSizeScale": 0.5, "endAlpha": 0, "gravityScale": 1, "drag": 0.2, "worldSpace": false,
        "material": {"asset": "Materials/Spark"}, "destroyWhenFinished": true}}]}
  ]
})";

TEST_F(RenderPrefabTest, PrefabSetsEveryDrawingComponentsFields) {
  // The file has to exist before Spawn looks for it. The materials it refers to were written by
  // the fixture's constructor.
  Write("Prefabs/Stage.prefab", kStage);
  test::LogRecorder log;
  SceneObject* stage = assets().Spawn("Prefabs/Stage");
  ASSERT_NE(stage, nullptr);
  // Checked before the fields, so a value or reference that was refused shows its message first,
  // ahead of the mismatches it causes.
  EXPECT_TRUE(log.Lines(LogLevel::Warning).empty()) << testing::PrintToString(log.Lines(LogLevel::Warning));

  auto* camera = stage->Get<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 42);
  EXPECT_FLOAT_EQ(camera->nearClip, 0.5f);
  EXPECT_FLOAT_EQ(camera->farClip, 250);
  // Hex pairs are base 16: 10, 20 and 30 are 16, 32 and 48, each over 255. With no fourth pair,
  // alpha is 1.
  EXPECT_EQ(camera->clearColor, Color(16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1));
  EXPECT_EQ(Camera::Main(runtime), camera);  // a camera from a prefab is live like one added in code

  // Find's result is used without a check, so a child renamed in the JSON above must be renamed
  // here too.
  auto* mesh = stage->transform().Find("Soldier")->object().Get<MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->primitive, Primitive::Capsule);
  // A null entry keeps its place in the list as an empty pointer. Dropping it would shift later
  // materials to the wrong slot.
  ASSERT_EQ(mesh->materials.size(), 2u);
  ASSERT_NE(mesh->materials[0], nullptr);
  EXPECT_EQ(mesh->materials[0]->path, "Materials/Road");
  EXPECT_EQ(mesh->materials[1], nullptr);
  ASSERT_TRUE(mesh->colorOverride.has_value());
  // The override wins over the colour of Materials/Road in the first slot; its three numbers get
  // an alpha of 1.
  EXPECT_EQ(mesh->color(), Color(1, 0, 0, 1));
  // The JSON gives a full size, not extents, so a size of 2, 4, 6 reaches 1, 2, 3 from the centre.
  EXPECT_EQ(mesh->meshBounds, Bounds::FromCenterSize({0, 1, 0}, {2, 4, 6}));

  auto* light = stage->transform().Find("Sun")->object().Get<Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->kind, Light::Kind::Point);
  EXPECT_EQ(light->color, Color(1, 0.5f, 0.25f, 1));
  EXPECT_FLOAT_EQ(light->intensity, 2.5f);
  EXPECT_FLOAT_EQ(light->range, 30);

  auto* text = stage->transform().Find("Gate")->object().Get<WorldText>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "+10");
  EXPECT_EQ(text->color, Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(text->size, 3);
  EXPECT_EQ(text->alignment, WorldText::Alignment::Right);
  EXPECT_EQ(text->fontPath, "Fonts/Bold");
  EXPECT_TRUE(text->faceCamera);

  auto* settings = stage->transform().Find("Settings")->object().Get<RenderSettings>();
  ASSERT_NE(settings, nullptr);
  // Compared by address: the runtime must hand out this very component, not a set of defaults that
  // happens to hold equal values.
  EXPECT_EQ(&RenderSettings::Of(runtime), settings);
  ASSERT_NE(settings->skyMaterial, nullptr);
  EXPECT_EQ(settings->skyMaterial->shader, "Sky");
  EXPECT_EQ(settings->ambientColor, Color(0.1f, 0.2f, 0.3f, 1));

  auto* effect = stage->transform().Find("Confetti")->object().Get<ParticleEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->playOnShown);
  // The object is shown as soon as it is spawned, so this holds only because playOnShown was read
  // as false in time.
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_FLOAT_EQ(effect->duration, 2);
  EXPECT_TRUE(effect->looping);
  EXPECT_FLOAT_EQ(effect->startDelay, 0.25f);
  EXPECT_EQ(effect->burstCount, 12);
  EXPECT_FLOAT_EQ(effect->rate, 0);
  EXPECT_EQ(effect->maxParticles, 40);
  EXPECT_EQ(effect->shape, EmitShape::Cone);
  EXPECT_FLOAT_EQ(effect->shapeRadius, 0.5f);
  EXPECT_FLOAT_EQ(effect->coneAngle, 30);
  EXPECT_EQ(effect->startLifetime, (FloatRange{1, 2}));
  // Written as the single number 4, which stands for a range with equal ends; the neighbouring
  // fields use the two-number form.
  EXPECT_EQ(effect->startSpeed, (FloatRange{4, 4}));
  EXPECT_EQ(effect->startSize, (FloatRange{0.1f, 0.3f}));
  EXPECT_EQ(effect->startRotation, (FloatRange{0, 360}));
  EXPECT_EQ(effect->angularSpeed, (FloatRange{-90, 90}));
  // One end is a hex string and the other an array with alpha, so each end is parsed on its own.
  EXPECT_EQ(effect->startColor, (ColorRange{{1, 0, 0, 1}, {0, 0, 1, 0.5f}}));
  // Also two colours in an array, but read as a list of separate choices, not as the ends of a
  // range.
  EXPECT_EQ(effect->palette, (std::vector<Color>{{1, 1, 0, 1}, {0, 1, 1, 1}}));
  EXPECT_FLOAT_EQ(effect->endSizeScale, 0.5f);
  EXPECT_FLOAT_EQ(effect->endAlpha, 0);
  EXPECT_FLOAT_EQ(effect->gravityScale, 1);
  EXPECT_FLOAT_EQ(effect->drag, 0.2f);
  EXPECT_FALSE(effect->worldSpace);
  ASSERT_NE(effect->material, nullptr);
  EXPECT_EQ(effect->material->shader, "Particle");
  EXPECT_TRUE(effect->destroyWhenFinished);
}

TEST_F(RenderPrefabTest, EffectFromAPrefabPlaysWithItsValues) {
  // With a rate of 0 the burst is the only source of particles, so the count is known: 20. The
  // lifetime of 5 outlasts the single frame, so none has died when they are counted.
  const auto path = WriteOneComponent("Burst", "ParticleEffect",
                                      R"("burstCount": 20, "rate": 0, "duration": 0, "startLifetime": 5,
                                         "startSize": [0.5, 2], "palette": ["#ff0000", "#0000ff"])");
  ASSERT_NE(assets().Spawn(path), nullptr);
  // Nothing here calls for the effect to play: it starts by itself once spawned, and one frame is
  // enough for the whole burst to be out.
  runtime.RunFrame();
  auto effects = runtime.scene().All<ParticleEffect>();
  ASSERT_EQ(effects.size(), 1u);
  ASSERT_EQ(effects[0]->particleCount(), 20);
  for (const Particle& p : effects[0]->particles()) {
    EXPECT_GE(p.startSize, 0.5f);
    EXPECT_LE(p.startSize, 2.0f);
    // A particle takes one palette entry whole. A blend of the two, such as purple, would fail
    // here, unlike a colour range where values in between are the point.
    EXPECT_TRUE(p.startColor == Color(1, 0, 0, 1) || p.startColor == Color(0, 0, 1, 1));
  }
}

}  // namespace
}  // namespace sf
