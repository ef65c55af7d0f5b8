/*
 * Runs the loading screen with timed routines, one refreshing the text and one closing the screen.
 * Started() chooses the text routine, and AddLoadingBar() slides the bar as work is done. The
 * percentage is read from the bar itself, so it follows the slide and not the running total. The
 * closing routine hides the object, which is also the condition that ends the text loops.
 */
#include "game/flow/UILoading.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"

namespace squadfire {

namespace {
constexpr float kBarSeconds = 0.3f;
constexpr float kPercentPeriod = 0.1f;
constexpr float kDotPeriod = 0.75f;
constexpr float kCloseSeconds = 0.67f;  // the length of the "Close" state in the screen's asset
}  // namespace

void UILoading::Describe(sf::ComponentType& t) {
  sf::AddField(t, "loading", &UILoading::loading);
  sf::AddField(t, "loadingBar", &UILoading::loadingBar);
  sf::AddField(t, "isPercent", &UILoading::isPercent);
}

void UILoading::Started() {
  anim = object().Get<sf::Animator>();
  if (!loading) {
    sf::Log::Warning("UILoading on \"" + object().name() + "\" has no loading text; the text stays as it is");
  } else {
    // The choice is made once, so changing isPercent afterwards has no effect on the running text.
    StartRoutine(isPercent ? _PercentText() : _LoadingText());
  }
  if (loadingBar) loadingBar->SetValue(0);
}

void UILoading::AddLoadingBar(float value) {
  // Counted even without a bar. With steps of 0.25, the first call makes the total 0.25 and sends
  // the bar to 0.5; the third makes it 0.75 and sends the bar to 1.
  currValue += value;
  if (!loadingBar) return;
  // One increment ahead of the total: the bar reads full before the last steps are done.
  runtime().tweens().SliderValue(*loadingBar, currValue + value, kBarSeconds);
}

void UILoading::FadeAnimation() { StartRoutine(_FadeAnimation()); }

sf::Routine UILoading::_PercentText() {
  while (object().shown() && loading) {
    const float shown = loadingBar ? loadingBar->value() : 0.0f;
    // The cast cuts off the fraction, so 0.999 still reads 99% and 100% appears only on a full
    // bar.
    loading->SetText("LOADING..." + std::to_string(static_cast<int>(shown * 100)) + "%");
    co_await sf::WaitSeconds{kPercentPeriod};
  }
}

sf::Routine UILoading::_LoadingText() {
  static constexpr const char* kDots[] = {"Loading", "Loading.", "Loading..", "Loading..."};
  while (object().shown()) {
    for (const char* text : kDots) {
      // Tested before each text, since the label may have gone during the wait.
      if (!loading) co_return;
      loading->SetText(text);
      co_await sf::WaitSeconds{kDotPeriod};
    }
  }
}

sf::Routine UILoading::_FadeAnimation() {
  if (anim) {
    anim->Play("Close");
  } else {
    sf::Log::Warning("UILoading on \"" + object().name() + "\" has no animator to play \"Close\"; it just hides");
  }
  // Waits even when there is no animator, so the screen closes after the same time either way.
  co_await sf::WaitSeconds{kCloseSeconds};
  object().SetShown(false);
}

}  // namespace squadfire
