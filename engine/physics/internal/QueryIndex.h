// QueryIndex: the world's Bullet objects listed by the layers of the colliders they stand for,
// each with a copy of its broadphase box as Bullet last left it. An overlap query then visits only
// the objects of the layers it asks for (a soldier looking for enemies skips its squad-mates),
// and gets them in exactly the order in which a walk of Bullet's broadphase would have met them:
// the queries' answers, and so the game, stay what they were.
//
// Bullet's broadphase walks its two trees (moving objects, then resting ones) depth first, the
// second child of each node before the first; an object's place in that walk is its set and the
// path from the root to its leaf, read at query time from the leaves' parent links.
//
// The boxes are copied whenever the world changes one: after each object's box update, when an
// object joins, and after every step (Bullet updates boxes inside the step). Internal to
// engine/physics; main thread only.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <cstdint>
#include <vector>

namespace sf::detail {

struct PairEntry;

class QueryIndex {
 public:
  /// Lists `entry` (its Bullet object in the broadphase) under `layers` (none: not listed), or
  /// moves it there; a newly listed entry's box is copied.
  void Place(PairEntry& entry, std::uint32_t layers);
  /// Unlists `entry`; call before its Bullet object leaves the broadphase.
  void Remove(PairEntry& entry);
  /// Copies the box of `entry` again (Bullet has just updated it).
  void Refresh(PairEntry& entry);
  /// Copies every box again (after a step).
  void RefreshAll();

  /// The listed entries on a layer of `mask` whose broadphase box meets `bounds`, in the order of
  /// a walk of Bullet's broadphase. False when that order cannot be told (a tree deeper than 64):
  /// walk the broadphase instead.
  bool Collect(const btDbvtVolume& bounds, std::uint32_t mask, std::vector<PairEntry*>& out);
  /// How many listed entries lie on a layer of `mask` (entries on several layers counted once each).
  std::size_t CountIn(std::uint32_t mask) const;
  std::size_t size() const { return listed_; }

 private:
  // One list per layer, its boxes by coordinate (a scan tests four at a time).
  struct List {
    std::vector<float> minX, minY, minZ, maxX, maxY, maxZ;
    std::vector<PairEntry*> entries;
    std::size_t size() const { return entries.size(); }
  };
  struct Found {
    int set;
    std::uint64_t path;
    PairEntry* entry;
  };
  static constexpr int kMixed = 32;  // the list of entries whose colliders lie on several layers
  static void Copy(List& list, std::size_t slot);
  /// Appends the entries of `list` whose boxes meet `bounds` (and, for the mixed list, `mask`).
  bool Scan(const List& list, const btDbvtVolume& bounds, std::uint32_t mask);

  std::array<List, 33> lists_;
  std::size_t listed_ = 0;
  std::vector<unsigned char> hits_;
  std::vector<Found> found_;
};

}  // namespace sf::detail
