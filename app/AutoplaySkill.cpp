#include "app/AutoplaySkill.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace squadfire {

namespace {

// Mixed into the run's seed so the casual player's coin flips do not follow the game's own.
constexpr std::uint64_t kCasualSeedMix = 0x9e3779b97f4a7c15ull;

}  // namespace

std::optional<AutoplaySkill> ParseAutoplaySkill(std::string_view name) {
  if (name == "best") return AutoplaySkill::Best;
  if (name == "casual") return AutoplaySkill::Casual;
  if (name == "worst") return AutoplaySkill::Worst;
  if (name == "blind") return AutoplaySkill::Blind;
  return std::nullopt;
}

CasualPlayer::CasualPlayer(std::uint64_t seed) : random_(seed ^ kCasualSeedMix) {}

RoadSight CasualPlayer::Look(const RoadSight& road, const SteeringRules& rules) {
  RoadSight seen = road;
  // It does not leave its line for captives: those in its path it runs into anyway.
  seen.captives.clear();
  // A barrier is noticed only when it is close.
  std::erase_if(seen.barriers, [&](const BarrierSight& b) { return b.z - b.halfDepth - road.leaderZ > kBarrierSight; });

  // The nearest gate ahead, as the best player finds it.
  const PanelSight* nearest = nullptr;
  for (const auto& p : road.panels) {
    const float ahead = p.z - road.leaderZ;
    if (ahead < -0.3f || ahead > rules.lookAhead) continue;
    if (!nearest || p.z < nearest->z) nearest = &p;
  }
  if (!nearest) {
    lastGateZ_.reset();  // the last gate is behind; the next one in sight is a new one
    return seen;
  }
  std::vector<PanelSight> gate;
  for (const auto& p : road.panels) {
    if (std::abs(p.z - nearest->z) <= rules.gateDepth) gate.push_back(p);
  }
  std::sort(gate.begin(), gate.end(), [](const PanelSight& a, const PanelSight& b) { return a.x < b.x; });

  // A gate it has not met yet (the same gate only comes nearer): decide once where to go.
  if (!lastGateZ_ || nearest->z > *lastGateZ_ + rules.gateDepth) {
    ++gates_;
    if (random_.Value() < kRandomPickShare) {
      ++randomPicks_;
      // A lone panel may as well be passed by as taken; of a gate's panels, any one.
      const int options = static_cast<int>(gate.size()) + (gate.size() == 1 ? 1 : 0);
      const int pick = random_.Range(0, options);
      chosenX_ = pick < static_cast<int>(gate.size()) ? gate[static_cast<std::size_t>(pick)].x : road.leaderX;
      passBy_ = pick >= static_cast<int>(gate.size());
    } else {
      const PanelSight* best = &gate.front();
      for (const auto& p : gate) {
        if (SquadAfter(p, road.squad) > SquadAfter(*best, road.squad)) best = &p;
      }
      chosenX_ = best->x;
      passBy_ = false;
    }
  }
  lastGateZ_ = nearest->z;

  // Only the chosen panel of this gate stays in its eyes (none when it passes a lone panel by).
  std::erase_if(seen.panels, [&](const PanelSight& p) {
    return std::abs(p.z - nearest->z) <= rules.gateDepth && (passBy_ || std::abs(p.x - chosenX_) > 0.01f);
  });
  return seen;
}

}  // namespace squadfire
