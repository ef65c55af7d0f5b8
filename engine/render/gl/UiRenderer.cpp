#include "engine/render/gl/UiRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/UiAdOverlay.h"
#include "engine/render/gl/UiBatch.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/render/gl/UiTextures.h"
#include "engine/render/gl/UiWorldWidgets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetRect.h"

namespace sf::gl {

class UiRendererState {
 public:
  explicit UiRendererState(Runtime& runtime)
      : textures(runtime.assets()), painter(runtime.assets(), batch, textures), overlay(runtime) {}

  UiBatch batch;
  std::vector<WorldText*> labels;
  std::vector<LabelOnScreen> labelsOnScreen;
  UiTextures textures;
  UiPainter painter;
  UiAdOverlay overlay;
  bool ready = false;
};

namespace {

// Draws `root` and its live descendants, parents before children and earlier siblings first.
void PaintTree(UiPainter& painter, SceneObject& root, const Mat4& worldToScreen) {
  root.VisitSubtree(false, [&](SceneObject& o) {
    auto* rt = o.Get<WidgetRect>();
    // Reading the rectangle lays the widget out, which must come before its transform is read.
    const Rect rect = rt ? rt->rect() : WidgetRect::LocalRectOf(o);
    painter.PaintObject(o, rect, worldToScreen * o.transform().LocalToWorld());
    return true;
  });
}

// A canvas's own local space (origin at its centre, canvas units) to screen pixels, z flattened.
Mat4 CanvasToScreen(const Canvas& canvas) {
  const float ppu = canvas.pixelsPerUnit();
  Mat4 m(1);
  m[0][0] = m[1][1] = ppu;
  m[2][2] = 0;
  m[3] = Vec4(canvas.size() * 0.5f * ppu, 0, 1);
  return m * canvas.transform().WorldToLocal();
}

// Adds the screen box of a label's `letters` (label space, through `toClip`) to `out`, unless a
// corner is behind the camera.
void AddLabelOnScreen(const Rect& letters, const Mat4& toClip, Vec2 screen, std::vector<LabelOnScreen>& out) {
  LabelOnScreen label{{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())}};
  for (const Vec2& corner :
       {letters.min, Vec2(letters.max.x, letters.min.y), letters.max, Vec2(letters.min.x, letters.max.y)}) {
    const Vec4 clip = toClip * Vec4(corner, 0, 1);
    if (clip.w <= 1e-4f) return;
    const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
    label.box.min = glm::min(label.box.min, pixel);
    label.box.max = glm::max(label.box.max, pixel);
  }
  out.push_back(label);
}

Mat4 LabelModel(const WorldText& label, const Camera* camera) {
  const Transform& t = label.transform();
  if (!label.faceCamera || !camera) return t.LocalToWorld();
  // Turned like the camera, the label's face (-z) looks back at it and its +x reads to the right.
  return glm::translate(Mat4(1), t.position()) * glm::mat4_cast(camera->transform().rotation()) *
         glm::scale(Mat4(1), t.worldScale());
}

}  // namespace

UiRenderer::UiRenderer(Runtime& runtime) : runtime_(runtime) {}
UiRenderer::~UiRenderer() = default;

UiAdOverlay& UiRenderer::adOverlay() {
  if (!state_) state_ = std::make_unique<UiRendererState>(runtime_);
  return state_->overlay;
}

bool UiRenderer::Init() {
  if (!state_) state_ = std::make_unique<UiRendererState>(runtime_);
  state_->ready = state_->batch.Init();
  return state_->ready;
}

void UiRenderer::Draw(int width, int height, const glm::mat4& viewProjection, const RenderViewPass* views) {
  if (!state_ || !state_->ready || width <= 0 || height <= 0) return;
  UiRendererState& s = *state_;
  s.painter.SetViews(views);
  // The overlay first, so that a cover shown this frame is laid out and drawn with the rest.
  s.overlay.Update();
  runtime_.ui().Layout();

  // No state is read back from GL: a threaded driver would have to catch up first. The pass
  // starts from the 3D pass's end state and returns to it (SceneRenderer.h).
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  s.batch.ResetStats();

  Scene& scene = runtime_.scene();
  const Vec2 screen(static_cast<float>(std::max(1, runtime_.screen().width())),
                    static_cast<float>(std::max(1, runtime_.screen().height())));

  // Labels stand in the world: what the scene drew in front of them hides them (a far gate's
  // "+10" goes behind a near gate's board). They test the scene's depth but never write it; a
  // target without the scene's depth (none, or cleared) shows every label.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  s.batch.SetMatrix(viewProjection);
  const Camera* camera = Camera::Main(runtime_);
  scene.All(s.labels);
  s.labelsOnScreen.clear();
  for (WorldText* label : s.labels) {
    if (!label->Live()) continue;
    const Mat4 model = LabelModel(*label, camera);
    const Rect letters = s.painter.PaintWorldText(*label, model);
    if (letters.width() > 0) AddLabelOnScreen(letters, viewProjection * model, screen, s.labelsOnScreen);
  }
  s.batch.Flush();
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);

  s.batch.SetMatrix(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
  std::vector<WorldWidgetTree> trees = FindWorldWidgetTrees(scene, viewProjection, screen);
  GiveWayToLabels(trees, s.labelsOnScreen);
  for (const WorldWidgetTree& tree : trees) PaintTree(s.painter, *tree.root, tree.toScreen);
  for (Canvas* canvas : runtime_.ui().CanvasesInDrawOrder()) {
    PaintTree(s.painter, canvas->object(), CanvasToScreen(*canvas));
  }
  s.batch.Flush();
  lastDrawCalls_ = s.batch.drawCalls();

  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

}  // namespace sf::gl
