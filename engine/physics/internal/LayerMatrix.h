// LayerMatrix: which of the 32 layers collide with which. Symmetric; all collide by default.
// Internal to engine/physics.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace sf::detail {

class LayerMatrix {
 public:
  LayerMatrix() { masks_.fill(0xFFFFFFFFu); }

  /// Sets both directions of the pair; layers must be 0..31.
  void Set(int a, int b, bool collide) {
    if (collide) {
      masks_[a] |= 1u << b;
      masks_[b] |= 1u << a;
    } else {
      masks_[a] &= ~(1u << b);
      masks_[b] &= ~(1u << a);
    }
  }
  bool Collide(int a, int b) const { return (masks_[a] >> b) & 1u; }
  /// Whether any layer of `a` collides with any layer of `b` (bit sets).
  bool AnyCollide(std::uint32_t a, std::uint32_t b) const {
    // Asked for every pair the broadphase meets: most sides stand on one layer.
    for (; a != 0; a &= a - 1) {
      if (masks_[static_cast<std::size_t>(std::countr_zero(a))] & b) return true;
    }
    return false;
  }

 private:
  std::array<std::uint32_t, 32> masks_;
};

}  // namespace sf::detail
