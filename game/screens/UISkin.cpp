#include "game/screens/UISkin.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Enums.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/screens/UIShop.h"
#include "game/services/AudioManager.h"
#include "game/shop/GetSkin.h"

namespace squadfire {

namespace {
constexpr int kVibrationMs = 25;
}  // namespace

void UISkin::Describe(sf::ComponentType& t) { sf::AddField(t, "cont", &UISkin::cont); }

void UISkin::Created() { WireButton(); }

void UISkin::Started() { WireButton(); }

void UISkin::WireButton() {
  if (wired_ || !cont) return;
  wired_ = true;
  sf::Ref<UISkin> self(this);
  cont->AddListener([self] {
    if (self) self->Continue();
  });
}

void UISkin::Continue() {
  Vesk::Log("UISkin.Continue");
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  runtime().services().vibration().Vibrate(kVibrationMs);
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    sf::Log::Warning("UISkin.Continue: no session; the panel closes and grants nothing");
    object().SetShown(false);
    return;
  }
  // The hat, its count, the hat worn, the next step and the wins reach the disk in one write.
  const sf::PrefsStore::FlushGroup grant(runtime().prefs());
  const int treasure = gm->TreasureSkin();
  if (treasure >= 0 && treasure < kTreasureHats) {
    UIManager* ui = UIManager::Instance();
    UIShop* shop = ui ? ui->uiShop.Get() : nullptr;
    if (shop) {
      // The shop reads TreasureSkin before it moves on, so the grant comes first.
      shop->UnlockTreasureSkin();
      gm->SetTreasureSkin(treasure + 1);
      CheckSkin();
    } else {
      // Moving on without the grant would lose the hat for good; it stays the one to earn.
      sf::Log::Warning("UISkin.Continue: no shop screen; hat " + std::to_string(treasure + 1) +
                       " is not granted and stays the next to earn");
    }
  } else {
    // Every treasure hat is owned (or the stored step is broken): there is no hat to grant, and
    // granting "hat 11" would write past the flags.
    sf::Log::Warning("UISkin.Continue: no treasure hat for step " + std::to_string(treasure) + "; nothing granted");
  }
  gm->SetWinLevel(0);
  // The reward model behind the win screen moves on to the next hat with the screen's icon.
  if (GetSkin* reward = gm->getSkin.Get()) reward->ChangeSkin();
  object().SetShown(false);
}

void UISkin::CheckSkin() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const int before = gm->TreasureSkin();
  if (before < 1 || before > kTreasureHats) return;
  // After hat 5 the order starts again from hat 1.
  int next = before % kTreasureHats;
  int found = kAllOwned;
  for (int looked = 0; looked < kTreasureHats; ++looked) {
    if (!gm->skinBought[static_cast<std::size_t>(next + 1)]) {
      found = next;
      break;
    }
    next = (next + 1) % kTreasureHats;
  }
  // Only the final step matters; it is stored once, when it differs.
  if (found != before) gm->SetTreasureSkin(found);
}

}  // namespace squadfire
