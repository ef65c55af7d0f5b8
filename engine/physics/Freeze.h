// Freeze: which axes of a rigid body the simulation may not change. A small bit set; combine
// with | and test with Has(). World axes, like the body's velocity.
#pragma once

#include <cstdint>

namespace sf {

/// Axes of a body held still: position along x, y, z and rotation about x, y, z (world axes).
enum class Freeze : std::uint8_t {
  None = 0,
  PositionX = 1 << 0,
  PositionY = 1 << 1,
  PositionZ = 1 << 2,
  RotationX = 1 << 3,
  RotationY = 1 << 4,
  RotationZ = 1 << 5,
  Position = PositionX | PositionY | PositionZ,
  Rotation = RotationX | RotationY | RotationZ,
  All = Position | Rotation,
};

/// Both sets of axes.
constexpr Freeze operator|(Freeze a, Freeze b) {
  return static_cast<Freeze>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
/// The axes in both sets.
constexpr Freeze operator&(Freeze a, Freeze b) {
  return static_cast<Freeze>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
/// Every axis not in the set.
constexpr Freeze operator~(Freeze a) { return static_cast<Freeze>(~static_cast<std::uint8_t>(a) & 0x3F); }
/// Adds axes to a set.
constexpr Freeze& operator|=(Freeze& a, Freeze b) { return a = a | b; }
/// Whether every axis of `axes` is in `set`.
constexpr bool Has(Freeze set, Freeze axes) { return (set & axes) == axes && axes != Freeze::None; }

}  // namespace sf
