/*
 * Two button handlers and three lifecycle calls share one animator here. Prepare finds it and
 * connects the buttons; Shown enables and restarts it, AnimationDone disables it, and Cancel has
 * to enable it again before the dialog can close. Created and Started both run Prepare, with
 * wired_ keeping a tap from counting twice.
 */
#include "game/screens/UILeave.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Enums.h"
#include "game/core/Vesk.h"
#include "game/flow/UIManager.h"
#include "game/services/AudioManager.h"

namespace squadfire {

namespace {
constexpr int kVibrationMs = 25;
}  // namespace

void UILeave::Describe(sf::ComponentType& t) {
  sf::AddField(t, "cancel", &UILeave::cancel);
  sf::AddField(t, "confirm", &UILeave::confirm);
  sf::AddField(t, "anim", &UILeave::anim);
  t.Message("AnimationDone", &UILeave::AnimationDone);
}

void UILeave::Created() { Prepare(); }

void UILeave::Started() { Prepare(); }

void UILeave::Prepare() {
  if (!anim) anim = object().Get<sf::Animator>();
  if (wired_) return;
  const sf::Ref<UILeave> self(this);
  const std::pair<sf::Ref<sf::Button>*, void (UILeave::*)()> wiring[] = {{&cancel, &UILeave::Cancel},
                                                                         {&confirm, &UILeave::Confirm}};
  for (auto& [button, handler] : wiring) {
    if (!*button) continue;
    // Set only once a button has been found, so a call made before the references are set leaves
    // the wiring to the next one.
    wired_ = true;
    (*button)->AddListener([self, handler = handler] {
      if (self) (self.Get()->*handler)();
    });
  }
}

void UILeave::Shown() {
  if (!anim) anim = object().Get<sf::Animator>();
  if (!anim) return;
  anim->SetEnabled(true);
  // A shown-again dialog would resume at the end of its last "Close"; the opening starts over.
  if (anim->controller()) anim->SetController(anim->controller());
}

void UILeave::AnimationDone() {
  if (anim) anim->SetEnabled(false);
}

void UILeave::Cancel() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::DECLINE);
  runtime().services().vibration().Vibrate(kVibrationMs);
  if (anim) {
    // AnimationDone has left the animator off, and "Close" would not advance on a disabled one.
    anim->SetEnabled(true);
    anim->Play("Close");
  }
  // The delay gives "Close" its 0.33 s on screen before the menu state takes over.
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::MENU, kCloseSeconds);
}

void UILeave::Confirm() {
  Vesk::Log("UILeave.Confirm: quitting");
  runtime().Quit();
}

}  // namespace squadfire
