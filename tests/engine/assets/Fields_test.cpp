// Field binding: every supported field type read from its JSON form, values that do not fit, and
// the component registry's names.
#include <functional>

#include "AssetTestSupport.h"
#include "engine/assets/Material.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Sprite.h"

namespace sf {
namespace {

using test::LogRecorder;
using test::Marker;

// Probe binds one member for each field type to a JSON name, and the fixture writes small prefabs
// that set a single one of them. Make turns a field name and a piece of JSON into a new prefab
// file and spawns it, so one call covers parsing, reference lookup and asset loading. One table
// lists values that must arrive in the probe, another lists values that must stop the prefab from
// loading with a warning. The component types have to be registered before the first Make, since
// prefabs name them by string. The last test turns to the registry itself.
enum class Mood { Calm = 0, Angry = 2 };

/// One field of every supported type.
struct Probe : Component {
  bool b = false;
  int i = 0;
  float f = 0;
  double d = 0;
  std::string s;
  // Read from the enumerator's number, not its name or position: 2 gives Angry, while the string
  // "Angry" is refused.
  Mood mood = Mood::Calm;
  Vec2 v2{0};
  Vec3 v3{0};
  Vec4 v4{0};
  // The constructor takes w first, so this is the identity. The JSON form puts w last: [0, 0, 0,
  // 2] is also read as no rotation.
  Quat q{1, 0, 0, 0};
  Color c{0, 0, 0, 0};
  Ref<SceneObject> obj;
  Ref<Transform> tr;
  Ref<Marker> marker;
  // Accepts any kind of component. With no type named, a reference to the root is expected to give
  // the Probe.
  Ref<Component> any;
  std::shared_ptr<const Material> material;
  std::shared_ptr<const Sprite> sprite;
  std::shared_ptr<const Prefab> prefab;
  std::vector<int> ints;
  // std::vector<bool> packs its bits and hands out proxies, so its items cannot be filled through
  // a plain bool reference as those of other vectors can.
  std::vector<bool> flags;
  std::vector<std::string> strings;
  std::vector<Vec3> points;
  std::vector<Color> colors;
  std::vector<Mood> moods;
  std::vector<Ref<Transform>> path;
  std::vector<Ref<Marker>> markers;
  std::vector<std::shared_ptr<const Sprite>> sprites;

  // The strings are the keys used in prefab files, and the member's type decides how the value is
  // read. A member left out here could not be set from a prefab: its name would be reported as an
  // unknown field.
  static void Describe(ComponentType& t) {
    AddField(t, "b", &Probe::b);
    AddField(t, "i", &Probe::i);
    AddField(t, "f", &Probe::f);
    AddField(t, "d", &Probe::d);
    AddField(t, "s", &Probe::s);
    AddField(t, "mood", &Probe::mood);
    AddField(t, "v2", &Probe::v2);
    AddField(t, "v3", &Probe::v3);
    AddField(t, "v4", &Probe::v4);
    AddField(t, "q", &Probe::q);
    AddField(t, "c", &Probe::c);
    AddField(t, "obj", &Probe::obj);
    AddField(t, "tr", &Probe::tr);
    AddField(t, "marker", &Probe::marker);
    AddField(t, "any", &Probe::any);
    AddField(t, "material", &Probe::material);
    AddField(t, "sprite", &Probe::sprite);
    AddField(t, "prefab", &Probe::prefab);
    AddField(t, "ints", &Probe::ints);
    AddField(t, "flags", &Probe::flags);
    AddField(t, "strings", &Probe::strings);
    AddField(t, "points", &Probe::points);
    AddField(t, "colors", &Probe::colors);
    AddField(t, "moods", &Probe::moods);
    AddField(t, "path", &Probe::path);
    AddField(t, "markers", &Probe::markers);
    AddField(t, "sprites", &Probe::sprites);
  }
};

// The probe sits on the root; "A" carries a Marker, "C" an Other, "B" nothing.
std::string ProbePrefab(const std::string& field, const std::string& value) {
  // The value is pasted in as raw JSON, so strings must bring their own quotes. For "i" and "-7"
  // the probe's entry becomes {"type": "Probe", "fields": {"i": -7}}.
  return R"({"name": "Root", "components": [{"type": "Probe", "fields": {")" + field + "\": " + value + R"(}}],
    "children": [{"name": "A", "components": [{"type": "Marker", "fields": {"id": 4}}],
                  "children": [{"name": "Deep"}]},
                 {"name": "B"}, {"name": "C", "components": ["Other"]}]})";
}

struct FieldsFixture : test::AssetFixture {
  FieldsFixture() {
    test::RegisterTestComponents();
    // The fixture is built anew for each test, so the same type is registered under the same name
    // repeatedly.
    ComponentRegistry::Register<Probe>("Probe");
    Write("Materials/Road.material", R"({"shader": "Lit"})");
    // Just the eight signature bytes with no image after them. The sprite rows look at the pointer
    // and the texture path, not at pixels.
    Write("UI/Heart.png", std::string("\x89PNG\r\n\x1a\n", 8));
    Write("UI/Star.png", std::string("\x89PNG\r\n\x1a\n", 8));
    Write("Prefabs/Empty.prefab", "{}");
  }
  int rows_ = 0;
  /// Instantiates a probe prefab with one field set; nullptr when it does not load.
  SceneObject* Make(const std::string& field, const std::string& value) {
    // Each call gets its own path, Prefabs/Row1, then Prefabs/Row2 and so on. Reusing one path
    // could return the prefab cached from an earlier row instead of the file just written.
    const std::string path = "Prefabs/Row" + std::to_string(++rows_);
    Write(path + ".prefab", ProbePrefab(field, value));
    return assets().Spawn(path);
  }
};

// q and -q describe the same rotation, hence the absolute value. Both sides are expected to have
// unit length; a quarter turn against the identity then gives about 0.707 and does not match.
bool Near(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

TEST_F(FieldsFixture, EverySupportedFieldTypeReadsItsJsonForm) {
  using Check = std::function<bool(const Probe&, SceneObject&, AssetStore&)>;
  // Gets the spawned probe, the root for looking up the objects that references should reach, and
  // the store for comparing loaded assets.
  struct Row {
    const char* field;
    const char* json;
    Check check;
  };
  // Returns the Transform at a path below the root. Some checks capture this lambda by reference,
  // so it has to live as long as the table.
  auto child = [](SceneObject& root, const char* name) { return root.transform().Find(name); };
  // The checks are generic lambdas, so calls such as Get<Marker>() on their arguments need the
  // template keyword. Among the number rows, 3.0 fits an int because it has no fraction, and a
  // whole 2 fits a float. In the hex colour, the last pair 80 is the alpha, 128 / 255.
  const std::vector<Row> rows = {
      {"b", "true", [](auto& p, auto&, auto&) { return p.b; }},
      {"i", "-7", [](auto& p, auto&, auto&) { return p.i == -7; }},
      {"i", "3.0", [](auto& p, auto&, auto&) { return p.i == 3; }},
      {"f", "0.5", [](auto& p, auto&, auto&) { return p.f == 0.5f; }},
      {"f", "2", [](auto& p, auto&, auto&) { return p.f == 2.0f; }},
      {"d", "1e-9", [](auto& p, auto&, auto&) { return p.d == 1e-9; }},
      {"s", "\"Play\"", [](auto& p, auto&, auto&) { return p.s == "Play"; }},
      {"mood", "2", [](auto& p, auto&, auto&) { return p.mood == Mood::Angry; }},
      {"v2", "[1, 2]", [](auto& p, auto&, auto&) { return p.v2 == Vec2(1, 2); }},
      {"v3", "[1, 2, 3]", [](auto& p, auto&, auto&) { return p.v3 == Vec3(1, 2, 3); }},
      {"v4", "[1, 2, 3, 4]", [](auto& p, auto&, auto&) { return p.v4 == Vec4(1, 2, 3, 4); }},
      {"q", "[0, 90, 0]",
       [](auto& p, auto&, auto&) {
         // Three numbers are Euler angles in degrees; four are the quaternion itself.
         return Near(p.q, EulerDegrees({0, 90, 0}));
       }},
      {"q", "[0, 0, 0, 2]", [](auto& p, auto&, auto&) { return Near(p.q, kIdentityRotation); }},
      {"c", "[1, 0.5, 0]",
       [](auto& p, auto&, auto&) {
         // A colour of three numbers gets alpha 1, although the member starts at 0.
         return p.c == Color{1, 0.5f, 0, 1};
       }},
      {"c", "\"#00ff0080\"",
       [](auto& p, auto&, auto&) { return p.c.g == 1 && p.c.r == 0 && std::abs(p.c.a - 128 / 255.0f) < 1e-6f; }},
      {"obj", R"({"ref": "A/Deep"})",
       [&](auto& p, auto& r, auto&) { return p.obj.Get() == &child(r, "A/Deep")->object(); }},
      {"obj", "null", [](auto& p, auto&, auto&) { return !p.obj; }},
      {"tr", R"({"ref": "."})", [](auto& p, auto& r, auto&) { return p.tr.Get() == &r.transform(); }},
      {"marker", R"({"ref": "A"})",
       [&](auto& p, auto& r, auto&) { return p.marker.Get() == child(r, "A")->object().template Get<Marker>(); }},
      {"marker", R"({"ref": "A", "component": "Marker"})",
       [](auto& p, auto&, auto&) { return p.marker && p.marker->id == 4; }},
      {"any", R"({"ref": "C", "component": "Other"})",
       [&](auto& p, auto& r, auto&) { return p.any.Get() == child(r, "C")->object().template Get<test::Other>(); }},
      {"any", R"({"ref": ""})", [](auto& p, auto& r, auto&) { return p.any.Get() == r.template Get<Probe>(); }},
      {"material", R"({"asset": "Materials/Road"})",
       [](auto& p, auto&, auto& a) { return p.material && p.material == a.template Load<Material>("Materials/Road"); }},
      {"sprite", R"({"asset": "UI/Heart"})",
       [](auto& p, auto&, auto&) { return p.sprite && p.sprite->texturePath == "UI/Heart"; }},
      {"prefab", R"({"asset": "Prefabs/Empty"})",
       [](auto& p, auto&, auto&) { return p.prefab && p.prefab->path == "Prefabs/Empty"; }},
      {"prefab", "null", [](auto& p, auto&, auto&) { return !p.prefab; }},
      {"ints", "[1, 2, 3]",
       [](auto& p, auto&, auto&) {
         return p.ints == std::vector<int>{1, 2, 3};
       }},
      {"ints", "[]", [](auto& p, auto&, auto&) { return p.ints.empty(); }},
      {"flags", "[true, false]",
       [](auto& p, auto&, auto&) {
         return p.flags == std::vector<bool>{true, false};
       }},
      {"strings", R"(["a", "b"])",
       [](auto& p, auto&, auto&) {
         return p.strings == std::vector<std::string>{"a", "b"};
       }},
      {"points", "[[1, 2, 3], [4, 5, 6]]",
       [](auto& p, auto&, auto&) { return p.points.size() == 2 && p.points[1] == Vec3(4, 5, 6); }},
      {"colors", R"(["#ff0000", [0, 0, 1, 0.5]])",
       [](auto& p, auto&, auto&) {
         // Each item is read on its own, so one array may mix hex strings and number lists.
         return p.colors == std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 0.5f}};
       }},
      {"moods", "[0, 2]",
       [](auto& p, auto&, auto&) {
         return p.moods == std::vector<Mood>{Mood::Calm, Mood::Angry};
       }},
      {"path", R"([{"ref": "B"}, null, {"ref": "A/Deep"}])",
       [&](auto& p, auto& r, auto&) {
         // A null item keeps its place as an empty reference. Dropping it would move A/Deep from
         // index 2 to 1 and break any meaning tied to position.
         return p.path.size() == 3 && p.path[0].Get() == child(r, "B") && !p.path[1] &&
                p.path[2].Get() == child(r, "A/Deep");
       }},
      {"markers", R"([{"ref": "A", "component": "Marker"}])",
       [](auto& p, auto&, auto&) { return p.markers.size() == 1 && p.markers[0]->id == 4; }},
      {"sprites", R"([{"asset": "UI/Heart"}, {"asset": "UI/Star"}])",
       [](auto& p, auto&, auto&) { return p.sprites.size() == 2 && p.sprites[1]->texturePath == "UI/Star"; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field) + " = " + row.json);
    // A fresh recorder for each row, so a warning from one row cannot be blamed on the next.
    LogRecorder log;
    SceneObject* root = Make(row.field, row.json);
    // Stops the whole test here, because the lines below dereference the root.
    ASSERT_NE(root, nullptr) << log.Dump();
    const Probe* probe = root->Get<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(row.check(*probe, *root, assets()));
    EXPECT_TRUE(log.NoProblems()) << log.Dump();
  }
}

TEST_F(FieldsFixture, ValueThatDoesNotFitItsFieldSinksThePrefabWithAWarning) {
  struct Row {
    const char* field;
    const char* json;
    const char* why;
  };
  // The third column is a fragment the warning must contain. 3000000000 is a whole number but
  // exceeds the 32-bit int maximum of 2147483647, so it is refused rather than wrapped. For arrays
  // the fragment includes the zero-based index: in [1, "two"] the culprit is item 1.
  const std::vector<Row> rows = {
      {"b", "1", "true or false"},
      {"i", "2.5", "whole number"},
      {"i", "\"3\"", "whole number"},
      {"i", "3000000000", "whole number"},
      {"f", "true", "a number"},
      {"s", "4", "a string"},
      {"mood", "\"Angry\"", "whole number"},
      {"v3", "[1, 2]", "3 numbers"},
      {"v2", "[1, \"y\"]", "2 numbers"},
      {"q", "[0, 0, 0, 0]", "zero"},
      {"c", "\"#12\"", "colour"},
      {"c", "\"#gg0000\"", "hex"},
      {"obj", "\"A\"", "{\"ref\": path}"},
      {"obj", R"({"ref": "Ghost"})", "no object at path \"Ghost\""},
      {"obj", R"({"ref": "A//Deep"})", "empty step"},
      {"obj", R"({"ref": "A", "component": "Marker"})", "does not belong"},
      {"marker", R"({"ref": "B"})", "has no component of the kind"},
      {"marker", R"({"ref": "A", "component": "Other"})", "has no Other component"},
      {"marker", R"({"ref": "A", "component": "Nope"})", "no component type is registered as \"Nope\""},
      {"material", "\"Materials/Road\"", "{\"asset\": path}"},
      {"material", R"({"asset": "../Road"})", "\"..\""},
      {"ints", "3", "an array"},
      {"ints", "[1, \"two\"]", "item 1"},
      {"path", R"([{"ref": "B"}, {"ref": "Nowhere"}])", "item 1: no object"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field) + " = " + row.json);
    LogRecorder log;
    const std::size_t before = scene().objectCount();
    EXPECT_EQ(Make(row.field, row.json), nullptr);
    // A refused prefab must leave no objects behind, not even those whose own fields were fine.
    EXPECT_EQ(scene().objectCount(), before);
    // The warning has to name the prefab and the field as well as the reason, so that an author
    // can find the bad value.
    EXPECT_TRUE(log.HasProblem({"Prefabs/Row", "field \"" + std::string(row.field) + "\"", row.why})) << log.Dump();
  }
}

TEST_F(FieldsFixture, ComponentOfTheWrongKindIsRefusedEvenWhenItsTypeIsNamed) {
  // "C" has an Other; a Ref<Marker> field cannot hold it.
  LogRecorder log;
  // C does carry an Other, so finding the component succeeds and only the check against the
  // field's type can refuse it. That differs from asking for an Other on A, which fails because
  // there is none.
  EXPECT_EQ(Make("markers", R"([{"ref": "C", "component": "Other"}])"), nullptr);
  EXPECT_TRUE(log.HasProblem({"Other", "not the kind"})) << log.Dump();
}

TEST_F(FieldsFixture, RegistryKeepsTheFirstTypeOfANameAndAcceptsAliases) {
  struct Late : Component {};
  LogRecorder log;
  // The name is taken, so this registration has no effect beyond its warning, and Probe stays
  // reachable.
  ComponentRegistry::Register<Late>("Probe");
  EXPECT_EQ(ComponentRegistry::Find("Probe"), &TypeOf<Probe>());
  EXPECT_TRUE(log.HasProblem({"\"Probe\"", "already taken"})) << log.Dump();
  // A second name for a type already registered is allowed, and both names lead to the same
  // ComponentType object.
  ComponentRegistry::Register<Probe>("OldProbe");
  EXPECT_EQ(ComponentRegistry::Find("OldProbe"), &TypeOf<Probe>());
  // The alias does not rename the type: name() keeps the one it was first registered under.
  EXPECT_EQ(TypeOf<Probe>().name(), "Probe");
  // Looking up an unknown name gives null, so callers have to check the result.
  EXPECT_EQ(ComponentRegistry::Find("NeverRegistered"), nullptr);
}

}  // namespace
}  // namespace sf
