/*
 * Shows a panel's effect as text and gives the feedback when the panel is used. Started derives
 * the label from the effect value; Multiply vibrates, plays the sound and sets the flags, while
 * adding the soldiers is left to the caller.
 */
#include "game/gameplay/Multiplier.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Vesk.h"
#include "game/services/AudioManager.h"

namespace squadfire {

namespace {
constexpr int kFireVibrationMs = 15;
}  // namespace

void Multiplier::Describe(sf::ComponentType& t) {
  sf::AddField(t, "multiplier", &Multiplier::multiplier);
  sf::AddField(t, "multiText", &Multiplier::multiText);
  sf::AddField(t, "isSound", &Multiplier::isSound);
  sf::AddField(t, "isMultiply", &Multiplier::isMultiply);
  sf::AddField(t, "multiplyCount", &Multiplier::multiplyCount);
}

std::string Multiplier::Label(MULTIPLIER value) {
  switch (value) {
    case MULTIPLIER::ADD_2: return "+2";
    case MULTIPLIER::ADD_5: return "+5";
    case MULTIPLIER::ADD_10: return "+10";
    case MULTIPLIER::TIMES_2: return "x2";
    case MULTIPLIER::TIMES_3: return "x3";
  }
  // Reached when the stored number matches no enumerator; the empty result tells Started to keep
  // the asset's text.
  return {};
}

void Multiplier::Started() {
  const std::string label = Label(multiplier);
  // A value outside the table is a designer's own panel: its text is left as the asset wrote it.
  if (label.empty()) return;
  if (!multiText) {
    Vesk::LogWarning("Multiplier on \"" + object().name() + "\" has no multiText; the label " + label +
                     " is not shown");
    return;
  }
  multiText->SetText(label);
}

void Multiplier::Multiply() {
  // isSound is also a designer-set field, so a panel stored with it set gives no feedback and
  // keeps its count.
  if (isSound) return;
  isSound = true;
  isMultiply = true;
  ++multiplyCount;
  runtime().services().vibration().Vibrate(kFireVibrationMs);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::MULTIPLY);
}

}  // namespace squadfire
