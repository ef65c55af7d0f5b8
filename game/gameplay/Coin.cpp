/*
 * Turns a reward amount into display text and writes it to the linked text, or logs the amount
 * when no text is linked.
 */
#include "game/gameplay/Coin.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"

namespace squadfire {

void Coin::Describe(sf::ComponentType& t) {
  sf::AddField(t, "coinText", &Coin::coinText);
  t.Message("SetCoin", &Coin::SetCoin);
}

// Depends on the amount alone, so no Coin object is needed.
std::string Coin::CoinText(int coin) { return "+" + std::to_string(coin) + " <sprite=2>"; }

void Coin::SetCoin(int coin) {
  if (!coinText) {
    sf::Log::Warning("Coin on \"" + object().name() + "\" has no coinText; the reward " + std::to_string(coin) +
                     " is not shown");
    return;
  }
  coinText->SetText(CoinText(coin));
}

}  // namespace squadfire
