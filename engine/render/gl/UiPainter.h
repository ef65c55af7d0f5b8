// UiPainter: turns widgets into triangles of a UiBatch — an object's Image (tint, the pressed and
// disabled looks of its pointer widget, straight and radial fills, its sprite's picture), its
// Text (font, size, alignment, colours, bold and italic, inline sprites) and WorldText labels;
// between the two, the picture of its RenderView (drawn this frame by the RenderViewPass).
// Each call is given the matrix from the widget's own space to the batch's space (screen pixels
// for widgets, world space for labels). Needs the GL context current; main thread only.
#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/render/gl/UiSpriteSheets.h"
#include "engine/ui/Rect.h"

namespace sf {
class AssetStore;
class Image;
class Text;
class WorldText;
class SceneObject;
struct Sprite;
}  // namespace sf

namespace sf::gl {

class RenderViewPass;
class UiBatch;
class UiTextures;

class UiPainter {
 public:
  /// Multiplies an image whose button (toggle, slider) is held down.
  static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
  /// Multiplies an image whose button (toggle, slider) is not interactable, unless the widget
  /// names its own offTint (PointerWidget.h).
  static constexpr Color kDisabledTint{0.55f, 0.55f, 0.55f, 0.85f};
  /// How far italic letters lean: x moves by this × the height above the letter's foot.
  static constexpr float kItalicSlant = 0.2f;
  /// A bold run is drawn twice, the second copy moved right by this × the font size.
  static constexpr float kBoldOffset = 0.035f;

  UiPainter(AssetStore& assets, UiBatch& batch, UiTextures& textures);

  /// The pictures of RenderView widgets for this frame (none: they are left out).
  void SetViews(const RenderViewPass* views) { views_ = views; }
  /// Draws the live Image, the live RenderView's picture, then the live Text, of `object`, over
  /// `rect` (its widget rectangle), with `toTarget` from the object's local space to the batch's.
  void PaintObject(SceneObject& object, const Rect& rect, const Mat4& toTarget);
  /// Draws an image over `rect`.
  void PaintImage(const Image& image, const Rect& rect, const Mat4& toTarget);
  /// Draws a text in `rect`.
  void PaintText(const Text& text, const Rect& rect, const Mat4& toTarget);
  /// Draws a label with `model` (label space to world), the batch holding the view-projection.
  /// Returns the box its letters cover in label space (empty when nothing is drawn).
  Rect PaintWorldText(const WorldText& label, const Mat4& model);

 private:
  /// A sprite's texture (white for a plain colour).
  unsigned PictureOf(const Sprite* sprite);
  /// A quad of `full`'s sub-rectangle `part`, with the sprite's texture region.
  void PaintPart(unsigned texture, const Sprite* sprite, const Rect& full, const Rect& part, const Mat4& m,
                 const Color& color);
  void PaintRadial(unsigned texture, const Sprite* sprite, const Rect& full, float amount, const Mat4& m,
                   const Color& color);

  AssetStore& assets_;
  UiBatch& batch_;
  UiTextures& textures_;
  UiSpriteSheets sheets_;
  const RenderViewPass* views_ = nullptr;
};

}  // namespace sf::gl
