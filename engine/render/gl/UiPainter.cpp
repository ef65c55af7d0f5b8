/*
 * Turns widgets and world labels into textured quads and triangles for a shared UiBatch. For one
 * object it adds the image, then the render view's picture, then the text, and since the batch
 * keeps that order, later parts cover earlier ones. Shapes are worked out in the widget's own
 * rectangle, then moved by the given matrix, while texture coordinates come from the same points
 * before the move. Nothing reaches the screen until the batch is flushed.
 */
#include "engine/render/gl/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Sprite.h"
#include "engine/render/RenderView.h"
#include "engine/render/WorldText.h"
#include "engine/render/gl/RenderViewPass.h"
#include "engine/render/gl/UiBatch.h"
#include "engine/render/gl/UiTextLayout.h"
#include "engine/render/gl/UiTextures.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerWidget.h"
#include "engine/ui/Text.h"

namespace sf::gl {
namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The w of the product is dropped, so the matrix has to be affine; any perspective belongs in the
// batch's own matrix.
Vec3 Apply(const Mat4& m, Vec2 p) { return Vec3(m * Vec4(p.x, p.y, 0, 1)); }

std::array<Vec3, 4> Corners(const Mat4& m, const std::array<Vec2, 4>& local) {
  return {Apply(m, local[0]), Apply(m, local[1]), Apply(m, local[2]), Apply(m, local[3])};
}

// Texture coordinates of normalised point `t` (y up) of a sprite: its rect is measured from the
// picture's top-left corner, like the picture's rows.
Vec2 SpriteUv(const Sprite* sprite, Vec2 t) {
  // No sprite means the whole picture. The vertical axis is flipped: with rect (0.5, 0.25, 0.5,
  // 0.25), the top-left point (0, 1) maps to (0.5, 0.25) and the bottom-left (0, 0) to (0.5, 0.5).
  Vec4 r = sprite ? sprite->rect : Vec4(0, 0, 1, 1);
  return {r.x + t.x * r.z, r.y + (1 - t.y) * r.w};
}

// A side of zero length yields 0 instead of a division by zero.
Vec2 Normalised(const Rect& full, Vec2 p) {
  Vec2 size = full.size();
  return {size.x != 0 ? (p.x - full.min.x) / size.x : 0, size.y != 0 ? (p.y - full.min.y) / size.y : 0};
}

// Where the ray from the centre at `angle` (clockwise from twelve o'clock) meets the border.
Vec2 BorderPoint(const Rect& full, float angle) {
  const Vec2 half = full.size() * 0.5f;
  const Vec2 d(std::sin(angle), std::cos(angle));  // clockwise from twelve o'clock
  // The ray stops at whichever edge it meets first, and an axis it barely moves along is skipped
  // to avoid dividing by almost nothing. For a 200 × 100 rectangle at 45 degrees the sides are
  // 141.4 away and the top 70.7, so the point is (50, 50) from the centre, on the top edge.
  float reach = 1e30f;
  if (std::abs(d.x) > 1e-6f) reach = std::min(reach, half.x / std::abs(d.x));
  if (std::abs(d.y) > 1e-6f) reach = std::min(reach, half.y / std::abs(d.y));
  return full.center() + d * reach;
}

// Alignment of a text as (horizontal, vertical): -1 left/bottom, 0 centre, 1 right/top.
void AlignmentAxes(TextAlignment a, int& horizontal, int& vertical) {
  // Relies on the enum running row by row from the top left, three to a row: 0 gives (-1, 1), 5
  // gives (1, 0) and 7 gives (0, -1). Reordering the enum would break this.
  const int index = static_cast<int>(a);
  horizontal = index % 3 - 1;
  vertical = 1 - index / 3;
}

}  // namespace

UiPainter::UiPainter(AssetStore& assets, UiBatch& batch, UiTextures& textures)
    : assets_(assets), batch_(batch), textures_(textures), sheets_(assets) {}

void UiPainter::PaintObject(SceneObject& object, const Rect& rect, const Mat4& toTarget) {
  if (auto* image = object.Get<Image>(); image && image->Live()) PaintImage(*image, rect, toTarget);
  if (auto* view = views_ ? object.Get<RenderView>() : nullptr; view && view->Live()) {
    // The texture's rows run bottom-up like the widget's y, so its corners map straight across.
    if (const GLuint picture = views_->TextureOf(*view); picture != 0 && rect.width() > 0 && rect.height() > 0) {
      const std::array<Vec2, 4> local = {rect.min, Vec2(rect.max.x, rect.min.y), rect.max,
                                         Vec2(rect.min.x, rect.max.y)};
      batch_.Quad(picture, Corners(toTarget, local), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}, view->tint);
    }
  }
  if (auto* text = object.Get<Text>(); text && text->Live()) PaintText(*text, rect, toTarget);
}

// A missing path and a picture that yields no texture both end at White(), so the shape is still
// drawn.
unsigned UiPainter::PictureOf(const Sprite* sprite) {
  if (sprite && !sprite->texturePath.empty()) {
    if (GLuint picture = textures_.Picture(sprite->texturePath)) return picture;
  }
  return textures_.White();
}

void UiPainter::PaintImage(const Image& image, const Rect& rect, const Mat4& toTarget) {
  const Sprite* sprite = image.sprite().get();
  Color color = image.color();
  if (sprite) color = Multiply(color, sprite->color);
  // The look of a held or disabled button belongs to the image on the button's own object; a
  // full-screen blocker is not a button to look pressed.
  if (auto* widget = image.object().Get<PointerWidget>(); widget && !widget->coversScreen()) {
    // Being disabled outranks being pressed. The off tint replaces the normal tint, whereas the
    // pressed tint is multiplied on top of it.
    if (!widget->interactable()) {
      color = Multiply(color, widget->offTint);
    } else if (widget->pressed()) {
      color = Multiply(color, Multiply(widget->tint, kPressedTint));
    } else {
      color = Multiply(color, widget->tint);
    }
  }
  if (color.a <= 0 || rect.width() <= 0 || rect.height() <= 0) return;
  const GLuint texture = PictureOf(sprite);
  if (image.fillDirection() == FillDirection::Radial) {
    PaintRadial(texture, sprite, rect, image.fill(), toTarget, color);
  } else {
    const Rect part = image.FilledPart(rect);
    // The full rectangle goes along with the filled part so that the picture is cropped, not
    // squeezed: the left 50 units of a 200-wide image show u from 0 to 0.25 of the sprite.
    if (part.width() > 0 && part.height() > 0) PaintPart(texture, sprite, rect, part, toTarget, color);
  }
}

void UiPainter::PaintPart(unsigned texture, const Sprite* sprite, const Rect& full, const Rect& part, const Mat4& m,
                          const Color& color) {
  const std::array<Vec2, 4> local = {part.min, Vec2(part.max.x, part.min.y), part.max, Vec2(part.min.x, part.max.y)};
  std::array<Vec2, 4> uvs;
  for (std::size_t i = 0; i < 4; ++i) uvs[i] = SpriteUv(sprite, Normalised(full, local[i]));
  batch_.Quad(texture, Corners(m, local), uvs, color);
}

// Draws a pie slice clockwise from twelve o'clock as triangles around the centre. On a square, an
// amount of 0.25 ends at 90 degrees and passes the corner at 45, giving angles 0, 45, 90 and two
// triangles.
void UiPainter::PaintRadial(unsigned texture, const Sprite* sprite, const Rect& full, float amount, const Mat4& m,
                            const Color& color) {
  if (amount <= 0) return;
  if (amount >= 1) {
    PaintPart(texture, sprite, full, full, m, color);
    return;
  }
  const float turn = glm::two_pi<float>();
  const float end = amount * turn;
  // The border is straight between corners, so the sweep's start, its end and the corners it
  // passes are all the fan needs to be exact.
  std::vector<float> angles = {0, end};
  const Vec2 half = full.size() * 0.5f;
  for (Vec2 corner : {Vec2(half.x, half.y), Vec2(half.x, -half.y), Vec2(-half.x, -half.y), Vec2(-half.x, half.y)}) {
    float a = std::atan2(corner.x, corner.y);
    // atan2 returns negative angles for the left half; adding a turn makes the top-left corner of
    // a square 315 degrees instead of -45, so that sorting follows the sweep.
    if (a < 0) a += turn;
    // Strict comparisons keep a corner that falls exactly on the start or the end from being
    // listed twice, which would add an empty triangle.
    if (a > 0 && a < end) angles.push_back(a);
  }
  std::sort(angles.begin(), angles.end());
  const Vec2 centre = full.center();
  const Vec3 c = Apply(m, centre);
  const Vec2 cUv = SpriteUv(sprite, Normalised(full, centre));
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    const Vec2 a = BorderPoint(full, angles[i]);
    const Vec2 b = BorderPoint(full, angles[i + 1]);
    batch_.Triangle(texture, {c, Apply(m, a), Apply(m, b)},
                    {cUv, SpriteUv(sprite, Normalised(full, a)), SpriteUv(sprite, Normalised(full, b))}, color);
  }
}

void UiPainter::PaintText(const Text& text, const Rect& rect, const Mat4& toTarget) {
  if (text.color().a <= 0 || text.runs().empty()) return;
  const UiFont* font = textures_.Font(text.fontPath());
  if (!font) return;
  TextLayoutStyle style;
  style.size = text.fontSize();
  AlignmentAxes(text.alignment(), style.horizontal, style.vertical);
  style.wrap = true;
  const TextLayout layout = LayOutText(*font->atlas, text.runs(), rect, style);
  const auto& runs = text.runs();
  for (const LaidQuad& q : layout.quads) {
    const TextRun& run = runs[static_cast<std::size_t>(q.run)];
    if (q.sprite >= 0) {
      const std::string path = sheets_.SpritePath(text.spriteSheetPath(), q.sprite);
      auto sprite = path.empty() ? nullptr : assets_.Load<Sprite>(path);
      // An icon that has no path or fails to load is left out, but the layout has already reserved
      // its space, so the other letters do not move.
      if (!sprite) continue;
      const Rect box{q.corners[0], q.corners[2]};
      // Icons keep their own colours and take only the text's alpha; a run's colour does not tint
      // them.
      PaintPart(PictureOf(sprite.get()), sprite.get(), box, box, toTarget,
                Multiply(sprite->color, Color{1, 1, 1, text.alpha()}));
      continue;
    }
    Color color =
        run.color ? Color{run.color->r, run.color->g, run.color->b, run.color->a * text.alpha()} : text.color();
    std::array<Vec2, 4> local = q.corners;
    if (run.italic) {
      // Only the two top corners move, in proportion to the glyph's height, so the bottom edge
      // stays put and the letter leans.
      const float lean = (local[3].y - local[0].y) * kItalicSlant;
      local[2].x += lean;
      local[3].x += lean;
    }
    // Corners run bottom-left, bottom-right, top-right, top-left, and the bottom pair takes the
    // larger v because the atlas is stored top row first.
    const std::array<Vec2, 4> uvs = {Vec2(q.uvMin.x, q.uvMax.y), Vec2(q.uvMax.x, q.uvMax.y), Vec2(q.uvMax.x, q.uvMin.y),
                                     Vec2(q.uvMin.x, q.uvMin.y)};
    batch_.Quad(font->texture, Corners(toTarget, local), uvs, color);
    if (run.bold) {
      // Bold is the same glyph drawn again, shifted by a fraction of the font size. It reuses the
      // slanted corners, so bold italic works, and the same texture, so it adds no draw call.
      for (Vec2& p : local) p.x += text.fontSize() * kBoldOffset;
      batch_.Quad(font->texture, Corners(toTarget, local), uvs, color);
    }
  }
}

// Returns the box around the drawn letters in the label's own units, before the model matrix is
// applied. It is empty when nothing was drawn.
Rect UiPainter::PaintWorldText(const WorldText& label, const Mat4& model) {
  if (label.color.a <= 0 || label.text.empty()) return {};
  const UiFont* font = textures_.Font(label.fontPath);
  if (!font) return {};
  TextLayoutStyle style;
  style.size = label.size;
  style.horizontal = label.alignment == WorldText::Alignment::Left    ? -1
                     : label.alignment == WorldText::Alignment::Right ? 1
                                                                      : 0;
  style.vertical = 0;
  style.wrap = false;
  const std::vector<TextRun> runs = RichText::Literal(label.text).runs;
  const TextLayout layout = LayOutText(*font->atlas, runs, Rect{}, style);
  // Starts inside out so that the first corner sets both ends. With no quads it would stay that
  // way, hence the check at the return.
  Rect letters{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (const LaidQuad& q : layout.quads) {
    const std::array<Vec2, 4> uvs = {Vec2(q.uvMin.x, q.uvMax.y), Vec2(q.uvMax.x, q.uvMax.y), Vec2(q.uvMax.x, q.uvMin.y),
                                     Vec2(q.uvMin.x, q.uvMin.y)};
    batch_.Quad(font->texture, Corners(model, q.corners), uvs, label.color);
    for (const Vec2& c : q.corners) {
      letters.min = glm::min(letters.min, c);
      letters.max = glm::max(letters.max, c);
    }
  }
  return layout.quads.empty() ? Rect{} : letters;
}

}  // namespace sf::gl
