/*
 * Keeps scripted events ordered by input frame and releases them as polling reaches each frame.
 * The building calls place events at a cursor that is never read as earlier than the frame after
 * the last poll, and return the script so calls can be chained. Polling advances that limit, and
 * attaching shifts the whole timeline to the frame count of its new reader.
 */
#include "engine/platform/InputSourceScripted.h"

#include <algorithm>

namespace sf {

std::uint64_t ScriptedInputSource::cursorFrame() const { return std::max(cursor_, lastPolled_ + 1); }

ScriptedInputSource& ScriptedInputSource::Then(int frames) {
  // Counts from the clamped cursor, not the stored one: with cursor 1 and frame 5 polled, Then(1)
  // gives 7.
  cursor_ = cursorFrame() + static_cast<std::uint64_t>(std::max(frames, 0));
  return *this;
}

ScriptedInputSource& ScriptedInputSource::AtFrame(std::uint64_t frame) {
  cursor_ = frame;
  return *this;
}

ScriptedInputSource& ScriptedInputSource::Queue(std::uint64_t frame, const InputEvent& event) {
  // Never behind the coming frame: a frame already polled cannot receive anything any more.
  queued_.emplace(std::max(frame, lastPolled_ + 1), event);
  return *this;
}

ScriptedInputSource& ScriptedInputSource::TouchDown(int pointer, Vec2 at) {
  lastPosition_[pointer] = at;
  return Queue(cursorFrame(), InputEvent::Down(pointer, at));
}

ScriptedInputSource& ScriptedInputSource::TouchMove(int pointer, Vec2 to) {
  lastPosition_[pointer] = to;
  return Queue(cursorFrame(), InputEvent::Move(pointer, to));
}

ScriptedInputSource& ScriptedInputSource::TouchUp(int pointer) { return Queue(cursorFrame(), InputEvent::Up(pointer)); }

ScriptedInputSource& ScriptedInputSource::TouchMoveOver(int pointer, Vec2 to, int frames) {
  // Read before the loop, because TouchMove overwrites the stored position. A pointer with no
  // stored position starts at the target, so each move lands there.
  const Vec2 from = lastPosition_.count(pointer) ? lastPosition_[pointer] : to;
  frames = std::max(frames, 1);
  for (int i = 1; i <= frames; ++i) {
    Then(1);
    TouchMove(pointer, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
  }
  return *this;
}

ScriptedInputSource& ScriptedInputSource::Tap(Vec2 at) { return PointerDown(at).Then().PointerUp(); }

ScriptedInputSource& ScriptedInputSource::Drag(Vec2 from, Vec2 to, int frames) {
  return PointerDown(from).MoveOver(to, frames).Then().PointerUp();
}

ScriptedInputSource& ScriptedInputSource::Key(KeyCode key) {
  const std::uint64_t at = cursorFrame();
  Queue(at, InputEvent::PressKey(key));
  return Queue(at + 1, InputEvent::ReleaseKey(key));
}

ScriptedInputSource& ScriptedInputSource::KeyDown(KeyCode key) {
  return Queue(cursorFrame(), InputEvent::PressKey(key));
}

ScriptedInputSource& ScriptedInputSource::KeyUp(KeyCode key) {
  return Queue(cursorFrame(), InputEvent::ReleaseKey(key));
}

ScriptedInputSource& ScriptedInputSource::Cancel() { return Queue(cursorFrame(), InputEvent::CancelAll()); }

void ScriptedInputSource::Poll(std::uint64_t frame, std::vector<InputEvent>& out) {
  // Takes earlier frames too, so events for frames that were skipped still arrive, oldest first.
  const auto end = queued_.upper_bound(frame);
  for (auto it = queued_.begin(); it != end; ++it) out.push_back(it->second);
  queued_.erase(queued_.begin(), end);
  lastPolled_ = std::max(lastPolled_, frame);
}

void ScriptedInputSource::Attached(std::uint64_t lastFrame) {
  if (lastFrame <= lastPolled_) return;
  // With nothing polled yet and lastFrame 10, the shift is 10 and an event queued for frame 1
  // moves to 11.
  const std::uint64_t shift = lastFrame - lastPolled_;
  std::multimap<std::uint64_t, InputEvent> moved;
  for (auto& [frame, event] : queued_) moved.emplace(frame + shift, event);
  queued_ = std::move(moved);
  // The cursor shifts as well, so actions added later keep their spacing from those already
  // queued.
  cursor_ += shift;
  lastPolled_ = lastFrame;
}

}  // namespace sf
