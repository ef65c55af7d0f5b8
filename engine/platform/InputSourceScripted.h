// ScriptedInputSource: input for headless runs and tests. Actions are queued for chosen frames and
// handed over when Input polls that frame; several actions on one frame arrive in queue order.
//
// Actions go to the script's cursor frame. The cursor starts at "the next frame polled" and never
// falls behind it, so a script written between frames always lands on the coming frame:
//
//   script.PointerDown(540, 960)         // pressed on the next frame
//         .MoveOver({740, 960}, 10)      // then moved on each of the 10 frames after it
//         .Then().PointerUp();           // released on the frame after the last move
//
// Then(n) moves the cursor n frames later; AtFrame(f) puts it on input frame f (Input::frame(),
// which in a Runtime is the clock's frame number). An action aimed at a frame already polled is
// delivered on the next poll. The scripted pointer is pointer 0; Touch* take other fingers.
// A script written before the source is given to Input counts its frames from then: on attaching,
// everything queued moves so that "the next frame" is Input's next frame.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/platform/InputSource.h"

namespace sf {

class ScriptedInputSource : public InputSource {
 public:
  // --- timing ---
  /// Moves the cursor `frames` frames later (at least 0).
  ScriptedInputSource& Then(int frames = 1);
  /// Puts the cursor on input frame `frame` (clamped to the next frame polled).
  ScriptedInputSource& AtFrame(std::uint64_t frame);
  /// The frame the next action goes to.
  std::uint64_t cursorFrame() const;

  // --- the primary pointer ---
  /// Pointer 0 touches down at (x, y), screen pixels from the bottom-left.
  ScriptedInputSource& PointerDown(float x, float y) { return TouchDown(0, {x, y}); }
  ScriptedInputSource& PointerDown(Vec2 at) { return TouchDown(0, at); }
  /// Pointer 0 moves to (x, y).
  ScriptedInputSource& PointerMove(float x, float y) { return TouchMove(0, {x, y}); }
  ScriptedInputSource& PointerMove(Vec2 to) { return TouchMove(0, to); }
  /// Pointer 0 lifts where it is.
  ScriptedInputSource& PointerUp() { return TouchUp(0); }
  /// Pointer 0 moves in even steps from where the script last put it to `to`, one move on each of
  /// the `frames` frames after the cursor; the cursor ends on the last move.
  ScriptedInputSource& MoveOver(Vec2 to, int frames) { return TouchMoveOver(0, to, frames); }
  /// Down at `at` on the cursor frame, up on the next; the cursor ends on the up.
  ScriptedInputSource& Tap(Vec2 at);
  /// Down at `from`, MoveOver(`to`, frames), up on the frame after; the cursor ends on the up.
  ScriptedInputSource& Drag(Vec2 from, Vec2 to, int frames);

  // --- any finger ---
  ScriptedInputSource& TouchDown(int pointer, Vec2 at);
  ScriptedInputSource& TouchMove(int pointer, Vec2 to);
  ScriptedInputSource& TouchUp(int pointer);
  ScriptedInputSource& TouchMoveOver(int pointer, Vec2 to, int frames);

  // --- keys ---
  /// `key` goes down on the cursor frame and up on the frame after (the cursor stays).
  ScriptedInputSource& Key(KeyCode key);
  /// `key` goes down and stays down until KeyUp.
  ScriptedInputSource& KeyDown(KeyCode key);
  ScriptedInputSource& KeyUp(KeyCode key);
  /// The back key pressed once (Key(KeyCode::Back)).
  ScriptedInputSource& Back() { return Key(KeyCode::Back); }
  /// Every pointer and key let go without a click.
  ScriptedInputSource& Cancel();

  // --- state ---
  /// Actions not yet handed over.
  std::size_t pending() const { return queued_.size(); }
  /// Forgets every action not yet handed over.
  void Clear() { queued_.clear(); }

  void Poll(std::uint64_t frame, std::vector<InputEvent>& out) override;
  void Attached(std::uint64_t lastFrame) override;

 private:
  ScriptedInputSource& Queue(std::uint64_t frame, const InputEvent& event);

  std::multimap<std::uint64_t, InputEvent> queued_;  // equal keys keep insertion order
  std::map<int, Vec2> lastPosition_;                 // where the script last put each pointer
  std::uint64_t cursor_ = 1;
  std::uint64_t lastPolled_ = 0;
};

}  // namespace sf
