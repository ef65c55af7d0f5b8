// Materials, sprites and fonts: what the files say, and what a broken one gives.
#include "AssetTestSupport.h"
#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"

namespace sf {
namespace {

using test::LogRecorder;

// Small material, sprite and font files are written and loaded back, to fix which values come out
// and which input gives null with a warning. The images only begin like a PNG: these eight bytes
// are the PNG signature and the rest is filler, so the tests rely on the signature being checked
// and not on pixels being decoded. A sprite can come from its own file or straight from an image,
// and a missing texture is treated more mildly than a malformed file.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of the image";

struct MediaFixture : test::AssetFixture {};

TEST_F(MediaFixture, MaterialReadsColourTextureShaderAndFreeFormProperties) {
  Write("Textures/Road.png", kPng);
  Write("Materials/Road.material", R"({
    // hand-written files may carry comments
    "shader": "Lit", "color": "#ff800080", "texture": "Textures/Road",
    "properties": {"smoothness": 0.25, "emission": [0, 1, 0]}
  })");
  auto m = assets().Load<Material>("Materials/Road");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->path, "Materials/Road");
  EXPECT_EQ(m->shader, "Lit");
  EXPECT_EQ(m->texturePath, "Textures/Road");
  EXPECT_FLOAT_EQ(m->color.r, 1);
  // "#ff800080" is read as red ff, green 80, blue 00 and alpha 80. Hex 80 is 128, so green and
  // alpha are 128 / 255, about 0.502.
  EXPECT_NEAR(m->color.g, 128 / 255.0, 1e-6);
  EXPECT_NEAR(m->color.a, 128 / 255.0, 1e-6);
  EXPECT_FLOAT_EQ(m->Float("smoothness"), 0.25f);
  // An absent property gives back the fallback passed in.
  EXPECT_FLOAT_EQ(m->Float("absent", 3), 3);
  // The file lists three numbers, so alpha is filled in as 1.
  EXPECT_EQ(m->ColorOf("emission"), (Color{0, 1, 0, 1}));
}

TEST_F(MediaFixture, MalformedMaterialsLoadAsNothing) {
  struct Case {
    const char* text;
    const char* warning;
  };
  // The property "soft" is text, neither a number nor a colour, and its warning has to name the
  // key "x".
  for (const Case& c :
       {Case{R"({"color": [1, 0]})", "color"}, Case{R"({"properties": {"x": "soft"}})", "x"},
        Case{R"({"shader": 3})", "shader"}, Case{R"([1, 2])", "object"}, Case{R"({"color": )", "JSON"}}) {
    SCOPED_TRACE(c.text);
    assets().ClearCache();
    Write("Materials/Bad.material", c.text);
    LogRecorder log;
    EXPECT_EQ(assets().Load<Material>("Materials/Bad"), nullptr);
    EXPECT_TRUE(log.HasProblem({"Materials/Bad", c.warning})) << log.Dump();
  }
}

TEST_F(MediaFixture, SpriteFileNamesARegionOfATexture) {
  Write("UI/Atlas.png", kPng);
  Write("UI/Coin.sprite", R"({"texture": "UI/Atlas", "rect": [0.5, 0, 0.5, 0.25], "color": [1, 1, 0, 1]})");
  auto s = assets().Load<Sprite>("UI/Coin");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->texturePath, "UI/Atlas");
  // The rectangle is in fractions of the texture and not in pixels: a whole texture reads as (0,
  // 0, 1, 1) in the next test.
  EXPECT_EQ(s->rect, Vec4(0.5f, 0, 0.5f, 0.25f));
  EXPECT_EQ(s->color, (Color{1, 1, 0, 1}));
}

TEST_F(MediaFixture, BarePngIsASpriteOfTheWholeTexture) {
  Write("UI/Heart.png", kPng);
  auto s = assets().Load<Sprite>("UI/Heart");
  ASSERT_NE(s, nullptr);
  // With no sprite file the sprite's own path doubles as its texture path.
  EXPECT_EQ(s->texturePath, "UI/Heart");
  EXPECT_EQ(s->rect, Vec4(0, 0, 1, 1));
  EXPECT_EQ(s->color, Color{});
}

TEST_F(MediaFixture, SpriteFileWinsOverATextureOfTheSameName) {
  Write("UI/Star.png", kPng);
  // The texture here has the same path as the sprite and must mean the image, not this file again.
  // The half-size rectangle shows which of the two files was used.
  Write("UI/Star.sprite", R"({"texture": "UI/Star", "rect": [0, 0, 0.5, 0.5]})");
  EXPECT_EQ(assets().Load<Sprite>("UI/Star")->rect, Vec4(0, 0, 0.5f, 0.5f));
}

TEST_F(MediaFixture, SpriteWithAMissingTextureIsAPlainColourWithAWarning) {
  Write("UI/Blank.sprite", R"({"texture": "UI/Nowhere", "color": "#00ff00"})");
  LogRecorder log;
  auto s = assets().Load<Sprite>("UI/Blank");
  ASSERT_NE(s, nullptr);
  // The missing name is dropped and not kept, so the sprite holds no path that would fail again
  // later.
  EXPECT_EQ(s->texturePath, "");
  EXPECT_TRUE(log.HasProblem({"UI/Nowhere", "missing"})) << log.Dump();
}

TEST_F(MediaFixture, BrokenSpritesLoadAsNothing) {
  // In turn: a rectangle wider than the texture, one with three numbers, and a texture path that
  // leaves the root. The last sinks the sprite, while a texture that is merely missing does not.
  for (const char* text : {R"({"rect": [0, 0, 2, 1]})", R"({"rect": [0, 0, 1]})", R"({"texture": "../x"})"}) {
    SCOPED_TRACE(text);
    assets().ClearCache();
    Write("UI/Bad.sprite", text);
    LogRecorder log;
    EXPECT_EQ(assets().Load<Sprite>("UI/Bad"), nullptr);
    EXPECT_FALSE(log.NoProblems());
  }
  // The extension is right but the first bytes are not, so the check must look at the content.
  Write("UI/Fake.png", "not an image");
  LogRecorder log;
  EXPECT_EQ(assets().Load<Sprite>("UI/Fake"), nullptr);
  EXPECT_TRUE(log.HasProblem({"not a PNG"})) << log.Dump();
}

TEST_F(MediaFixture, FontKeepsTheFileBytesAndRefusesOtherFiles) {
  // The length 4 is needed because the header holds zero bytes: without it the string would end at
  // the first one and be empty. With the filler the file is 64 bytes long.
  const std::string ttf = std::string("\x00\x01\x00\x00", 4) + std::string(60, 'x');
  Write("Fonts/Main.ttf", ttf);
  auto font = assets().Load<Font>("Fonts/Main");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->bytes.size(), ttf.size());
  EXPECT_EQ(font->file.filename(), "Main.ttf");
  Write("Fonts/Text.ttf", "hello, I am not a font");
  LogRecorder log;
  EXPECT_EQ(assets().Load<Font>("Fonts/Text"), nullptr);
  EXPECT_TRUE(log.HasProblem({"Fonts/Text", "TrueType"})) << log.Dump();
}

}  // namespace
}  // namespace sf
