/*
 * Carries the enemy base through its fight, from the first hit to its collapse, and sends out its
 * defenders. A shot lowers the hit points and animates the bar; the one that uses them up also
 * announces the win and then breaks the base apart. Defenders follow a separate path: a routine
 * spawns one, hangs it under the road, sends it a post and waits before the next. On the shot
 * path, managers and scene references are tested before use, so a missing one skips only its own
 * step.
 */
#include "game/gameplay/Base.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Enums.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/PlayerControl.h"
#include "game/services/AudioManager.h"
#include "game/services/ParticleManager.h"

namespace squadfire {

void Base::Describe(sf::ComponentType& t) {
  sf::AddField(t, "hp", &Base::hp, kHpRange);
  sf::AddField(t, "hpFill", &Base::hpFill);
  sf::AddField(t, "defenderCount", &Base::defenderCount, kDefenderCountRange);
  sf::AddField(t, "rb", &Base::rb);
  sf::AddField(t, "baseObj", &Base::baseObj);
  sf::AddField(t, "baseRender", &Base::baseRender);
  sf::AddField(t, "radius", &Base::radius, kExplosionRange);
  sf::AddField(t, "force", &Base::force, kExplosionRange);
  sf::AddField(t, "spawnPos", &Base::spawnPos);
  t.Message("Shot", &Base::Shot);
}

void Base::Started() { maxHP = hp; }

// Null when there is no fill image or the fill has no parent; callers test for it, so a base
// without a bar still takes damage.
sf::SceneObject* Base::Bar() const {
  if (!hpFill) return nullptr;
  sf::Transform* parent = hpFill->transform().parent();
  return parent ? &parent->object() : nullptr;
}

void Base::Shot() {
  // This guard keeps the win single: the fatal shot leaves hp at 0 or below, so later shots stop
  // here.
  if (hp <= 0) return;
  // A shot before the first frame still needs a whole to measure the bar against.
  if (maxHP <= 0) maxHP = hp;
  hp -= kShotDamage;
  if (sf::SceneObject* bar = Bar()) bar->SetShown(true);
  if (hpFill) {
    // The casts avoid integer division, which would give 0 for 95 / 100 instead of 0.95. With hp
    // 7, two shots leave 2 and then -3, and the negative result is drawn as an empty bar.
    const float amount = hp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHP) : 0.0f;
    runtime().tweens().Fill(*hpFill, amount, kBarSeconds);
  }
  if (hp > 0) return;

  runtime().services().vibration().Vibrate(kFallVibrationMs);
  AudioManager* audio = AudioManager::Instance();
  if (audio) audio->PlaySFX(SFX::EXPLODE);
  GameManager* gm = GameManager::Instance();
  squadfire::LevelController* level = gm ? gm->LevelController() : nullptr;
  if (level && level->playerControl) level->playerControl->Win();
  if (audio) {
    audio->PlaySFX(SFX::FINISH);
    audio->PlaySFX(SFX::FINISH_HOLE);
  }
  if (gm) {
    gm->FinishGame(true);
  } else {
    Vesk::LogWarning("Base.Shot: no session manager to tell the level is won");
  }
  DestroyBase();
}

void Base::DestroyBase() {
  for (sf::Ref<sf::SceneObject>& part : baseObj) {
    if (part) part->SetShown(false);
  }
  if (baseRender) baseRender->SetEnabled(false);
  // The first piece alone leads to the broken base's parent, so an empty list or a null first
  // entry leaves that parent as it was.
  if (!rb.empty() && rb.front()) {
    if (sf::Transform* broken = rb.front()->transform().parent()) broken->object().SetShown(true);
  }
  if (sf::SceneObject* bar = Bar()) bar->SetShown(false);
  if (ParticleManager* effects = ParticleManager::Instance()) {
    effects->StartParticle("Base_Explode", transform().position(), kExplodeSeconds);
  }
  for (sf::Ref<sf::RigidBody>& piece : rb) {
    if (piece) piece->ApplyExplosion(force, piece->transform().position(), radius);
  }
}

sf::Vec3 Base::DefenderPost(int i, float zb) {
  // Posts fill row by row: i = 0 gives x = -2 and i = 8 gives x = 2, both at zb - 9; i = 9 starts
  // the next row at x = -2, zb - 8.
  const float x = static_cast<float>(i % kPostsPerRow) * 0.5f - 2.0f;
  const float z = zb - 9.0f + static_cast<float>(i / kPostsPerRow);
  return {x, 0.0f, z};
}

sf::Transform* Base::Road() const {
  GameManager* gm = GameManager::Instance();
  squadfire::LevelController* level = gm ? gm->LevelController() : nullptr;
  if (!level) return nullptr;
  // The leader's own road wins over the level's, which serves only as the fallback.
  if (level->playerControl && level->playerControl->road) return level->playerControl->road.Get();
  return level->road();
}

sf::Routine Base::_StartSpawn() {
  // Code may set a count past what a stage file may: the defenders stay within it.
  const int sent = std::min(defenderCount, static_cast<int>(kDefenderCountRange.most));
  for (int i = 0; i < sent; ++i) {
    // Looked up again on each pass, because the routine is suspended between defenders and the
    // manager or its template may be gone by then.
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->enemy) {
      Vesk::LogWarning("Base._StartSpawn: the session manager has no enemy template");
      co_return;
    }
    const sf::Transform& at = spawnPos ? *spawnPos : transform();
    sf::SpawnOptions options;
    options.position = at.position();
    options.rotation = at.rotation();
    sf::SceneObject* defender = runtime().assets().Spawn(*gm->enemy, nullptr, options);
    if (defender) {
      if (sf::Transform* road = Road()) defender->transform().SetParent(road, true);
      scene().Send(*defender, "MoveToPos", DefenderPost(i, transform().localPosition().z));
    }
    // Waits even after a failed spawn, whose post then stays empty because i still advances.
    co_await sf::WaitSeconds{kSpawnInterval};
  }
}

void Base::SpawnDefender() { StartSpawn = StartRoutine(_StartSpawn()); }

}  // namespace squadfire
