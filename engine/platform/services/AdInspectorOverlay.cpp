/*
 * Shows the state of the ad network as lines of text on a panel over the game. The first Open
 * builds the scene objects; closing only hides them, so later openings reuse the same ones.
 * Services::Tick calls Update every frame, which rewrites the lines from the network's current
 * state while the panel is shown.
 */
#include "engine/platform/services/AdInspectorOverlay.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/services/SimulatedAdNetwork.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRect.h"

namespace sf {

namespace {

constexpr float kLineHeight = 90;
// Offsets grow more negative down the panel: the first format line is at -230, the next at -320,
// and the network line sits one step above at -140.
constexpr float kTop = -230;  // the first line, from the panel's top edge

SceneObject& Widget(Scene& scene, const char* name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                    Vec2 offset, Vec2 size) {
  SceneObject& o = scene.CreateObject(name, &parent);
  auto* rect = o.Attach<WidgetRect>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot(pivot);
  rect->SetSize(size);
  rect->SetOffset(offset);
  return o;
}

Text* Label(SceneObject& o, float size, TextAlignment alignment, const Color& color) {
  auto* label = o.Attach<Text>();
  // Names like "app_open" are shown as written.
  label->SetRichText(false);
  label->SetFontSize(size);
  label->SetAlignment(alignment);
  label->SetColor(color);
  return label;
}

// Two ads ready, one loading and one showing read as "app_open: 2 ready, 1 loading, on screen".
std::string Describe(AdFormat format, const AdFormatState& s) {
  std::string line = std::string(AdFormatName(format)) + ": " + std::to_string(s.ready) + " ready, " +
                     std::to_string(s.loading) + " loading";
  if (s.shown) line += ", on screen";
  return line;
}

}  // namespace

AdInspectorOverlay::~AdInspectorOverlay() = default;

// These name the scene objects; the text the player sees comes from AdFormatName through Describe.
// A format without a case here would be called "Unknown".
const char* AdInspectorOverlay::LineName(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::RewardedInterstitial: return "RewardedInterstitial";
    case AdFormat::AppOpen: return "AppOpen";
    case AdFormat::Banner: return "Banner";
  }
  return "Unknown";
}

// Runs only while root_ is empty, which Open checks; a second run would add another set of objects
// under the same name.
void AdInspectorOverlay::Build() {
  Scene& scene = runtime_.scene();
  SceneObject& root = scene.CreateObject(kObjectName);
  root.SetPersistent(true);
  root.SetHiddenInHierarchy(true);
  root.Attach<Canvas>()->SetSortOrder(kSortOrder);
  root_ = &root;

  SceneObject& panel = Widget(scene, "Panel", root.transform(), Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  panel.Attach<Image>()->SetColor({0.08f, 0.1f, 0.14f, 0.9f});
  panel.Attach<InputBlocker>();

  const Color white{1, 1, 1, 1};
  const Vec2 topLeft(0, 1);
  Label(Widget(scene, "Title", panel.transform(), topLeft, Vec2(1), Vec2(0.5f, 1), Vec2(0, -80), Vec2(-80, 110)), 64,
        TextAlignment::Center, white)
      ->SetText("AD INSPECTOR");
  networkLine_ = Label(Widget(scene, "Network", panel.transform(), topLeft, Vec2(1), Vec2(0.5f, 1),
                              Vec2(0, kTop + kLineHeight), Vec2(-120, kLineHeight)),
                       44, TextAlignment::Left, {1, 0.79f, 0.24f, 1});
  // The loop index is the format's value, its slot in lines_ and its row, so format 3 lands at
  // -230 - 270 = -500. Update walks the same range, which needs the formats to be numbered from 0
  // without gaps.
  for (int i = 0; i < kAdFormatCount; ++i) {
    const auto format = static_cast<AdFormat>(i);
    lines_[static_cast<std::size_t>(i)] =
        Label(Widget(scene, LineName(format), panel.transform(), topLeft, Vec2(1), Vec2(0.5f, 1),
                     Vec2(0, kTop - kLineHeight * static_cast<float>(i)), Vec2(-120, kLineHeight)),
              44, TextAlignment::Left, white);
  }

  SceneObject& close = Widget(scene, "Close", panel.transform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0.5f, 0),
                              Vec2(0, 120), Vec2(360, 130));
  close.Attach<Image>()->SetColor({0.92f, 0.92f, 0.92f, 1});
  close_ = close.Attach<Button>();
  // The listener finds the overlay by name at click time, never through a stored pointer.
  Runtime* runtime = &runtime_;
  // Captures the runtime rather than the overlay, and does nothing if no object of that name is
  // found.
  close_->AddListener([runtime] {
    if (SceneObject* o = runtime->scene().Find(kObjectName)) o->SetShown(false);
  });
  Label(Widget(scene, "Label", close.transform(), Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)), 56,
        TextAlignment::Center, {0.1f, 0.1f, 0.12f, 1})
      ->SetText("CLOSE");
}

// Showing comes before Update, because Update returns early while the panel is hidden. Calling it
// here fills in the text at once instead of at the next Tick.
void AdInspectorOverlay::Open() {
  if (!root_) Build();
  root_->SetShown(true);
  Update();
}

void AdInspectorOverlay::Close() {
  if (root_) root_->SetShown(false);
}

// Reads the root object itself, so hiding it with the close button counts without the overlay
// being told. Before the first Open there is no root and the answer is false.
bool AdInspectorOverlay::shown() const { return root_ && root_->shownSelf(); }

void AdInspectorOverlay::Update() {
  if (!shown()) return;
  if (networkLine_) {
    networkLine_->SetText(std::string("network: ") + (network_.initialized() ? "started" : "starting") +
                          (network_.pausesGameUnderAds() ? ", pauses the game under ads" : ""));
  }
  for (int i = 0; i < kAdFormatCount; ++i) {
    const auto format = static_cast<AdFormat>(i);
    // An empty reference is skipped, so one missing line does not stop the others from updating.
    if (const Ref<Text>& line = lines_[static_cast<std::size_t>(i)])
      line->SetText(Describe(format, network_.State(format)));
  }
}

}  // namespace sf
