#include "engine/render/gl/UiWorldWidgets.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <set>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRect.h"

namespace sf::gl {
namespace {

bool IsWidgetObject(const SceneObject& o) { return o.Get<WidgetRect>() || o.Get<Image>() || o.Get<Text>(); }

// Sibling indices from the root down: comparing them gives the hierarchy (draw) order.
std::vector<int> HierarchyPath(const Transform& t) {
  std::vector<int> path;
  for (const Transform* at = &t; at; at = at->parent()) {
    path.insert(path.begin(), at->indexInParent());
  }
  return path;
}

template <class T>
void CollectRoots(Scene& scene, std::set<SceneObject*>& roots) {
  for (T* component : scene.All<T>()) {
    SceneObject& o = component->object();
    if (o.GetAbove<Canvas>()) continue;
    Transform* parent = o.transform().parent();
    if (parent && IsWidgetObject(parent->object())) continue;
    roots.insert(&o);
  }
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The box of the live widget rectangles of `root`'s tree through `toScreen`.
Rect ScreenBox(SceneObject& root, const Mat4& toScreen) {
  Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  bool any = false;
  root.VisitSubtree(false, [&](SceneObject& o) {
    if (auto* rt = o.Get<WidgetRect>()) {
      const Rect r = rt->rect();
      const Mat4 m = toScreen * o.transform().LocalToWorld();
      for (const Vec2& corner : {r.min, Vec2(r.max.x, r.min.y), r.max, Vec2(r.min.x, r.max.y)}) {
        const Vec2 p(m * Vec4(corner, 0, 1));
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
      }
      any = true;
    }
    return true;
  });
  return any ? box : Rect{};
}

}  // namespace

void GiveWayToLabels(std::vector<WorldWidgetTree>& trees, const std::vector<LabelOnScreen>& labels) {
  std::set<const SceneObject*> yielding;
  for (const WorldWidgetTree& tree : trees) {
    if (!tree.anchor) continue;
    for (const LabelOnScreen& label : labels) {
      if (Overlap(tree.screenBox, label.box)) yielding.insert(tree.anchor);
    }
  }
  std::erase_if(trees, [&](const WorldWidgetTree& tree) { return tree.anchor && yielding.contains(tree.anchor); });
}

std::vector<WorldWidgetTree> FindWorldWidgetTrees(Scene& scene, const Mat4& viewProjection, Vec2 screenSize) {
  std::set<SceneObject*> roots;
  CollectRoots<WidgetRect>(scene, roots);
  CollectRoots<Image>(scene, roots);
  CollectRoots<Text>(scene, roots);

  const float unitsToPixels = screenSize.x / Canvas::kReferenceWidth;
  std::vector<WorldWidgetTree> trees;
  for (SceneObject* root : roots) {
    // Lay the root out first: its transform follows its rectangle only once the layout has run.
    if (auto* rt = root->Get<WidgetRect>()) (void)rt->rect();
    Transform* anchor = root->transform().parent();
    // Only the anchor's place and turn are taken away; its scale stays, so a coin text shrinking
    // with its object shrinks on the screen (and a scale of 0 needs no inverse of a flat matrix).
    const Mat4 anchorFrame =
        anchor ? glm::translate(Mat4(1), anchor->position()) * glm::mat4_cast(anchor->rotation()) : Mat4(1);
    const Vec4 clip = viewProjection * Vec4(Vec3(anchorFrame[3]), 1);
    if (clip.w <= 1e-4f) continue;
    const Vec2 ndc = Vec2(clip) / clip.w;
    const Vec2 pixel = (ndc * 0.5f + 0.5f) * screenSize;
    WorldWidgetTree tree;
    tree.root = root;
    tree.depth = clip.w;
    tree.path = HierarchyPath(root->transform());
    // The anchor's turn is undone: the tree stands upright on the screen.
    Mat4 place(1);
    place[0][0] = place[1][1] = unitsToPixels;
    place[2][2] = 0;
    place[3] = Vec4(pixel, 0, 1);
    tree.toScreen = place * glm::inverse(anchorFrame);
    tree.anchor = anchor ? &anchor->object() : nullptr;
    tree.screenBox = ScreenBox(*root, tree.toScreen);
    trees.push_back(tree);
  }
  // Farther first; trees at one depth (siblings over one anchor: the bubble's icon and its
  // number) keep their hierarchy order, later over earlier, as on a canvas.
  std::sort(trees.begin(), trees.end(), [](const WorldWidgetTree& a, const WorldWidgetTree& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.path < b.path;
  });
  return trees;
}

}  // namespace sf::gl
