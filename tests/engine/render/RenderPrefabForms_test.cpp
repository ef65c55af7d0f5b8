// The JSON forms of the drawing components' prefab fields: enums by name and by number, ranges and
// optional colours, and bad values sinking the whole prefab with a warning.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/RenderPrefabFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

using test::RenderPrefabTest;

// Writes one small prefab per table row, spawns it through the asset store and looks at the
// component that results. Good rows must give the expected value without a warning, while bad rows
// must give no prefab, no object and a warning naming the field. Each row holds its value as raw
// JSON text, so the same writer serves strings, numbers, arrays and null. Readers and checks are
// stored as functions because the rows concern different components and field types.
struct EnumCase {
  const char* type;
  const char* field;
  const char* value;
  std::function<int(SceneObject&)> read;
  int expected;
};

// These readers turn each enum into an int so that one table can hold four enum types. They use
// the component without a check, so a row's type must be the component its reader asks for.
int PrimitiveOf(SceneObject& o) { return static_cast<int>(o.Get<MeshRenderer>()->primitive); }
int KindOf(SceneObject& o) { return static_cast<int>(o.Get<Light>()->kind); }
int AlignmentOf(SceneObject& o) { return static_cast<int>(o.Get<WorldText>()->alignment); }
int ShapeOf(SceneObject& o) { return static_cast<int>(o.Get<ParticleEffect>()->shape); }

TEST_F(RenderPrefabTest, EnumFieldsReadNamesAndNumbers) {
  // The value column is pasted into the file as it stands, so names keep their JSON quotes inside
  // the raw string. Numbers may be written as 3 or 4.0, as long as they are whole.
  const std::vector<EnumCase> cases = {
      {"MeshRenderer", "primitive", R"("Capsule")", PrimitiveOf, static_cast<int>(Primitive::Capsule)},
      {"MeshRenderer", "primitive", R"("Quad")", PrimitiveOf, static_cast<int>(Primitive::Quad)},
      {"MeshRenderer", "primitive", "3", PrimitiveOf, static_cast<int>(Primitive::Cylinder)},
      {"MeshRenderer", "primitive", "4.0", PrimitiveOf, static_cast<int>(Primitive::Plane)},
      {"Light", "kind", R"("Point")", KindOf, static_cast<int>(Light::Kind::Point)},
      {"Light", "kind", R"("Directional")", KindOf, static_cast<int>(Light::Kind::Directional)},
      {"Light", "kind", "1", KindOf, static_cast<int>(Light::Kind::Point)},
      {"WorldText", "alignment", R"("Left")", AlignmentOf, static_cast<int>(WorldText::Alignment::Left)},
      {"WorldText", "alignment", R"("Center")", AlignmentOf, static_cast<int>(WorldText::Alignment::Center)},
      {"WorldText", "alignment", "2", AlignmentOf, static_cast<int>(WorldText::Alignment::Right)},
      {"ParticleEffect", "shape", R"("Cone")", ShapeOf, static_cast<int>(EmitShape::Cone)},
      {"ParticleEffect", "shape", R"("Point")", ShapeOf, static_cast<int>(EmitShape::Point)},
      {"ParticleEffect", "shape", "1", ShapeOf, static_cast<int>(EmitShape::Sphere)},
  };
  // Numbers the prefabs so that each row has a path of its own and can't be answered with an
  // earlier row's prefab.
  int n = 0;
  for (const EnumCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field + " = " + c.value);
    // A new recorder for each row keeps one row's warnings from being counted against the next.
    test::LogRecorder log;
    const auto path =
        WriteOneComponent("Enum" + std::to_string(++n), c.type, "\"" + std::string(c.field) + "\": " + c.value);
    SceneObject* made = assets().Spawn(path);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(c.read(*made), c.expected);
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty()) << testing::PrintToString(log.Lines(LogLevel::Warning));
  }
}

TEST_F(RenderPrefabTest, RangeAndOptionalColourFormsAreRead) {
  struct Case {
    const char* field;
    const char* value;
    std::function<void(SceneObject&)> check;
  };
  // The checks below capture this by reference, so it has to outlive the table; both last until
  // the test ends.
  auto effect = [](SceneObject& o) { return o.Get<ParticleEffect>(); };
  const std::vector<Case> cases = {
      {"startSpeed", "2",
       [&](SceneObject& o) {
         // A single number fills both ends of the range, which makes the value fixed.
         EXPECT_EQ(effect(o)->startSpeed, (FloatRange{2, 2}));
       }},
      {"startSpeed", "[1, 3]",
       [&](SceneObject& o) {
         EXPECT_EQ(effect(o)->startSpeed, (FloatRange{1, 3}));
       }},
      // Kept as written: FloatRange itself says a reversed range picks its min.
      {"startSpeed", "[3, 1]",
       [&](SceneObject& o) {
         EXPECT_EQ(effect(o)->startSpeed, (FloatRange{3, 1}));
       }},
      {"startColor", R"("#ff0000")",
       [&](SceneObject& o) {
         EXPECT_EQ(effect(o)->startColor, (ColorRange{{1, 0, 0, 1}, {1, 0, 0, 1}}));
       }},
      {"startColor", "[1, 0, 0, 0.5]",
       [&](SceneObject& o) {
         // Four plain numbers are one colour with its alpha, not a range, and the colour fills
         // both ends.
         EXPECT_EQ(effect(o)->startColor, (ColorRange{{1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}}));
       }},
      {"startColor", "[1, 1, 1]",
       [&](SceneObject& o) {
         // Three numbers leave alpha at 1.
         EXPECT_EQ(effect(o)->startColor, (ColorRange{{1, 1, 1, 1}, {1, 1, 1, 1}}));
       }},
      {"startColor", R"([[1, 0, 0], "#0000ff80"])",
       [&](SceneObject& o) {
         // An outer array of two colours is a range, and its ends may use different forms. The
         // last hex pair is alpha: 80 is 128, so 128 / 255, about 0.5.
         EXPECT_EQ(effect(o)->startColor, (ColorRange{{1, 0, 0, 1}, {0, 0, 1, 128 / 255.0f}}));
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    test::LogRecorder log;
    const auto path = WriteOneComponent("Range" + std::to_string(++n), "ParticleEffect",
                                        "\"" + std::string(c.field) + "\": " + c.value);
    SceneObject* made = assets().Spawn(path);
    ASSERT_NE(made, nullptr);
    c.check(*made);
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty()) << testing::PrintToString(log.Lines(LogLevel::Warning));
  }

  // null clears an override a designer had set in an earlier version of the same prefab.
  const auto tinted = WriteOneComponent("Tinted", "MeshRenderer", R"("colorOverride": "#336699")");
  const auto plain = WriteOneComponent("Plain", "MeshRenderer", R"("colorOverride": null)");
  SceneObject* a = assets().Spawn(tinted);
  SceneObject* b = assets().Spawn(plain);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Each hex pair is divided by 255: 33 is 51 and gives 0.2, 66 is 102 and gives 0.4, 99 is 153
  // and gives 0.6.
  EXPECT_EQ(a->Get<MeshRenderer>()->colorOverride, Color(0.2f, 0.4f, 0.6f, 1));
  // The override must be absent, not present with some default colour, because a present one would
  // hide the material's colour.
  EXPECT_FALSE(b->Get<MeshRenderer>()->colorOverride.has_value());
}

TEST_F(RenderPrefabTest, BadValueMakesThePrefabLoadAsNothingWithAWarning) {
  struct Case {
    const char* type;
    const char* field;
    const char* value;
    const char* warning;
  };
  // The last column is a piece of the expected message. For a misspelt enum it can be one of the
  // names on offer with its number, as in "Center" (1), so the warning has to list the choices.
  // For a number out of range or a fraction it is the complaint itself.
  const std::vector<Case> cases = {
      {"MeshRenderer", "primitive", R"("Capsul")", "unknown name \"Capsul\""},
      {"Light", "kind", R"("point")", "unknown name \"point\""},  // names are matched exactly
      {"WorldText", "alignment", R"("Middle")", "\"Center\" (1)"},
      {"ParticleEffect", "shape", R"("Cube")", "\"Cone\" (2)"},
      {"WorldText", "alignment", "7", "7 is no value"},
      {"MeshRenderer", "primitive", "-1", "-1 is no value"},
      {"ParticleEffect", "shape", "1.5", "whole number"},
      {"Light", "kind", "true", "got"},
      {"ParticleEffect", "startSize", R"("big")", "field \"startSize\""},
      {"ParticleEffect", "startSize", "[1, 2, 3]", "field \"startSize\""},
      {"ParticleEffect", "startColor", "[[1, 0, 0]]", "colour range"},
      {"ParticleEffect", "startColor", R"([[1, 0, 0], "#0000ff", "#00ff00"])", "colour range"},
      {"ParticleEffect", "startColor", "[[1, 0, 0], 5]", "field \"startColor\""},
      {"ParticleEffect", "palette", R"(["#ff0000", "pink"])", "field \"palette\""},
      {"MeshRenderer", "colorOverride", "3", "field \"colorOverride\""},
      {"MeshRenderer", "meshBounds", R"({"center": [0, 0, 0]})", "exactly one of"},
      {"MeshRenderer", "meshBounds", R"({"size": [1, 1, 1], "middle": [0, 0, 0]})", "\"middle\""},
      {"MeshRenderer", "materials", R"({"asset": "Materials/Road"})", "field \"materials\""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field + " = " + c.value);
    const auto path =
        WriteOneComponent("Bad" + std::to_string(++n), c.type, "\"" + std::string(c.field) + "\": " + c.value);
    test::LogRecorder log;
    // Taken before loading so that the comparison below catches an object that was created and
    // then abandoned when a field failed.
    const std::size_t before = runtime.scene().objectCount();
    // Loading and spawning are both tried, since either may be the first to meet a bad file; both
    // must answer with null, not with a prefab that lacks the one field.
    EXPECT_EQ(assets().Load<Prefab>(path), nullptr);
    EXPECT_EQ(assets().Spawn(path), nullptr);
    EXPECT_EQ(runtime.scene().objectCount(), before);
    // The line says which field, and what is wrong with it.
    EXPECT_GE(log.Count(LogLevel::Warning, c.warning), 1) << testing::PrintToString(log.Lines(LogLevel::Warning));
    // Asks for at least one line, not exactly one, because the prefab is requested twice above.
    EXPECT_GE(log.Count(LogLevel::Warning, std::string("field \"") + c.field + "\""), 1)
        << testing::PrintToString(log.Lines(LogLevel::Warning));
    EXPECT_GE(log.Count(LogLevel::Warning, path), 1);  // the loader's own line names the prefab
  }
}

}  // namespace
}  // namespace sf
