// CoinFlight: the coin burst that pays a reward on the win, lose and shop screens. Six coin icons jump
// out of the middle of their anchors, then fly one after another to the coin counter; each one
// that lands adds a sixth of the reward (rounded down) to the player's coins, and the last one
// sets the exact total, so the rounding remainder always arrives with it and nothing is lost.
//
// Input stays blocked from the throw until the next screen state has been entered (the screen
// manager's switch hides the blocker), unless the screen unblocks it when the last coin lands. Main thread only; the
// coins are driven by game-time tweens on the coin icons themselves, so destroying the screen drops a flight in
// progress.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRect.h"

namespace squadfire {

/// What one flight pays: `part` coins for each coin but the last, then `total` coins exactly.
struct CoinPayment {
  /// Added to the player's coins by each coin before the last.
  int part = 0;
  /// The player's coins once the last coin has landed.
  int total = 0;
};

/// Throws `coins` at `target` for `screen` and pays `payment` as they land, showing the player's
/// coins in `playerCoin` after each. With no coin icon at all the total is paid at once (and a
/// warning logged), so a broken screen never loses the reward; a missing target keeps the coins
/// where their burst left them, still paying on time. `afterLast`, when given, runs once the total
/// has been paid (the last coin landed, or at once without coin icons).
void FlyCoins(sf::Component& screen, const std::vector<sf::Ref<sf::WidgetRect>>& coins,
              const sf::Ref<sf::SceneObject>& target, CoinPayment payment, const sf::Ref<sf::Text>& playerCoin,
              std::function<void()> afterLast = {});

/// The payment of `reward` coins over the `money` the player has now, in six landings.
CoinPayment SplitReward(int money, int reward);

}  // namespace squadfire
