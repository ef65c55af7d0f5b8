// UiWorldWidgets: finds the widgets that live on 3D objects rather than under a screen canvas —
// the hit-point bars over the base and the leader, the squad's count bubble, the reward coin text.
//
// A world widget tree starts at an object with a WidgetRect, Image or Text that has no Canvas
// above it and whose parent (if any) is a plain 3D object, its anchor. The tree is drawn flat on
// the screen, upright, at the point where the anchor's origin projects, in canvas units of the
// reference canvas (1080 units across the screen's width): a 120-unit bar is a ninth of the
// screen wide at any distance, as a marker over the action should be. The anchor's world scale
// still scales its tree (the reward coin text shrinks away with its object). Trees whose anchor is
// behind the camera are left out; farther trees come first, so nearer ones are drawn over them.
//
// A world widget gives way to the labels (GiveWayToLabels): while the trees of one anchor (the
// squad's bubble: its picture and its number) would cover the letters of a label (a gate the squad
// is about to pass, or has just passed), the anchor's trees are not drawn, so the label reads whole.
// Main thread only.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace sf {
class Scene;
class SceneObject;
}  // namespace sf

namespace sf::gl {

/// One world widget tree and where it lands.
struct WorldWidgetTree {
  SceneObject* root = nullptr;
  /// From world space to the screen, in pixels, for the objects of this tree: canvas units about
  /// the anchor become pixels about its projected point.
  Mat4 toScreen{1};
  /// Clip-space w of the anchor: its depth in front of the camera.
  float depth = 0;
  /// The 3D object the tree stands on (nullptr for a tree at the scene's root).
  const SceneObject* anchor = nullptr;
  /// The box the tree's live widget rectangles cover on the screen, in pixels (empty: none).
  Rect screenBox;
  /// Sibling indices from the scene root down to the tree's root (its hierarchy order).
  std::vector<int> path;
};

/// The live world widget trees of `scene`, farthest first, placed on a screen of `screenSize`
/// pixels seen through `viewProjection`.
std::vector<WorldWidgetTree> FindWorldWidgetTrees(Scene& scene, const Mat4& viewProjection, Vec2 screenSize);

/// A label's letters on the screen: their box in pixels.
struct LabelOnScreen {
  Rect box;
};

/// Leaves out of `trees` every tree whose anchor has a tree over the letters of a label.
void GiveWayToLabels(std::vector<WorldWidgetTree>& trees, const std::vector<LabelOnScreen>& labels);

}  // namespace sf::gl
