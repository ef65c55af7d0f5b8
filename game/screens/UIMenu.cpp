/*
 * Coins and upgrade levels flow from GameManager into labels and button states, and purchases flow
 * back the same way. The three upgrade handlers share Buy, which checks level and price afresh,
 * stores the result and calls EnableUI, so what is shown follows what was stored. Ally and
 * hit-point purchases also go to the current leader, because its level is already built and would
 * otherwise not show them.
 */
#include "game/screens/UIMenu.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/Enums.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/Player.h"
#include "game/services/AudioManager.h"

namespace squadfire {

namespace {
constexpr int kVibrationMs = 25;
constexpr const char* kMax = "MAX";

// The widgets have no look of their own for "cannot be pressed"; the price tag under the price
// text fades instead, so the player sees at once which upgrades the coins reach.
constexpr float kUnaffordableOpacity = 0.4f;

void SetText(const sf::Ref<sf::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// The leader raises its own hit points to the new level at once. The squad leader is still being
// built; until it can do this, its hit points catch up when the next level is built.
template <class Leader>
void RaiseHitPoints(Leader& leader) {
  // Decided at compile time. Because Leader is a template parameter, the branch not taken is never
  // instantiated, so a leader type without UpgradeHP still compiles; in a plain function the call
  // would be an error.
  if constexpr (requires(Leader & l) { l.UpgradeHP(); }) {
    leader.UpgradeHP();
  } else {
    Vesk::LogWarning("UIMenu: the leader cannot take the hit-point upgrade yet; it applies from the next level");
  }
}

// Null when the session, its level or the level's player is absent. Buy then only stores the new
// upgrade level.
Player* CurrentLeader() {
  GameManager* gm = GameManager::Instance();
  LevelController* level = gm ? gm->LevelController() : nullptr;
  return level ? level->player.Get() : nullptr;
}
}  // namespace

void UIMenu::Describe(sf::ComponentType& t) {
  sf::AddField(t, "money", &UIMenu::money);
  sf::AddField(t, "settings", &UIMenu::settings);
  sf::AddField(t, "play", &UIMenu::play);
  sf::AddField(t, "shop", &UIMenu::shop);
  sf::AddField(t, "upAlly", &UIMenu::upAlly);
  sf::AddField(t, "upHP", &UIMenu::upHP);
  sf::AddField(t, "upCoin", &UIMenu::upCoin);
  sf::AddField(t, "allyPrice", &UIMenu::allyPrice);
  sf::AddField(t, "HPPrice", &UIMenu::HPPrice);
  sf::AddField(t, "coinPrice", &UIMenu::coinPrice);
  sf::AddField(t, "allyLvl", &UIMenu::allyLvl);
  sf::AddField(t, "HPLvl", &UIMenu::HPLvl);
  sf::AddField(t, "coinLvl", &UIMenu::coinLvl);
}

void UIMenu::Created() { WireButtons(); }

void UIMenu::Started() { WireButtons(); }

void UIMenu::WireButtons() {
  if (wired_) return;
  // Holds pointers to the fields, so the loop can test each reference before adding a listener to
  // its button.
  const std::pair<sf::Ref<sf::Button>*, void (UIMenu::*)()> wiring[] = {
      {&settings, &UIMenu::Setting},   {&play, &UIMenu::Play},      {&shop, &UIMenu::Shop},
      {&upAlly, &UIMenu::UpgradeAlly}, {&upHP, &UIMenu::UpgradeHP}, {&upCoin, &UIMenu::UpgradeCoin},
  };
  for (auto& [button, handler] : wiring) {
    if (!*button) continue;
    wired_ = true;
    sf::Ref<UIMenu> self(this);
    (*button)->AddListener([self, handler = handler] {
      if (self) (self.Get()->*handler)();
    });
  }
}

void UIMenu::EnableUI() {
  Vesk::Log("UIMenu.EnableUI");
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    Vesk::LogWarning("UIMenu: no session; the menu keeps what it shows");
    return;
  }
  const int coins = gm->Money();
  SetText(money, std::to_string(coins));
  // The row order, ally, HP, coin, is also the index into tagOpacity_, so rows must not be
  // reordered on their own. The widget members are references to the fields, not copies.
  const struct {
    int level;
    const sf::Ref<sf::Button>& button;
    const sf::Ref<sf::Text>& price;
    const sf::Ref<sf::Text>& lvl;
  } rows[] = {
      {gm->UpgradeAlly(), upAlly, allyPrice, allyLvl},
      {gm->UpgradeHP(), upHP, HPPrice, HPLvl},
      {gm->UpgradeCoin(), upCoin, coinPrice, coinLvl},
  };
  for (int i = 0; i < 3; ++i) {
    const auto& row = rows[i];
    const bool open = row.level < maxUpgrade;
    // Having exactly the price is enough: level 2 costs 150 × 2 + 100 = 400, so 400 coins enable
    // the button and 399 do not. At level 6 the row is closed whatever the coins, and both texts
    // read "MAX".
    const bool buyable = open && coins >= Price(row.level);
    if (row.button) row.button->SetInteractable(buyable);
    ShowPriceTag(i, row.price, buyable);
    SetText(row.price, open ? std::to_string(Price(row.level)) : kMax);
    SetText(row.lvl, open ? std::to_string(row.level) : kMax);
  }
}

void UIMenu::ShowPriceTag(int row, const sf::Ref<sf::Text>& price, bool buyable) {
  // The tag is the image on the object directly above the price text in the hierarchy. If the
  // text, its parent or the image is missing, nothing fades.
  sf::Transform* holder = price ? price->transform().parent() : nullptr;
  sf::Image* tag = holder ? holder->object().Get<sf::Image>() : nullptr;
  if (!tag) return;
  // The designed opacity is read once, before the menu first changes it.
  float& designed = tagOpacity_[static_cast<std::size_t>(row)];
  // Reading the opacity again later would pick up a faded value and compound it: a designed 0.8
  // fades to 0.32, and a second reading would take that down to 0.128.
  if (designed < 0) designed = tag->alpha();
  tag->SetAlpha(buyable ? designed : designed * kUnaffordableOpacity);
}

void UIMenu::Play() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  runtime().services().vibration().Vibrate(kVibrationMs);
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::INGAME, 0);
  GameManager* gm = GameManager::Instance();
  // Without a session the event is still sent, as "Level0".
  const int levelNumber = gm ? gm->Level() : 0;
  runtime().services().analytics().ProgressionEvent(sf::ProgressionStatus::Start,
                                                    "Level" + std::to_string(levelNumber));
}

void UIMenu::Setting() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  runtime().services().vibration().Vibrate(kVibrationMs);
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::SETTINGS, 0);
}

void UIMenu::Shop() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  runtime().services().vibration().Vibrate(kVibrationMs);
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::SHOP, 0);
}

void UIMenu::UpgradeAlly() { Buy(Upgrade::Ally); }

void UIMenu::UpgradeHP() { Buy(Upgrade::HP); }

void UIMenu::UpgradeCoin() { Buy(Upgrade::Coin); }

void UIMenu::Buy(Upgrade upgrade) {
  // The sound comes first, so a refused purchase still answers the tap.
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::BUY);
  runtime().services().vibration().Vibrate(kVibrationMs);
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const int level = upgrade == Upgrade::Ally ? gm->UpgradeAlly()
                    : upgrade == Upgrade::HP ? gm->UpgradeHP()
                                             : gm->UpgradeCoin();
  // Priced from the level before the purchase: going from 3 to 4 costs 150 × 3 + 100 = 550.
  const int price = Price(level);
  // Tested against the current coins, not the button state, which dates from the last EnableUI.
  // Passing it also means the subtraction below cannot take the coins under zero.
  if (gm->Money() < price) return;
  if (level >= maxUpgrade) return;
  // Coins and level reach the disk in one write: a kill never leaves one without the other.
  const sf::PrefsStore::FlushGroup purchase(runtime().prefs());
  gm->SetMoney(gm->Money() - price);
  switch (upgrade) {
    case Upgrade::Ally:
      // The level is stored before the leader is told, so a leader that reads it from the session
      // finds the new one. The cap check above keeps level + 1 within maxUpgrade.
      gm->SetUpgradeAlly(level + 1);
      if (Player* leader = CurrentLeader()) leader->UpgradeAlly();
      break;
    case Upgrade::HP:
      gm->SetUpgradeHP(level + 1);
      if (Player* leader = CurrentLeader()) RaiseHitPoints(*leader);
      break;
    // No leader call here, since this bonus changes nothing in the waiting squad.
    case Upgrade::Coin: gm->SetUpgradeCoin(level + 1); break;
  }
  // Every row is refreshed, not just the one bought, because the coins spent may put the others
  // out of reach. With 650 coins at level 1, paying 250 leaves 400, exactly the price of the next
  // step.
  EnableUI();
}

}  // namespace squadfire
