// BulletFloor: what Bullet alone costs for a fight of the game's, the floor its frame is read
// against. A plain Bullet world holds the same bodies the game's fight holds, where they stand: a
// squad body is a dynamic capsule (radius 0.3, 1.6 m tall, its centre 0.8 m up, so a compound of one
// child, as the engine builds a body whose collider sits off its origin) of mass 1 that may not
// turn, an enemy a static capsule of the same size, and the road a static box 7 m wide and 0.4 m
// thick under them. Squad bodies (layer 9) never meet each other, as the game's layer matrix has
// it, through Bullet's own collision group and mask. It is stepped as the game steps: 60 frames a
// second, a fixed step of 0.02 s whenever one is owed, one step at a time; before each step every
// squad body is steered back toward the place it started from by its velocity, as the game steers
// its soldiers, so none of them falls asleep.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace squadfire {

class BulletFloor {
 public:
  BulletFloor(const std::vector<sf::Vec3>& squad, const std::vector<sf::Vec3>& enemies);
  ~BulletFloor();
  BulletFloor(const BulletFloor&) = delete;
  BulletFloor& operator=(const BulletFloor&) = delete;

  /// One 60 Hz frame: the physics steps it owes (none or one).
  void Frame();
  /// Times `episodes` episodes of FrameTimer::kEpisodeFrames frames; their median frame, in ms.
  double TimeFrames(int episodes);
  /// Physics steps taken so far.
  long steps() const { return steps_; }

 private:
  struct World;
  std::unique_ptr<World> world_;
  double time_ = 0;
  double physicsTime_ = 0;
  long steps_ = 0;
};

}  // namespace squadfire
