// Input as the game sees it: the primary pointer, the horizontal pointer axis, the back key and
// other keys, read once per frame from an input source (the window's queue, or a script when
// headless). Reached through runtime().input(). Main thread only; the state read during a frame is
// the state BeginFrame built at the start of it, and does not change until the next BeginFrame.
//
// Coordinates are screen pixels with the origin at the BOTTOM-LEFT of the screen, y up.
//
// The primary pointer is the first finger down (or the mouse). A finger that touches while the
// primary one is down never becomes primary; once the primary lifts, the next finger to touch
// down is. With multi-touch off (Screen::SetMultiTouchEnabled(false)) the other fingers are not
// seen at all; with it on they are listed in touches().
//
// When several events of the primary pointer arrive in one frame, both pointerDown() and
// pointerUp() may be true: pointerHeld() tells the order (held: it was let go, then pressed again;
// not held: pressed, then let go — a tap within one frame).
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/InputSource.h"

namespace sf {

class Screen;
class ScriptedInputSource;

/// One finger (or the mouse) that is down, or went up this frame.
struct Touch {
  enum class Phase : std::uint8_t { Pressed, Moved, Still, Lifted };
  int pointer = 0;
  Vec2 position{0};       // screen pixels, bottom-left origin
  Vec2 startPosition{0};  // where it touched down
  Phase phase = Phase::Pressed;
};

class Input {
 public:
  /// The horizontal axis is pixels × (kAxisReferenceWidth / screen width) × kAxisScale, so a
  /// sweep across the whole screen reads the same on every screen width (108 in total).
  static constexpr float kAxisReferenceWidth = 1080;
  static constexpr float kAxisScale = 0.1f;

  Input() = default;
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // --- sources ---
  /// Reads from `source` from the next frame on (nullptr: no input at all, the headless default).
  void SetSource(std::shared_ptr<InputSource> source);
  InputSource* source() const { return source_.get(); }
  /// Installs a fresh scripted source and returns it (for headless runs and tests).
  ScriptedInputSource& UseScript();

  /// The screen whose width scales the axis and whose switch turns multi-touch on or off
  /// (nullptr: a 1080-pixel-wide screen, multi-touch on). Screen attaches itself.
  void AttachScreen(Screen* screen) { screen_ = screen; }
  const Screen* screen() const { return screen_; }

  /// Polls the source and builds this frame's state. Once per frame, by the main loop.
  void BeginFrame();
  /// Input frames begun so far (the first is 1).
  std::uint64_t frame() const { return frame_; }

  // --- the primary pointer ---
  /// It went down this frame.
  bool pointerDown() const { return down_; }
  /// It went up (or was cancelled) this frame.
  bool pointerUp() const { return up_; }
  /// It went away this frame without a click (focus lost, app paused).
  bool pointerCanceled() const { return canceled_; }
  /// It is down now.
  bool pointerHeld() const { return held_; }
  /// Where it is now, or where it was last seen (screen pixels, bottom-left origin, y up).
  Vec2 pointerPosition() const { return position_; }
  /// Where it went down (the current press, or the last one).
  Vec2 pressPosition() const { return pressPosition_; }
  /// Its movement in pixels since the last frame; zero unless it is held.
  Vec2 pointerDelta() const { return delta_; }
  /// Horizontal movement since the last frame: pixels × (1080 / screen width) × 0.1.
  /// 0 when the pointer did not move or is not held (including the frame it lifts).
  float horizontalAxis() const { return axis_; }

  // --- every finger ---
  /// Fingers down or lifted this frame: the primary one first, then (multi-touch on) the others.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Whether fingers other than the primary are seen (the screen's switch).
  bool multiTouchEnabled() const;

  // --- keys ---
  /// The back key (Escape on desktop) went down this frame.
  bool backPressed() const { return KeyDown(KeyCode::Back) || KeyDown(KeyCode::Escape); }
  /// `key` went down this frame.
  bool KeyDown(KeyCode key) const { return keysDown_.test(Index(key)); }
  /// `key` is down now.
  bool KeyHeld(KeyCode key) const { return keysHeld_.test(Index(key)); }
  /// `key` went up this frame.
  bool KeyUp(KeyCode key) const { return keysUp_.test(Index(key)); }

 private:
  static std::size_t Index(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyCodeCount ? i : 0;
  }
  void Apply(const InputEvent& event);
  void PointerDownEvent(const InputEvent& event);
  void PointerMoveEvent(const InputEvent& event);
  void PointerUpEvent(const InputEvent& event);
  void CancelEvent();
  Touch* FindTouch(int pointer);
  bool IsIgnored(int pointer) const;

  std::shared_ptr<InputSource> source_;
  Screen* screen_ = nullptr;
  Vec2 anchor_{0};                  // where this frame's movement is measured from
  std::vector<InputEvent> events_;  // reused each frame
  std::uint64_t frame_ = 0;

  bool down_ = false, up_ = false, canceled_ = false, held_ = false;
  int primary_ = -1;  // pointer id of the primary finger while held
  Vec2 position_{0}, pressPosition_{0}, delta_{0};
  float axis_ = 0;
  std::vector<Touch> touches_;  // primary first when held
  std::vector<int> ignored_;    // fingers down that are not seen (multi-touch off)

  std::bitset<kKeyCodeCount> keysDown_, keysHeld_, keysUp_;
};

}  // namespace sf
