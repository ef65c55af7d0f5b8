// Road: the stage's road, built from its length when it is created. It lays the surface, a kerb
// on each side and the centre dashes as the first children of its object (before the finish, the
// base and the items a stage places on the road), and sizes the object's BoxCollider, the ground
// the squad runs on, to the surface. The road runs along +z from `start`; the squad stands at the
// origin and the road scrolls toward -z under it. Main thread only.
#pragma once

#include <memory>

#include "engine/assets/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldRange.h"

namespace squadfire {

class Road : public sf::Component {
 public:
  /// Width of the surface between the kerbs.
  static constexpr double kWidth = 7;
  /// Road z from one centre dash to the next.
  static constexpr int kDashSpacing = 8;

  /// Length of the road from `start` to its far end.
  float length = 0;
  /// A road's lengths: the longest shipped road is 336; 2000 takes the squad about five minutes at
  /// its road speed of 7, well inside the autoplay's twenty minutes a level.
  static constexpr sf::FieldRange kLengthRange{1, 2000};
  /// Road z where it begins: behind the squad, so it reaches under the camera.
  float start = -15;
  /// Where a road may begin: at the squad or up to 100 behind it (every shipped road: -15).
  static constexpr sf::FieldRange kStartRange{-100, 0};
  /// Centre dashes lie every kDashSpacing from z 0 while their centre is short of this z.
  float dashesEnd = 0;
  /// Where the dashes may end: within the longest road, so at most 250 dashes.
  static constexpr sf::FieldRange kDashesEndRange{0, 2000};
  /// The surface's material (empty: Materials/World/Road).
  std::shared_ptr<const sf::Material> surface;
  /// The left kerb's material (empty: Materials/World/KerbRed).
  std::shared_ptr<const sf::Material> kerbLeft;
  /// The right kerb's material (empty: Materials/World/Kerb).
  std::shared_ptr<const sf::Material> kerbRight;
  /// The dashes' material (empty: Materials/World/RoadDash).
  std::shared_ptr<const sf::Material> dash;

  /// Builds the surface, the kerbs, the dashes and the ground collider.
  void Created() override;

  /// Declares the designer-set fields above.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
