#include "app/AutoplayDriver.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetRect.h"

namespace squadfire {

namespace {

// Frames a person takes to see what a tap did before tapping again (screen switches wait a
// moment of real time before they happen).
constexpr int kTapPause = 20;
// Taps on one button, with the screen staying as it was, after which it is taken not to work.
constexpr int kUselessTaps = 3;
// Frames a screen with nothing known to press is looked at before a way on is tried, and between
// tries.
constexpr int kUnknownPatience = 180;
// Sideways drag: the finger's movement per frame for full steering, in pixels of a 1080-wide
// screen (the horizontal axis reads 1 for it), and the share of full steering asked for by each
// unit of distance between the squad and where it should be.
constexpr float kFullSteerPixels = 10.0f;
constexpr float kSteerGain = 0.6f;

std::string PathOf(const sf::SceneObject& o) {
  std::string path = o.name();
  for (const sf::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
  return path;
}

}  // namespace

AutoplayDriver::AutoplayDriver(sf::Runtime& runtime, AutoplaySkill skill)
    : runtime_(runtime), script_(runtime.input().UseScript()) {
  if (skill == AutoplaySkill::Casual) casual_.emplace(runtime.options().seed);
  rules_.pickSmaller = skill == AutoplaySkill::Worst;
  blind_ = skill == AutoplaySkill::Blind;
}

bool AutoplayDriver::Shown(const char* path) const {
  const sf::SceneObject* o = runtime_.scene().Find(path);
  return o && o->shown() && !o->destroyPending();
}

sf::SceneObject* AutoplayDriver::Button(const char* path, bool mustBeInteractable) const {
  sf::SceneObject* o = runtime_.scene().Find(path);
  if (!o || !o->shown() || !o->Get<sf::WidgetRect>()) return nullptr;
  const sf::Button* button = o->Get<sf::Button>();
  if (mustBeInteractable && (!button || !button->IsInteractive())) return nullptr;
  return o;
}

bool AutoplayDriver::TapIfShown(const char* path, bool mustBeInteractable) {
  sf::SceneObject* o = Button(path, mustBeInteractable);
  if (!o) return false;
  // A button that has done nothing after a few taps is given up on, as a person would.
  if (path == lastTapped_ && repeatTaps_ >= kUselessTaps) return false;
  Tap(*o, path);
  return true;
}

void AutoplayDriver::Tap(sf::SceneObject& widget, const std::string& name) {
  Lift();
  const sf::Vec2 at = widget.Get<sf::WidgetRect>()->ScreenCenter();
  script_.PointerDown(at).Then().PointerUp();
  finger_ = at;
  busyUntil_ = runtime_.clock().frame() + kTapPause;
  lastAction_ = "tap " + name;
  ++taps_;
  repeatTaps_ = name == lastTapped_ ? repeatTaps_ + 1 : 1;
  lastTapped_ = name;
}

void AutoplayDriver::Lift() {
  if (!held_) return;
  script_.PointerUp().Then();
  held_ = false;
}

void AutoplayDriver::Steer() {
  if (blind_) {
    lastAction_ = "play";
    return;  // the finger stays off the road: the squad runs where it stands
  }
  const RoadSight seen = LookAtRoad(runtime_.scene());
  const RoadSight road = casual_ ? casual_->Look(seen, rules_) : seen;
  lastAction_ = "play";
  if (!road.squadSeen) return;
  const float width = static_cast<float>(runtime_.screen().width());
  const float height = static_cast<float>(runtime_.screen().height());
  if (!held_) {
    // The thumb rests low in the middle of the screen, away from the HUD's buttons.
    finger_ = {width * 0.5f, height * 0.3f};
    script_.PointerDown(finger_);
    held_ = true;
    return;
  }
  const float error = ChooseTargetX(road, rules_) - road.leaderX;
  if (std::abs(error) < 0.05f) return;  // a still finger lets the squad settle
  const float steer = std::clamp(error * kSteerGain, -1.0f, 1.0f);
  const float dx = steer * kFullSteerPixels * width / sf::Input::kAxisReferenceWidth;
  const float x = finger_.x + dx;
  if (x < width * 0.05f || x > width * 0.95f) {
    Lift();  // the thumb has reached the edge: lift it and put it down in the middle again
    return;
  }
  finger_.x = x;
  script_.PointerMove(finger_);
}

bool AutoplayDriver::BuyAnUpgrade() {
  // An upgrade button is interactable only while its price is affordable; taking them in turn
  // spreads the coins over the squad's size, the leader's hit points and the coin reward.
  static constexpr const char* kUpgrades[] = {"Canvas/MainMenu/Upgrades/Ally", "Canvas/MainMenu/Upgrades/HP",
                                              "Canvas/MainMenu/Upgrades/Coin"};
  constexpr int kCount = static_cast<int>(std::size(kUpgrades));
  for (int i = 0; i < kCount; ++i) {
    const int pick = (nextUpgrade_ + i) % kCount;
    if (TapIfShown(kUpgrades[pick])) {
      nextUpgrade_ = (pick + 1) % kCount;
      return true;
    }
  }
  return false;
}

void AutoplayDriver::TapFirstVisibleButton() {
  sf::SceneObject* canvas = runtime_.scene().Find("Canvas");
  if (!canvas) return;
  // The screen drawn on top is the last shown child of the canvas; its first button is the one a
  // person would try (a dialog's cancel, a screen's home).
  sf::SceneObject* first = nullptr;
  const auto& screens = canvas->transform().children();
  for (auto it = screens.rbegin(); it != screens.rend() && !first; ++it) {
    (*it)->object().VisitSubtree(false, [&](sf::SceneObject& o) {
      const sf::Button* b = o.Get<sf::Button>();
      if (b && b->IsInteractive() && o.Get<sf::WidgetRect>()) first = &o;
      return first == nullptr;
    });
  }
  if (!first) {
    if (!warnedStuck_) sf::Log::Warning("autoplay: the " + screen_ + " screen shows no button that works");
    warnedStuck_ = true;
    return;
  }
  const std::string path = PathOf(*first);
  if (fallbacks_ <= 2)  // the first round of tries; later rounds repeat it
    sf::Log::Warning("autoplay: nothing known to press on the " + screen_ + " screen; tapping its first button, " +
                     path);
  Tap(*first, path);
}

void AutoplayDriver::See(const char* screen) {
  if (screen_ != screen) {
    screen_ = screen;
    screenSince_ = runtime_.clock().frame();
    warnedStuck_ = false;
    fallbacks_ = 0;
    lastTapped_.clear();
    repeatTaps_ = 0;
  }
}

double AutoplayDriver::stuckSeconds() const {
  if (screen_ == "play" || screen_.empty()) return 0;
  return static_cast<double>(runtime_.clock().frame() - screenSince_) / 60.0;
}

void AutoplayDriver::Step() {
  if (script_.pending() > 0) return;  // the last action has not reached the game yet
  const std::uint64_t frame = runtime_.clock().frame();
  if (frame < busyUntil_) return;

  // Nothing to do while the screen is covered: a screen switch, a transition, an ad.
  sf::SimulatedAdNetwork& ads = runtime_.services().simulatedAds();
  if (ads.Showing()) {
    See("ad");
    Lift();
    lastAction_ = "watch the ad";
    // Watched to the end and still on screen: press its close button, as a person would.
    if (ads.RemainingSeconds() <= 0 && stuckSeconds() * 60.0 >= kUnknownPatience && ads.CloseShownAd()) {
      sf::Log::Warning("autoplay: the ad stays after its end; closing it");
      lastAction_ = "close the ad";
    }
    return;
  }
  if (Shown("Canvas/Raycast") || Shown("Canvas/Transition") || Shown("Canvas/Loading")) {
    See("covered");
    Lift();
    lastAction_ = "wait";
    return;
  }

  bool acted = true;
  if (Shown("Canvas/Win/NewSkin")) {
    See("new hat");
    acted = TapIfShown("Canvas/Win/NewSkin/Continue");
  } else if (Shown("Canvas/Win")) {
    See("win");
    // More coins for watching an ad, once; then the plain reward.
    if (!watchedThisWin_ && (TapIfShown("Canvas/Win/Watch3x") || TapIfShown("Canvas/Win/Watch2x"))) {
      watchedThisWin_ = true;
    } else {
      acted = TapIfShown("Canvas/Win/Claim") || TapIfShown("Canvas/Win/Continue");
    }
  } else if (Shown("Canvas/Revive")) {
    See("revive");
    if (!revivedThisLevel_ && TapIfShown("Canvas/Revive/Revive")) {
      revivedThisLevel_ = true;
    } else {
      acted = TapIfShown("Canvas/Revive/NoThanks");
    }
  } else if (Shown("Canvas/Lose")) {
    See("lose");
    acted = TapIfShown("Canvas/Lose/Continue");
  } else if (Shown("Canvas/Gameplay")) {
    if (Shown("Canvas/Gameplay/Tutorial")) {
      See("tutorial");
      acted = TapIfShown("Canvas/Gameplay/Tutorial/Close");
    } else {
      See("play");
      Steer();
    }
  } else if (Shown("Canvas/MainMenu") && !Shown("Canvas/Settings") && !Shown("Canvas/Shop") && !Shown("Canvas/Leave")) {
    See("menu");
    revivedThisLevel_ = false;
    watchedThisWin_ = false;
    // Coins to spare go into an upgrade first, as a player would spend them between levels.
    acted = BuyAnUpgrade() || TapIfShown("Canvas/MainMenu/Play");
  } else {
    See("unknown");
    acted = false;
  }
  if (acted) return;

  // Nothing known to press here: wait like a person would, then try the first button there is.
  Lift();
  lastAction_ = "look";
  if (stuckSeconds() * 60.0 >= kUnknownPatience && frame >= nextFallback_) {
    // Try the screen's first button, then the back key, and so on, while the screen stays.
    if (fallbacks_++ % 2 == 0) {
      TapFirstVisibleButton();
    } else {
      if (fallbacks_ <= 2) sf::Log::Warning("autoplay: the " + screen_ + " screen stays; pressing the back key");
      script_.Back();
      lastAction_ = "back";
    }
    nextFallback_ = frame + kUnknownPatience;
  }
}

void AutoplayDriver::RunFrame() {
  Step();
  runtime_.RunFrame();
}

}  // namespace squadfire
