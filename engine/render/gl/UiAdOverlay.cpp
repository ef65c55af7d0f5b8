/*
 * Mirrors the state of the simulated ad network into a small widget tree, one call of Update at a
 * time. As long as there is no ad, no banner and no tree, Update returns at once; the first need
 * calls Build, which takes over a tree already among the scene's roots or makes a new one. After
 * that the tree stays, and Update shows, hides and refreshes its parts through the stored Refs.
 * Taps go the other way: the close button's listener tells the network, and the next Update reads
 * the result.
 */
#include "engine/render/gl/UiAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRect.h"

namespace sf::gl {
namespace {

// Makes a child of `parent` with its rectangle set. Callers that fill the parent pass anchors 0 to
// 1 with size 0; the others pin it to a point or an edge and give a size in canvas units.
SceneObject& Widget(Scene& scene, const char* name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                    Vec2 position, Vec2 size) {
  SceneObject& o = scene.CreateObject(name, &parent);
  auto* rt = o.Attach<WidgetRect>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSize(size);
  rt->SetOffset(position);
  return o;
}

Text* Label(SceneObject& o, const char* text, float size, const Color& color) {
  auto* label = o.Attach<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  return label;
}

const char* TitleOf(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial ? "REWARDED AD" : "AD";
}

}  // namespace

UiAdOverlay::~UiAdOverlay() {
  // Null when no ad or banner was ever needed, so there is nothing to destroy.
  if (SceneObject* root = root_.Get()) root->scene().Destroy(root);
}

bool UiAdOverlay::Adopt() {
  // Another renderer of this runtime (a screenshot beside the window) may have made it already;
  // two covers would mean two close buttons.
  Transform* found = nullptr;
  for (Transform* t : runtime_.scene().roots()) {
    // The name alone is not enough: the hidden flag tells the overlay from a game object of the
    // same name, and a root already marked for destruction would soon leave the Refs empty.
    if (t->object().name() == kObjectName && t->object().hiddenInHierarchy() && !t->object().destroyPending())
      found = t;
  }
  if (!found) return false;
  Transform* cover = found->Find("Cover");
  Transform* banner = found->Find("Banner");
  Transform* title = found->Find("Cover/Title");
  Transform* countdown = found->Find("Cover/Countdown");
  Transform* close = found->Find("Cover/Close");
  // Tested before the first member is set, so an incomplete tree leaves the Refs as they were.
  if (!cover || !banner || !title || !countdown || !close) return false;
  root_ = &found->object();
  cover_ = &cover->object();
  banner_ = &banner->object();
  title_ = title->object().Get<Text>();
  countdown_ = countdown->object().Get<Text>();
  close_ = close->object().Get<Button>();
  // If a component is missing, the Refs are already set, but Build then goes on to overwrite all
  // six.
  return title_ && countdown_ && close_;
}

void UiAdOverlay::Build() {
  if (Adopt()) return;
  Scene& scene = runtime_.scene();
  SceneObject& root = scene.CreateObject(kObjectName);
  root.SetPersistent(true);
  // Adopt looks for this flag, so a tree without it would never be shared.
  root.SetHiddenInHierarchy(true);
  root.Attach<Canvas>()->SetSortOrder(kSortOrder);
  root_ = &root;

  const Vec2 centre(0.5f);
  SceneObject& cover = Widget(scene, "Cover", root.transform(), Vec2(0), Vec2(1), centre, Vec2(0), Vec2(0));
  cover.Attach<Image>()->SetColor({0.05f, 0.06f, 0.1f, 0.96f});
  cover.Attach<InputBlocker>();
  cover_ = &cover;
  // With centred pivots the countdown spans y -100 to 100 and the title 160 to 280, which leaves
  // 60 units between them.
  title_ = Label(Widget(scene, "Title", cover.transform(), centre, centre, centre, Vec2(0, 220), Vec2(900, 120)), "AD",
                 72, {1, 1, 1, 1});
  countdown_ = Label(Widget(scene, "Countdown", cover.transform(), centre, centre, centre, Vec2(0), Vec2(900, 200)), "",
                     140, {1, 0.79f, 0.24f, 1});
  // Anchors and pivot are all at the parent's top right corner, so the offset sets the button 40
  // units in from both edges.
  SceneObject& close = Widget(scene, "Close", cover.transform(), Vec2(1), Vec2(1), Vec2(1), Vec2(-40, -40), Vec2(140));
  close.Attach<Image>()->SetColor({0.92f, 0.92f, 0.92f, 1});
  close_ = close.Attach<Button>();
  // The listener reaches the network through the runtime at click time, never a stored pointer.
  Runtime* runtime = &runtime_;
  close_->AddListener([runtime] { runtime->services().simulatedAds().CloseShownAd(); });
  Label(Widget(scene, "Label", close.transform(), Vec2(0), Vec2(1), centre, Vec2(0), Vec2(0)), "X", 80,
        {0.1f, 0.1f, 0.12f, 1});

  SceneObject& banner =
      Widget(scene, "Banner", root.transform(), Vec2(0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(0), Vec2(0, 160));
  auto* strip = banner.Attach<Image>();
  strip->SetColor({0.95f, 0.95f, 0.95f, 1});
  // Unlike the cover, the strip leaves the pointer to what lies under it.
  strip->SetTakesPointer(false);
  Label(Widget(scene, "Label", banner.transform(), Vec2(0), Vec2(1), centre, Vec2(0), Vec2(0)), "BANNER AD", 48,
        {0.2f, 0.2f, 0.25f, 1});
  banner_ = &banner;
}

void UiAdOverlay::Update() {
  SimulatedAdNetwork& ads = runtime_.services().simulatedAds();
  const bool covering = ads.Showing();
  const bool banner = ads.BannerVisible();
  if (!root_) {
    if (!covering && !banner) return;
    Build();
  }
  if (cover_ && title_ && countdown_) {
    cover_->SetShown(covering);
    if (covering) {
      if (auto format = ads.ShownFormat()) title_->SetText(TitleOf(*format));
      const double left = ads.RemainingSeconds();
      // Rounded up so that the number never reads 0 while time is left: 4.2 seconds show "5", 0.3
      // show "1".
      countdown_->SetText(left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "DONE");
    }
  }
  if (banner_) {
    banner_->SetShown(banner);
    if (banner) {
      auto* rt = banner_->Get<WidgetRect>();
      const bool top = ads.bannerPosition() == BannerPosition::Top;
      // Placed anew on each update because the network's position can change while the banner is
      // up. At the top, anchors and pivot have y 1 and the strip hangs down from the edge; at the
      // bottom y is 0 and it stands on it.
      rt->SetAnchors(Vec2(0, top ? 1 : 0), Vec2(1, top ? 1 : 0));
      rt->SetPivot(Vec2(0.5f, top ? 1 : 0));
      rt->SetOffset(Vec2(0));
    }
  }
}

}  // namespace sf::gl
