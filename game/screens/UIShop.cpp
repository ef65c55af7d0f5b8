/*
 * Runs the shop's hat and colour tabs: it builds their tables, locks and unlocks buttons, equips a
 * choice and grants treasure hats. Both tabs share one code path through Tab, a bundle of pointers
 * to this component's own tables. Init must fill those tables before locks are applied or toggles
 * wired; after that a toggle's listener leads to Equip, which updates the button, GameManager's
 * stored choice, the level and both preview models. Hat grants take a second path through
 * RefreshHatButtons and EquipHat, which reads the owned flags instead of a count.
 */
#include "game/screens/UIShop.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/Enums.h"
#include "game/core/PreLoader.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/shop/SkinButton.h"
#include "game/shop/SkinPreview.h"

namespace squadfire {

namespace {
// Treasure hats are buttons 1 to 5; button 0 is never granted.
constexpr int kTreasureHats = 5;
// Frames of the item buttons, by index into skinSpr.
constexpr std::size_t kFrameNormal = 0;
constexpr std::size_t kFrameEquipped = 1;
constexpr std::size_t kFrameLocked = 2;
constexpr int kVibrationMs = 25;
// A tap on a locked button: its lock shakes.
constexpr float kLockedPunch = 0.15f;
constexpr float kLockedPunchSeconds = 0.25f;
constexpr float kHomeDelay = 0.35f;
// The preview model of the tab not shown waits this far to the side.
constexpr float kPreviewAside = 5;
constexpr float kPreviewSlideSeconds = 0.5f;

// A button's toggle and lock overlay are named on its SkinButton; a button without one still has
// its own toggle and, as its second child, the overlay.
sf::Toggle* ButtonToggle(sf::SceneObject& button) {
  SkinButton* item = button.Get<SkinButton>();
  if (item && item->selectedSkinToggle) return item->selectedSkinToggle.Get();
  return button.Get<sf::Toggle>();
}

// Returns null when the SkinButton names no overlay and the button has fewer than two children, so
// callers test the result.
sf::SceneObject* ButtonLock(sf::SceneObject& button) {
  SkinButton* item = button.Get<SkinButton>();
  if (item && item->locked) return item->locked.Get();
  sf::Transform* second = button.transform().ChildAt(1);
  return second ? &second->object() : nullptr;
}
}  // namespace

// The tables that Init fills, such as skinBtn and lockedSkin, are left out on purpose: BuildTab
// rebuilds them from skin and skinColor, so values from the asset would be overwritten.
void UIShop::Describe(sf::ComponentType& t) {
  sf::AddField(t, "backHome", &UIShop::backHome);
  sf::AddField(t, "buySkin", &UIShop::buySkin);
  sf::AddField(t, "hatBtn", &UIShop::hatBtn);
  sf::AddField(t, "colorBtn", &UIShop::colorBtn);
  sf::AddField(t, "ads", &UIShop::ads);
  sf::AddField(t, "soldOut", &UIShop::soldOut);
  sf::AddField(t, "purchasing", &UIShop::purchasing);
  sf::AddField(t, "price", &UIShop::price);
  sf::AddField(t, "playerCoin", &UIShop::playerCoin);
  sf::AddField(t, "hatsObj", &UIShop::hatsObj);
  sf::AddField(t, "colorsObj", &UIShop::colorsObj);
  sf::AddField(t, "skin", &UIShop::skin);
  sf::AddField(t, "skinColor", &UIShop::skinColor);
  sf::AddField(t, "skinSpr", &UIShop::skinSpr);
  sf::AddField(t, "selectedLockedSkin", &UIShop::selectedLockedSkin);
  sf::AddField(t, "toggleGroup", &UIShop::toggleGroup);
  sf::AddField(t, "toggleGroupColor", &UIShop::toggleGroupColor);
  sf::AddField(t, "skinAnimColor", &UIShop::skinAnimColor);
  sf::AddField(t, "usedSkinCheck", &UIShop::usedSkinCheck);
  sf::AddField(t, "usedSkinCheckColor", &UIShop::usedSkinCheckColor);
  sf::AddField(t, "getCoin", &UIShop::getCoin);
  sf::AddField(t, "coinObj", &UIShop::coinObj);
}

// The initialisers follow the field order of Tab. Several neighbours share a type (frames and
// locks, for example), so a swap would compile and mix up the tables. Copies of a Tab still point
// at the same members, which is why it is passed by value.
UIShop::Tab UIShop::Hats() {
  return {&skin, &skinButton, &skinBtn, &skinImg, &lockedSkin, &lockedSkinButton, &toggleGroup, &usedSkinCheck, true};
}

UIShop::Tab UIShop::Colors() {
  return {&skinColor,        &skinButtonColor,    &skinBtnColor,
          &skinImgColor,     &lockedSkinColor,    &lockedSkinButtonColor,
          &toggleGroupColor, &usedSkinCheckColor, false};
}

void UIShop::EnableUI() {
  Vesk::Log("UIShop.EnableUI");
  if (ads) {
    AdsManager* manager = AdsManager::Instance();
    // Readiness is sampled here and not watched, so the button keeps this state until the next
    // EnableUI.
    ads->SetInteractable(manager && manager->IsRewardedVideoReady());
  }
  UpdatePrice();
  if (GameManager* gm = GameManager::Instance(); gm && playerCoin) playerCoin->SetText(std::to_string(gm->Money()));
}

// With 2 colours bought the price is 750 + 2 * 250 = 1250, and the button works from 1250 coins
// up. With all 5 bought it shows 2000, but the button stays off whatever the coins and the
// sold-out sign appears.
void UIShop::UpdatePrice() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const int bought = gm->TotalSkinColor();
  const int cost = ColorPrice(bought);
  if (price) price->SetText(std::to_string(cost));
  if (buySkin) buySkin->SetInteractable(gm->Money() >= cost && bought < skinTotal);
  if (soldOut) soldOut->SetShown(bought >= skinTotal);
}

sf::Routine UIShop::Init() {
  skinTotal = 5;
  // The tabs are built one after the other, each over several physics steps. ApplyLocks indexes
  // the toggle table without checking its size, so it may run only once both are complete.
  co_await BuildTab(Hats());
  co_await BuildTab(Colors());
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    sf::Log::Warning("UIShop.Init: no session; the shop shows every button as the asset left it");
    co_return;
  }
  ApplyLocks(Hats(), gm->TotalSkin());
  ApplyLocks(Colors(), gm->TotalSkinColor());

  // The toggles equip through their listeners, so the stored choices below go the same way.
  for (Tab tab : {Hats(), Colors()}) {
    // The index i serves both as table position and as cosmetic id, so button 3 equips hat or
    // colour 3.
    for (std::size_t i = 0; i < tab.toggles->size(); ++i) {
      sf::Toggle* toggle = (*tab.toggles)[i].Get();
      if (!toggle) continue;
      // The listeners hold a Ref and test it when they fire, since a toggle can outlive the shop
      // component.
      sf::Ref<UIShop> self(this);
      const int id = static_cast<int>(i);
      const bool hats = tab.hats;
      toggle->AddListener([self, id, hats](bool on) {
        if (!self) return;
        if (hats) {
          self->ChangeSkin(on, id);
        } else {
          self->ChangeSkinColor(on, id);
        }
      });
      toggle->onRefused.Add([self, id, hats] {
        if (self) self->LockedTapped(hats, id);
      });
    }
  }
  // Both stored choices are read before any toggle moves. For a stored hat 2, turning toggle 2 on
  // calls ChangeSkin(true, 2); Equip finds 2 already worn and only dresses the button, the level
  // and the previews.
  const std::pair<Tab, int> stored[] = {{Hats(), gm->SkinUsed()}, {Colors(), gm->SkinUsedColor()}};
  for (const auto& [tab, used] : stored) {
    if (used < 0 || static_cast<std::size_t>(used) >= tab.toggles->size() ||
        !(*tab.toggles)[static_cast<std::size_t>(used)]) {
      sf::Log::Warning(std::string("UIShop.Init: no button for the equipped ") + (tab.hats ? "hat " : "colour ") +
                       std::to_string(used) + "; nothing is shown as equipped");
      continue;
    }
    (*tab.toggles)[static_cast<std::size_t>(used)]->SetIsOn(true);
    ShowCheck(tab, used, true);
  }

  // The flag keeps the five buttons from getting a second listener, which would run each handler
  // twice per tap.
  if (!wired_) {
    wired_ = true;
    const std::pair<sf::Ref<sf::Button>*, void (UIShop::*)()> wiring[] = {
        {&buySkin, &UIShop::BuySkin},      {&backHome, &UIShop::Home}, {&hatBtn, &UIShop::SelectHat},
        {&colorBtn, &UIShop::SelectColor}, {&ads, &UIShop::WatchAds},
    };
    // The inner lambda copies the handler with an init capture, because a C++17 lambda cannot
    // capture a structured binding directly.
    for (auto& [button, handler] : wiring) {
      if (!*button) continue;
      sf::Ref<UIShop> self(this);
      (*button)->AddListener([self, handler = handler] {
        if (self) (self.Get()->*handler)();
      });
    }
  }
  Vesk::Log("UIShop.Init: done");
}

// Fills one tab's tables so that index i means the same button in each of them. The first three
// are sized up front; locks and lockItems grow by one entry per button and are shorter than the
// rest until the routine ends.
sf::Routine UIShop::BuildTab(Tab tab) {
  const std::size_t count = tab.buttons->size();
  tab.items->assign(count, {});
  tab.toggles->assign(count, {});
  tab.frames->assign(count, {});
  tab.locks->clear();
  tab.lockItems->clear();
  for (std::size_t i = 0; i < count; ++i) {
    sf::SceneObject* button = (*tab.buttons)[i].Get();
    if (!button) {
      sf::Log::Warning(std::string("UIShop.Init: ") + (tab.hats ? "hat" : "colour") + " button " + std::to_string(i) +
                       " is missing; it stays out of the shop");
      // Empty entries hold the place of the missing button; without them the overlays of later
      // buttons would move down one index.
      tab.locks->emplace_back();
      tab.lockItems->emplace_back();
      continue;
    }
    SkinButton* item = PreLoader::Get<SkinButton>(button);
    (*tab.frames)[i] = PreLoader::Get<sf::Image>(button);
    (*tab.toggles)[i] = ButtonToggle(*button);
    (*tab.items)[i] = item;
    // The id is the button's position, overwriting whatever the asset held. A colour purchase
    // later reads skinID to decide what to wear.
    if (item) item->skinID = static_cast<int>(i);
    co_await sf::WaitPhysicsStep{};
    sf::SceneObject* lock = ButtonLock(*button);
    tab.locks->emplace_back(lock ? lock->Get<sf::Image>() : nullptr);
    tab.lockItems->emplace_back(item);
    // Without a group the toggle stands alone, and turning it on does not turn its neighbours off.
    if (sf::Toggle* toggle = (*tab.toggles)[i].Get(); toggle && *tab.group) toggle->SetGroup(tab.group->Get());
  }
}

// Entry k of skinOrder is open when k <= owned, so entry 0 is free from the start. With "012345"
// and owned 2, buttons 0, 1 and 2 open and 3, 4 and 5 get the locked frame and refuse taps.
void UIShop::ApplyLocks(Tab tab, int owned) {
  for (std::size_t k = 0; k < skinOrder.size(); ++k) {
    // A character that is no digit, or a digit past the last button, gives an index the next check
    // skips.
    const int b = skinOrder[k] - '0';
    if (b < 0 || static_cast<std::size_t>(b) >= tab.buttons->size() || !(*tab.buttons)[static_cast<std::size_t>(b)]) {
      continue;
    }
    const bool open = static_cast<int>(k) <= owned;
    SetFrame(tab, b, open ? kFrameNormal : kFrameLocked);
    if (sf::Toggle* toggle = (*tab.toggles)[static_cast<std::size_t>(b)].Get()) toggle->SetInteractable(open);
    if (open) {
      if (sf::SceneObject* lock = ButtonLock(*(*tab.buttons)[static_cast<std::size_t>(b)])) lock->SetShown(false);
    }
  }
}

// An index or sprite outside the tables leaves the frame as it is, so callers may pass a stored id
// unchecked.
void UIShop::SetFrame(Tab tab, int index, std::size_t sprite) {
  if (index < 0 || static_cast<std::size_t>(index) >= tab.frames->size() || sprite >= skinSpr.size()) return;
  if (sf::Image* frame = (*tab.frames)[static_cast<std::size_t>(index)].Get()) frame->SetSprite(skinSpr[sprite]);
}

void UIShop::ShowCheck(Tab tab, int index, bool shown) {
  if (index < 0 || static_cast<std::size_t>(index) >= tab.checks->size()) return;
  if (sf::SceneObject* check = (*tab.checks)[static_cast<std::size_t>(index)].Get()) check->SetShown(shown);
}

void UIShop::ChangeSkin(bool act, int skinID) { Equip(Hats(), act, skinID); }

void UIShop::ChangeSkinColor(bool act, int skinID) { Equip(Colors(), act, skinID); }

// Turning off only clears the look and stores nothing, because the toggle that goes on stores the
// new choice. Going from hat 1 to hat 3 clears button 1, stores 3, then marks button 3, in
// whichever order the group reports the two changes.
void UIShop::Equip(Tab tab, bool act, int skinID) {
  if (!act) {
    SetFrame(tab, skinID, kFrameNormal);
    ShowCheck(tab, skinID, false);
    return;
  }
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (skinID < 0 || skinID >= GameManager::kCosmeticCount) {
    sf::Log::Warning("UIShop: no cosmetic " + std::to_string(skinID) + " to equip; nothing changes");
    return;
  }
  // Init equips the stored choices while the screen is hidden, so this check keeps the boot
  // silent.
  if (object().shown()) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
    runtime().services().vibration().Vibrate(kVibrationMs);
  }
  // The old look is cleared before the new one is set. When both ids are equal, the reverse order
  // would wipe the check mark just shown.
  const int previous = tab.hats ? gm->SkinUsed() : gm->SkinUsedColor();
  SetFrame(tab, previous, kFrameNormal);
  ShowCheck(tab, previous, false);
  // Putting on what is worn already (the boot does, for the stored choices) stores nothing.
  if (previous != skinID) {
    if (tab.hats) {
      gm->SetSkinUsed(skinID);
    } else {
      gm->SetSkinUsedColor(skinID);
    }
  }
  ShowCheck(tab, skinID, true);
  SetFrame(tab, skinID, kFrameEquipped);
  squadfire::LevelController* level = gm->LevelController();
  // Both preview models wear both choices, so whichever is in view shows the leader as the squad
  // will look.
  if (tab.hats) {
    if (level) level->ChangeHat(skinID);
    for (SkinPreview* preview : {gm->skinPreview.Get(), gm->skinPreviewColor.Get()}) {
      if (preview) preview->SetSkin(skinID);
    }
  } else {
    // Colours reach the squad through the level's PlayerControl; if that is missing, only the
    // previews change.
    if (PlayerControl* control = level ? level->playerControl.Get() : nullptr) control->ChangeBubble(skinID);
    for (SkinPreview* preview : {gm->skinPreviewColor.Get(), gm->skinPreview.Get()}) {
      if (preview) preview->SetSkinColor(skinID);
    }
  }
  if (!level) Vesk::LogWarning("UIShop: no level; the squad wears the choice from the next one");
}

void UIShop::LockedTapped(bool hats, int skinID) {
  // Not while a purchase roll runs: its highlight owns the colour buttons' overlays.
  if (purchasing && purchasing->shownSelf()) return;
  // The sound and the pulse come before the overlay lookup, so a locked button without an overlay
  // still answers a tap.
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::DECLINE);
  runtime().services().vibration().Vibrate(kVibrationMs);
  const std::vector<sf::Ref<sf::Image>>& overlays = hats ? lockedSkin : lockedSkinColor;
  if (skinID < 0 || static_cast<std::size_t>(skinID) >= overlays.size() ||
      !overlays[static_cast<std::size_t>(skinID)]) {
    return;
  }
  sf::Transform& lock = overlays[static_cast<std::size_t>(skinID)]->transform();
  sf::TweenSystem& tweens = runtime().tweens();
  // Ends a shake still running, so quick taps do not pile several punches onto one lock's scale.
  tweens.Kill(lock, true);
  tweens.PunchScale(lock, sf::Vec3(kLockedPunch), kLockedPunchSeconds);
}

void UIShop::SelectHat() { ShowTab(true); }

void UIShop::SelectColor() { ShowTab(false); }

// On the hat tab the hat model goes to x 0 and the colour model to 5; on the colour tab the colour
// model goes to 0 and the hat model to -5. They thus leave on opposite sides and do not cross.
void UIShop::ShowTab(bool hats) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  runtime().services().vibration().Vibrate(kVibrationMs);
  if (GameManager* gm = GameManager::Instance()) {
    // The tab's own model slides to the middle, the other one off to its side.
    const std::pair<SkinPreview*, float> slides[] = {
        {gm->skinPreviewColor.Get(), hats ? kPreviewAside : 0.0f},
        {gm->skinPreview.Get(), hats ? 0.0f : -kPreviewAside},
    };
    for (const auto& [preview, x] : slides) {
      if (!preview) continue;
      // Switching tabs again within the 0.5 s slide would otherwise leave two tweens pulling the
      // same model to different places.
      runtime().tweens().Kill(preview->transform());
      runtime().tweens().MoveLocalX(preview->transform(), x, kPreviewSlideSeconds);
    }
  }
  // The open tab's own button is disabled, so only the other tab can be chosen.
  if (hatBtn) hatBtn->SetInteractable(!hats);
  if (colorBtn) colorBtn->SetInteractable(hats);
  for (const sf::Ref<sf::SceneObject>& o : hatsObj) {
    if (o) o->SetShown(hats);
  }
  for (const sf::Ref<sf::SceneObject>& o : colorsObj) {
    if (o) o->SetShown(!hats);
  }
}

void UIShop::Home() {
  runtime().services().vibration().Vibrate(kVibrationMs);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::MENU, kHomeDelay);
}

// Grants nothing: it reopens the buttons whose flags are set and puts the stored hat on again.
void UIShop::UpdateSkinUnlock() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  RefreshHatButtons(gm->SkinUsed());
  EquipHat(gm->SkinUsed());
}

void UIShop::UnlockTreasureSkin() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // TreasureSkin 0 grants hat 1 and 4 grants hat 5; a value of 5 would give 6 and is refused. The
  // check also bounds the index into skinBought, which needs at least six entries.
  const int hat = gm->TreasureSkin() + 1;
  if (hat < 1 || hat > kTreasureHats) {
    sf::Log::Warning("UIShop.UnlockTreasureSkin: no treasure hat after step " + std::to_string(hat - 1) +
                     "; nothing granted");
    return;
  }
  Vesk::Log("UIShop.UnlockTreasureSkin: hat " + std::to_string(hat));
  // Granted even when already owned (bought after it was chosen): it counts and is equipped again.
  gm->skinBought[static_cast<std::size_t>(hat)] = true;
  // The saturating add keeps a count at the int limit from overflowing.
  gm->SetTotalSkin(sf::AddSaturated(gm->TotalSkin(), 1));
  gm->SaveSkinBought();
  // Stored before the buttons are refreshed: the toggle turned on there can run Equip, which then
  // sees the hat as already worn and does not store it again.
  gm->SetSkinUsed(hat);
  RefreshHatButtons(hat);
  EquipHat(hat);
}

// Opens each hat whose flag is set and never locks one, so gaps are possible: with flags 0 and 4
// set, buttons 1 to 3 keep their state. It works from the skin list and the buttons themselves,
// not from the frame and toggle tables.
void UIShop::RefreshHatButtons(int equipped) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const std::shared_ptr<const sf::Sprite> normal = kFrameNormal < skinSpr.size() ? skinSpr[kFrameNormal] : nullptr;
  for (std::size_t i = 0; i < skin.size() && i < gm->skinBought.size(); ++i) {
    sf::SceneObject* button = skin[i].Get();
    if (!button || !gm->skinBought[i]) continue;
    if (sf::Image* frame = button->Get<sf::Image>(); frame && normal) frame->SetSprite(normal);
    if (sf::Toggle* toggle = ButtonToggle(*button)) toggle->SetInteractable(true);
    if (sf::SceneObject* lock = ButtonLock(*button)) lock->SetShown(false);
  }
  // An empty skin list returns without a warning; a missing button for the equipped hat is logged.
  if (equipped < 0 || static_cast<std::size_t>(equipped) >= skin.size() || !skin[static_cast<std::size_t>(equipped)]) {
    if (!skin.empty()) {
      sf::Log::Warning("UIShop: no button for hat " + std::to_string(equipped) +
                       "; the hat buttons show no equipped hat");
    }
    return;
  }
  sf::SceneObject& button = *skin[static_cast<std::size_t>(equipped)];
  // In its group this turns the other hat toggles off.
  if (sf::Toggle* toggle = ButtonToggle(button)) toggle->SetIsOn(true);
  // The equipped frame goes on last, because the loop above gave each owned button the normal one,
  // this button included.
  if (sf::Image* frame = button.Get<sf::Image>(); frame && kFrameEquipped < skinSpr.size()) {
    frame->SetSprite(skinSpr[kFrameEquipped]);
  }
}

// Sets every check mark rather than just two, so exactly the one at id stays on; an id with no
// mark hides them all. The marks are updated even without a session, while the level and the
// previews need one.
void UIShop::EquipHat(int id) {
  // The shop's toggles do not equip through listeners yet, so the grant puts the hat on here: the
  // check mark, the leader of the level behind the screens, and the hat preview.
  for (std::size_t i = 0; i < usedSkinCheck.size(); ++i) {
    if (usedSkinCheck[i]) usedSkinCheck[i]->SetShown(static_cast<int>(i) == id);
  }
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (squadfire::LevelController* level = gm->LevelController()) {
    level->ChangeHat(id);
  } else {
    Vesk::LogWarning("UIShop: no level; the hat shows on the leader of the next one");
  }
  for (SkinPreview* preview : {gm->skinPreview.Get(), gm->skinPreviewColor.Get()}) {
    if (preview) preview->SetSkin(id);
  }
}

}  // namespace squadfire
