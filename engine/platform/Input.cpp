#include "engine/platform/Input.h"

#include <algorithm>

#include "engine/platform/InputSourceScripted.h"
#include "engine/platform/Screen.h"

namespace sf {

Input::~Input() {
  if (screen_ && screen_->input() == this) screen_->AttachInput(nullptr);
}

void Input::SetSource(std::shared_ptr<InputSource> source) {
  source_ = std::move(source);
  if (source_) source_->Attached(frame_);
}

ScriptedInputSource& Input::UseScript() {
  auto script = std::make_shared<ScriptedInputSource>();
  ScriptedInputSource& ref = *script;
  SetSource(std::move(script));
  return ref;
}

bool Input::multiTouchEnabled() const { return screen_ ? screen_->multiTouchEnabled() : true; }

void Input::BeginFrame() {
  ++frame_;
  down_ = up_ = canceled_ = false;
  keysDown_.reset();
  keysUp_.reset();

  // Fingers lifted last frame are gone; the others stand still until an event says otherwise.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Lifted; });
  const bool multi = multiTouchEnabled();
  for (auto it = touches_.begin(); it != touches_.end();) {
    if (!multi && it->pointer != primary_) {
      // Multi-touch was switched off while these were down: from now on they are not seen.
      ignored_.push_back(it->pointer);
      it = touches_.erase(it);
    } else {
      it->phase = Touch::Phase::Still;
      ++it;
    }
  }

  anchor_ = position_;
  events_.clear();
  if (source_) source_->Poll(frame_, events_);
  for (const InputEvent& e : events_) Apply(e);

  // Only a held pointer steers: the frame it lifts reads 0, so a release never jerks the axis.
  delta_ = held_ ? position_ - anchor_ : Vec2(0);
  float width = screen_ ? static_cast<float>(screen_->width()) : kAxisReferenceWidth;
  if (width <= 0) width = kAxisReferenceWidth;
  axis_ = delta_.x * (kAxisReferenceWidth / width) * kAxisScale;
}

void Input::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: PointerDownEvent(e); break;
    case InputEvent::Kind::PointerMove: PointerMoveEvent(e); break;
    case InputEvent::Kind::PointerUp: PointerUpEvent(e); break;
    case InputEvent::Kind::KeyDown:
      // Held keys repeat on desktops; a repeat is not a new press.
      if (!keysHeld_.test(Index(e.key))) {
        keysDown_.set(Index(e.key));
        keysHeld_.set(Index(e.key));
      }
      break;
    case InputEvent::Kind::KeyUp:
      if (keysHeld_.test(Index(e.key))) {
        keysUp_.set(Index(e.key));
        keysHeld_.reset(Index(e.key));
      }
      break;
    case InputEvent::Kind::Cancel: CancelEvent(); break;
  }
  keysDown_.reset(0);  // Unknown is never reported
  keysHeld_.reset(0);
  keysUp_.reset(0);
}

Touch* Input::FindTouch(int pointer) {
  for (Touch& t : touches_) {
    if (t.pointer == pointer && t.phase != Touch::Phase::Lifted) return &t;
  }
  return nullptr;
}

bool Input::IsIgnored(int pointer) const {
  return std::find(ignored_.begin(), ignored_.end(), pointer) != ignored_.end();
}

void Input::PointerDownEvent(const InputEvent& e) {
  if (FindTouch(e.pointer)) {
    // A second "down" of a finger already down: sources may repeat; take it as a move.
    PointerMoveEvent(InputEvent::Move(e.pointer, e.position));
    return;
  }
  if (IsIgnored(e.pointer)) return;
  const Touch touch{e.pointer, e.position, e.position, Touch::Phase::Pressed};
  if (!held_) {
    primary_ = e.pointer;
    held_ = true;
    down_ = true;
    position_ = pressPosition_ = anchor_ = e.position;
    touches_.insert(touches_.begin(), touch);
  } else if (multiTouchEnabled()) {
    touches_.push_back(touch);
  } else {
    ignored_.push_back(e.pointer);
  }
}

void Input::PointerMoveEvent(const InputEvent& e) {
  if (Touch* t = FindTouch(e.pointer)) {
    t->position = e.position;
    if (t->phase != Touch::Phase::Pressed) t->phase = Touch::Phase::Moved;
    if (e.pointer == primary_) position_ = e.position;
  } else if (!held_ && !IsIgnored(e.pointer)) {
    position_ = e.position;  // a mouse moving with no button down
  }
}

void Input::PointerUpEvent(const InputEvent& e) {
  Touch* t = FindTouch(e.pointer);
  if (!t) {
    std::erase(ignored_, e.pointer);
    return;
  }
  if (e.hasPosition) t->position = e.position;
  t->phase = Touch::Phase::Lifted;
  if (e.pointer == primary_) {
    position_ = t->position;
    held_ = false;
    up_ = true;
    primary_ = -1;
  }
}

void Input::CancelEvent() {
  for (Touch& t : touches_) t.phase = Touch::Phase::Lifted;
  ignored_.clear();
  if (held_) {
    held_ = false;
    up_ = true;
    canceled_ = true;
    primary_ = -1;
  }
  keysUp_ |= keysHeld_;
  keysHeld_.reset();
}

}  // namespace sf
