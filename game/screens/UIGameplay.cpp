/*
 * Runs the in-level display and decides when play starts. EnableUI either starts play or shows the
 * tutorial, and CloseTutorial starts it in the second case. The session's gameplay flag is the
 * shared switch: these two set it, while Frame and Home do nothing unless it is set.
 */
#include "game/screens/UIGameplay.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/scene/Transform.h"
#include "game/core/Enums.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/UIManager.h"
#include "game/services/AudioManager.h"

namespace squadfire {

namespace {
constexpr int kVibrationMs = 25;
}  // namespace

void UIGameplay::Describe(sf::ComponentType& t) {
  sf::AddField(t, "level", &UIGameplay::level);
  sf::AddField(t, "home", &UIGameplay::home);
  sf::AddField(t, "closeTutorial", &UIGameplay::closeTutorial);
  sf::AddField(t, "tutorial", &UIGameplay::tutorial);
  sf::AddField(t, "progress", &UIGameplay::progress);
}

void UIGameplay::Created() { WireButtons(); }

void UIGameplay::Started() { WireButtons(); }

void UIGameplay::WireButtons() {
  // Created and Started both come here. The first pass that finds a button sets the flag, so the
  // second cannot add the listeners again and make one click run Home twice; if no button was set
  // yet, the flag stays down and Started tries again.
  if (wired_) return;
  // The listeners hold this reference and test it, so a click that arrives after the screen is
  // gone does nothing.
  sf::Ref<UIGameplay> self(this);
  if (home) {
    wired_ = true;
    home->AddListener([self] {
      if (self) self->Home();
    });
  }
  if (closeTutorial) {
    wired_ = true;
    closeTutorial->AddListener([self] {
      if (self) self->CloseTutorial();
    });
  }
}

void UIGameplay::EnableUI() {
  Vesk::Log("UIGameplay.EnableUI");
  if (progress) progress->SetValue(0);
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    Vesk::LogWarning("UIGameplay: no session; play cannot start");
    return;
  }
  if (level) level->SetText(std::to_string(gm->Level()));
  const bool tutorialDue = gm->Tutorial();
  // Play and the tutorial exclude each other: when the tutorial is due the flag is cleared here
  // and stays so until CloseTutorial sets it.
  gm->SetIsGameplay(!tutorialDue);
  if (tutorial) tutorial->SetShown(tutorialDue);
}

void UIGameplay::CloseTutorial() {
  if (tutorial) tutorial->SetShown(false);
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->SetIsGameplay(true);
  gm->SetTutorial(false);
}

void UIGameplay::Home() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->IsGameplay()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  runtime().services().vibration().Vibrate(kVibrationMs);
  if (UIManager* ui = UIManager::Instance()) ui->StartTransition(0, false);
}

void UIGameplay::Frame() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->IsGameplay()) UpdateScore();
}

void UIGameplay::UpdateScore() {
  GameManager* gm = GameManager::Instance();
  LevelController* stage = gm ? gm->LevelController() : nullptr;
  if (!progress || !stage || !stage->finish) return;
  // The road brings the finish line from where it was built toward z = 0. A line built at or
  // behind the squad has no distance to cover; the bar would divide by it, so it stays put.
  const float startZ = stage->finishLineZ;
  if (!(startZ > 0)) return;
  // A line built at z 120 and now at z 30 gives (120 - 30) / 120 = 0.75; at z 0 the bar is full.
  progress->SetValue((startZ - stage->finish->position().z) / startZ);
}

}  // namespace squadfire
