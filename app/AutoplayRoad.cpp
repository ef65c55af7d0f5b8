#include "app/AutoplayRoad.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace squadfire {

namespace {

// Layers as the squad prefabs set them: squad members on 9, enemies (and the base) on 10.
constexpr int kSquadLayer = 9;
constexpr int kEnemyLayer = 10;

// Something ahead that asks the squad to be somewhere, with how far ahead it is.
struct Wish {
  float distance = 0;
  float x = 0;
};

std::optional<Wish> GateWish(const RoadSight& road, const SteeringRules& rules) {
  // The nearest gate ahead: every panel within one gate's depth of the nearest panel.
  const PanelSight* nearest = nullptr;
  for (const auto& p : road.panels) {
    const float ahead = p.z - road.leaderZ;
    if (ahead < -0.3f || ahead > rules.lookAhead) continue;
    if (!nearest || p.z < nearest->z) nearest = &p;
  }
  if (!nearest) return std::nullopt;
  // The panel to take: the one leaving the bigger squad (the smaller, for a player choosing badly).
  const PanelSight* best = nullptr;
  for (const auto& p : road.panels) {
    if (std::abs(p.z - nearest->z) > rules.gateDepth) continue;
    const int value = SquadAfter(p, road.squad), bestValue = best ? SquadAfter(*best, road.squad) : 0;
    const bool better = rules.pickSmaller ? value < bestValue : value > bestValue;
    if (!best || better || (value == bestValue && std::abs(p.x - road.leaderX) < std::abs(best->x - road.leaderX))) {
      best = &p;
    }
  }
  return Wish{nearest->z - road.leaderZ, best->x};
}

std::optional<Wish> CaptiveWish(const RoadSight& road, const SteeringRules& rules) {
  const sf::Vec3* nearest = nullptr;
  for (const auto& c : road.captives) {
    const float ahead = c.z - road.leaderZ;
    if (ahead < -0.5f || ahead > rules.lookAhead) continue;
    if (!nearest || c.z < nearest->z) nearest = &c;
  }
  if (!nearest) return std::nullopt;
  // Steer into the middle of the group the nearest captive stands in.
  float sum = 0;
  int count = 0;
  for (const auto& c : road.captives) {
    if (std::abs(c.z - nearest->z) > 3.0f) continue;
    sum += c.x;
    ++count;
  }
  return Wish{nearest->z - road.leaderZ, sum / static_cast<float>(count)};
}

std::optional<Wish> BarrierWish(const RoadSight& road, const SteeringRules& rules) {
  // Barriers still in the squad's way: not yet behind the leader (the rearmost body).
  const BarrierSight* nearest = nullptr;
  for (const auto& b : road.barriers) {
    const float ahead = b.z - road.leaderZ;
    if (ahead + b.halfDepth < -0.6f || ahead - b.halfDepth > rules.lookAhead) continue;
    if (!nearest || b.z < nearest->z) nearest = &b;
  }
  if (!nearest) return std::nullopt;
  // Every barrier across the road at that depth, as blocked spans; pick the widest free span.
  std::vector<std::pair<float, float>> blocked;
  for (const auto& b : road.barriers) {
    if (std::abs(b.z - nearest->z) > b.halfDepth + nearest->halfDepth + 0.5f) continue;
    blocked.emplace_back(b.x - b.halfWidth - rules.barrierMargin, b.x + b.halfWidth + rules.barrierMargin);
  }
  std::sort(blocked.begin(), blocked.end());
  const float edge = rules.roadHalfWidth + rules.barrierMargin;  // the kerbs, as far as the squad goes
  float bestX = road.leaderX, bestRoom = -1, from = -edge;
  auto consider = [&](float lo, float hi) {
    const float room = hi - lo;
    if (room <= 0) return;
    // Prefer the side with more room; between equal rooms, the one nearer the squad.
    const float mid = std::clamp((lo + hi) * 0.5f, -rules.roadHalfWidth, rules.roadHalfWidth);
    if (room > bestRoom + 0.01f ||
        (std::abs(room - bestRoom) <= 0.01f && std::abs(mid - road.leaderX) < std::abs(bestX - road.leaderX))) {
      bestRoom = room;
      bestX = mid;
    }
  };
  for (const auto& [lo, hi] : blocked) {
    consider(from, lo);
    from = std::max(from, hi);
  }
  consider(from, edge);
  return Wish{nearest->z - nearest->halfDepth - road.leaderZ, bestX};
}

std::optional<Wish> EnemyWish(const RoadSight& road, const SteeringRules& rules) {
  float sum = 0, nearest = rules.lookAhead + 1;
  int count = 0;
  for (const auto& e : road.enemies) {
    const float ahead = e.z - road.leaderZ;
    if (ahead < 0 || ahead > rules.lookAhead) continue;
    sum += e.x;
    ++count;
    nearest = std::min(nearest, ahead);
  }
  if (count == 0) return std::nullopt;
  // A strong squad walks at the enemies; a weak one keeps to the middle of the road.
  const float x = road.squad >= count ? sum / static_cast<float>(count) : 0.0f;
  return Wish{nearest, x};
}

float ParseAmount(std::string_view digits, bool& ok) {
  int value = 0;
  const char* end = digits.data() + digits.size();
  auto [p, ec] = std::from_chars(digits.data(), end, value);
  ok = ec == std::errc() && p == end && value > 0;
  return static_cast<float>(value);
}

}  // namespace

int SquadAfter(const PanelSight& panel, int squad) {
  // A multiplying gate copies every body, the leader included.
  return panel.multiplies ? (squad + 1) * panel.amount - 1 : squad + panel.amount;
}

std::optional<PanelSight> ReadPanelLabel(const std::string& text) {
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  PanelSight p;
  if (t.starts_with("+")) {
    t.remove_prefix(1);
  } else if (t.starts_with("x") || t.starts_with("X")) {
    t.remove_prefix(1);
    p.multiplies = true;
  } else if (t.starts_with("\xC3\x97")) {  // the multiplication sign
    t.remove_prefix(2);
    p.multiplies = true;
  } else {
    return std::nullopt;
  }
  bool ok = false;
  p.amount = static_cast<int>(ParseAmount(t, ok));
  if (!ok) return std::nullopt;
  return p;
}

float ChooseTargetX(const RoadSight& road, const SteeringRules& rules) {
  if (!road.squadSeen) return 0;
  if (road.finishZ && *road.finishZ < road.leaderZ) return 0;  // past the finish the squad is led
  // The nearest wish wins; a barrier wins over anything not clearly nearer than it.
  std::optional<Wish> chosen;
  for (auto wish : {GateWish(road, rules), CaptiveWish(road, rules), EnemyWish(road, rules)}) {
    if (wish && (!chosen || wish->distance < chosen->distance)) chosen = wish;
  }
  if (auto barrier = BarrierWish(road, rules); barrier && (!chosen || barrier->distance < chosen->distance + 2.0f)) {
    chosen = barrier;
  }
  const float x = chosen ? chosen->x : 0.0f;
  return std::clamp(x, -rules.roadHalfWidth, rules.roadHalfWidth);
}

RoadSight LookAtRoad(sf::Scene& scene) {
  RoadSight road;
  sf::SceneObject* leader = nullptr;
  for (sf::SceneObject* o : scene.AllTagged("Player")) {
    if (o->Get<sf::RigidBody>()) {
      leader = o;
      break;
    }
  }
  if (leader) {
    road.squadSeen = true;
    road.leaderX = leader->transform().position().x;
    road.leaderZ = leader->transform().position().z;
    // The bubble above the squad: its text is the soldier count a player reads.
    if (sf::Transform* squadRoot = leader->transform().parent()) {
      for (sf::Text* text : squadRoot->object().GetAllBelow<sf::Text>()) {
        if (text->object().name() != "Count") continue;
        int n = 0;
        const std::string& s = text->text();
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (ec == std::errc()) road.squad = n;
        break;
      }
    }
  }
  for (sf::WorldText* label : scene.All<sf::WorldText>()) {
    if (auto panel = ReadPanelLabel(label->text)) {
      const sf::Vec3 at = label->transform().position();
      panel->x = at.x;
      panel->z = at.z;
      road.panels.push_back(*panel);
    }
  }
  for (sf::SceneObject* o : scene.AllTagged("Ally")) {
    if (o->layer() != kSquadLayer) road.captives.push_back(o->transform().position());
  }
  for (sf::SceneObject* o : scene.AllTagged("Obstacle")) {
    BarrierSight b;
    const sf::Vec3 at = o->transform().position();
    b.x = at.x;
    b.z = at.z;
    b.halfWidth = b.halfDepth = 0.5f;
    if (auto* box = o->Get<sf::BoxCollider>()) {
      const sf::Vec3 scale = o->transform().worldScale();
      b.halfWidth = std::abs(box->size().x * scale.x) * 0.5f;
      b.halfDepth = std::abs(box->size().z * scale.z) * 0.5f;
    }
    road.barriers.push_back(b);
  }
  for (sf::CapsuleCollider* body : scene.All<sf::CapsuleCollider>()) {
    if (body->object().layer() == kEnemyLayer) road.enemies.push_back(body->transform().position());
  }
  for (sf::SceneObject* o : scene.AllTagged("Finish")) {
    road.finishZ = o->transform().position().z;
    break;
  }
  return road;
}

}  // namespace squadfire
