// Sprites with pictures: the picture is drawn the right way up, a sprite's rect picks its part of
// the texture, and a picture that cannot be decoded leaves the sprite's plain colour.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Sprite.h"
#include "tests/engine/render/gl/UiRenderFixture.h"

namespace sf::test {
namespace {

class UiSpritePictures : public UiRenderFixture {
 protected:
  void SetUp() override {
    UiRenderFixture::SetUp();
    if (IsSkipped()) return;
    // Rows from the top: red, green / blue, white.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    stbi_flip_vertically_on_write(0);
    ASSERT_NE(stbi_write_png(AssetFilePath("Textures/Checker.png").string().c_str(), 2, 2, 4, pixels, 8), 0);
  }
  Image* Picture(const std::string& spritePath) {
    Image* image = ColourImage("Picture", {540, 960}, {400, 400}, {1, 1, 1, 1});
    image->SetSprite(runtime().assets().Load<Sprite>(spritePath));
    EXPECT_NE(image->sprite(), nullptr) << spritePath;
    return image;
  }
};

TEST_F(UiSpritePictures, APictureIsDrawnTheRightWayUp) {
  Picture("Textures/Checker");
  Draw();
  ExpectColour(AtCanvas({440, 1060}), 255, 0, 0);     // upper left
  ExpectColour(AtCanvas({640, 1060}), 0, 255, 0);     // upper right
  ExpectColour(AtCanvas({440, 860}), 0, 0, 255);      // lower left
  ExpectColour(AtCanvas({640, 860}), 255, 255, 255);  // lower right
}

TEST_F(UiSpritePictures, ASpritesRectPicksItsPartOfThePictureFromTheTopLeft) {
  WriteAsset("Sprites/Green.sprite", R"({"texture": "Textures/Checker", "rect": [0.5, 0, 0.5, 0.5]})");
  Picture("Sprites/Green");
  Draw();
  ExpectColour(AtCanvas({540, 960}), 0, 255, 0);
}

TEST_F(UiSpritePictures, TheImagesTintAndTheSpritesColourMultiplyThePicture) {
  WriteAsset("Sprites/Tinted.sprite", R"({"texture": "Textures/Checker", "color": [1, 1, 1, 1]})");
  Image* image = Picture("Sprites/Tinted");
  image->SetColor({1, 0.5f, 0, 1});
  Draw();
  ExpectColour(AtCanvas({640, 860}), 255, 128, 0);  // white × tint
  ExpectColour(AtCanvas({640, 1060}), 0, 128, 0);   // green × tint
}

TEST_F(UiSpritePictures, APictureThatCannotBeDecodedLeavesThePlainColourAndOneWarning) {
  // A PNG signature, then nothing a decoder can use.
  WriteAsset("Textures/Broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "garbage");
  WriteAsset("Sprites/Broken.sprite", R"({"texture": "Textures/Broken", "color": "#00ff00"})");
  Picture("Sprites/Broken");
  Draw();
  Draw();
  ExpectColour(AtCanvas({540, 960}), 0, 255, 0);
  int warnings = 0;
  for (const auto& line : problems()) warnings += line.find("Textures/Broken") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace sf::test
