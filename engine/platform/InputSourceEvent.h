// The vocabulary input sources speak: key codes and input events. A window turns its own events
// (SDL's) into these; a script builds them directly. Positions are screen pixels with the origin at
// the BOTTOM-LEFT of the screen and y pointing up — window code flips a top-left y with FlipY.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Math.h"

namespace sf {

/// Keys the game may ask about. Back is the phone's back key; Escape is its desktop equivalent.
enum class KeyCode : std::uint8_t {
  Unknown = 0,
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // clang-format on
  Space,
  Enter,
  Escape,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  Back,
  Count  // not a key: the number of codes
};

/// Number of key codes, for tables indexed by KeyCode.
inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

/// One thing that happened to a pointer (a finger or the mouse) or a key.
struct InputEvent {
  enum class Kind : std::uint8_t {
    PointerDown,  // pointer `pointer` touched down at `position`
    PointerMove,  // pointer `pointer` moved to `position` (a mouse may move while not down)
    PointerUp,    // pointer `pointer` lifted (at `position` when hasPosition, else where it was)
    KeyDown,      // `key` went down (repeats of a held key are ignored)
    KeyUp,        // `key` went up
    Cancel,       // every pointer and key let go without a click (focus lost, app paused)
  };

  Kind kind = Kind::PointerMove;
  /// Which finger; the mouse is pointer 0, as is the scripted pointer.
  int pointer = 0;
  /// Screen pixels, origin bottom-left, y up.
  Vec2 position{0};
  /// Whether a PointerUp carries its own position.
  bool hasPosition = true;
  KeyCode key = KeyCode::Unknown;

  /// A pointer touching down.
  static InputEvent Down(int pointer, Vec2 at) { return {Kind::PointerDown, pointer, at, true, KeyCode::Unknown}; }
  /// A pointer moving.
  static InputEvent Move(int pointer, Vec2 to) { return {Kind::PointerMove, pointer, to, true, KeyCode::Unknown}; }
  /// A pointer lifting where it last was.
  static InputEvent Up(int pointer) { return {Kind::PointerUp, pointer, Vec2(0), false, KeyCode::Unknown}; }
  /// A pointer lifting at a known place.
  static InputEvent UpAt(int pointer, Vec2 at) { return {Kind::PointerUp, pointer, at, true, KeyCode::Unknown}; }
  /// A key going down.
  static InputEvent PressKey(KeyCode key) { return {Kind::KeyDown, 0, Vec2(0), false, key}; }
  /// A key going up.
  static InputEvent ReleaseKey(KeyCode key) { return {Kind::KeyUp, 0, Vec2(0), false, key}; }
  /// Everything let go.
  static InputEvent CancelAll() { return {Kind::Cancel, 0, Vec2(0), false, KeyCode::Unknown}; }

  /// A point given with a top-left origin (window systems) in the bottom-left convention.
  static Vec2 FlipY(Vec2 topLeft, int screenHeight) {
    return {topLeft.x, static_cast<float>(screenHeight) - topLeft.y};
  }
};

}  // namespace sf
