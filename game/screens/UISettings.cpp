#include "game/screens/UISettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/render/CustomField.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Enums.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/services/AudioManager.h"

namespace squadfire {

namespace {
constexpr int kVibrationMs = 25;
constexpr std::size_t kSoundSwitch = 0;
constexpr std::size_t kVibrationSwitch = 1;

// A switch is an object of named references, a form the prefab loader has no reader of its own for;
// each member is handed back to it so references resolve, and warn, like any other field.
bool ReadToggleData(const nlohmann::json& value, sf::FieldReader& reader, std::vector<ToggleData>& out,
                    std::string& error) {
  if (!value.is_array()) {
    error = "expected an array of switches";
    return false;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    const nlohmann::json& entry = value[i];
    if (!entry.is_object()) {
      error = "switch " + std::to_string(i) + " is not an object";
      return false;
    }
    ToggleData data;
    const auto member = [&entry, &reader](const char* key, auto& field) {
      const auto it = entry.find(key);
      return it == entry.end() || reader.Read(*it, field);
    };
    if (!member("name", data.name) || !member("backgroundOn", data.backgroundOn) || !member("handle", data.handle) ||
        !member("toggle", data.toggle)) {
      return false;
    }
    out.push_back(std::move(data));
  }
  return true;
}
}  // namespace

void UISettings::Describe(sf::ComponentType& t) {
  sf::AddField(t, "accept", &UISettings::accept);
  sf::AddCustomField(t, "toggleData", &UISettings::toggleData, &ReadToggleData);
  sf::AddField(t, "anim", &UISettings::anim);
}

void UISettings::Init() {
  Vesk::Log("UISettings.Init");
  if (!anim) anim = object().Get<sf::Animator>();
  // The dialog lives for the whole run; a second Init must not make every tap count twice.
  if (!wired_) {
    wired_ = true;
    const sf::Ref<UISettings> self(this);
    if (accept) {
      accept->AddListener([self] {
        if (self) self->Accept();
      });
    } else {
      sf::Log::Warning("UISettings: the settings dialog has no accept button; only the back key closes it");
    }
    const std::pair<std::size_t, void (UISettings::*)(bool)> switches[] = {{kSoundSwitch, &UISettings::Sound},
                                                                           {kVibrationSwitch, &UISettings::Vibrate}};
    for (auto [index, handler] : switches) {
      if (index >= toggleData.size() || !toggleData[index].toggle) {
        sf::Log::Warning("UISettings: switch " + std::to_string(index) +
                         " of the settings dialog is missing; its stored setting is not applied");
        continue;
      }
      toggleData[index].toggle->AddListener([self, handler = handler](bool on) {
        if (self) (self.Get()->*handler)(on);
      });
    }
  }
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    sf::Log::Warning("UISettings: no session to read the stored settings from; the switches stay as they are");
    return;
  }
  // Sound first, as the asset orders the switches; each moves only when the stored value differs
  // from the switch, and a move runs its handler now, while the dialog is still hidden.
  const bool stored[] = {gm->Sound(), gm->Vibrate()};
  for (std::size_t i : {kSoundSwitch, kVibrationSwitch}) {
    if (i < toggleData.size() && toggleData[i].toggle) toggleData[i].toggle->SetIsOn(stored[i]);
  }
}

void UISettings::Answer() {
  if (!object().shown()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  runtime().services().vibration().Vibrate(kVibrationMs);
}

void UISettings::MoveSwitch(std::size_t index, bool on) {
  if (index >= toggleData.size()) return;
  const ToggleData& data = toggleData[index];
  sf::TweenSystem& tweens = runtime().tweens();
  // A quick second tap turns the switch back mid-way: the newer look wins from where the old one stood.
  if (data.handle) {
    tweens.Kill(data.handle->transform());
    tweens.MoveLocalX(data.handle->transform(), on ? kKnobX : -kKnobX, kSwitchSeconds);
  }
  if (data.backgroundOn) {
    tweens.Kill(*data.backgroundOn);
    tweens.Fade(*data.backgroundOn, on ? 1.0f : 0.0f, kSwitchSeconds);
  }
}

void UISettings::Sound(bool active) {
  Answer();
  MoveSwitch(kSoundSwitch, active);
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->MuteSound(!active);
  } else {
    sf::Log::Warning("UISettings: no audio manager to switch the sound on it");
  }
}

void UISettings::Vibrate(bool active) {
  // The answer comes before the change: turning vibration off still gives this pulse.
  Answer();
  MoveSwitch(kVibrationSwitch, active);
  if (GameManager* gm = GameManager::Instance()) gm->SetVibrate(active);
  runtime().services().vibration().SetEnabled(active);
}

void UISettings::Accept() {
  runtime().services().vibration().Vibrate(kVibrationMs);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  if (anim) anim->Play("Close");
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::MENU, kCloseSeconds);
}

void UISettings::DisableUI() { object().SetShown(false); }

void UISettings::Shown() {
  // The animator resumes where it stood when shown again, which after a close is the end of
  // "Close"; starting over plays the opening each time the dialog comes up.
  if (anim && anim->controller()) anim->SetController(anim->controller());
}

}  // namespace squadfire
