// SDL also reports each touch as a mouse event (and each click as a touch on some systems); the
// duplicates carry SDL_TOUCH_MOUSEID or SDL_MOUSE_TOUCHID and are dropped so a tap counts once.
#include "engine/platform/SdlEventTranslator.h"

#include <SDL2/SDL.h>

#include "engine/platform/InputSourceQueue.h"

namespace sf {

void SdlEventTranslator::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // Each window side is at least 1 because FromWindow divides by it. A missing pixel size takes
  // the window's, which makes the scale 1.
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  pixelWidth_ = pixelWidth > 0 ? pixelWidth : windowWidth_;
  pixelHeight_ = pixelHeight > 0 ? pixelHeight : windowHeight_;
}

// With a 540x960 window and 1080x1920 pixels, the point (100, 200) scales to (200, 400), still
// counted from the top. The flip comes after scaling, so it needs the height in pixels, not in
// window coordinates.
Vec2 SdlEventTranslator::FromWindow(float x, float y) const {
  const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  return InputEvent::FlipY(Vec2(x * sx, y * sy), pixelHeight_);
}

// Numbers are not reused: nextFinger_ only grows, so a finger that lifts as pointer 1 and touches
// again comes back as pointer 2 or higher. A second touch-down for an id still in the map keeps
// its number.
int SdlEventTranslator::FingerPointer(std::int64_t finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  const int pointer = nextFinger_++;
  fingers_.emplace(finger, pointer);
  return pointer;
}

// The three ranges are mapped by offset: SDLK_c is 2 past SDLK_a, so it becomes KeyCode::A + 2.
// This needs the letters, the digits and F1 to F12 to stay consecutive and in order in KeyCode.
KeyCode SdlEventTranslator::KeyFromSdl(std::int32_t key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Enter;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_AC_BACK: return KeyCode::Back;
    default: return KeyCode::Unknown;
  }
}

// Pointer and key changes go into the queue, while the returned Outcome carries what the window
// loop must act on. An event that is pure input returns it with both flags false and no appState,
// which means no change.
SdlEventTranslator::Outcome SdlEventTranslator::Handle(const SDL_Event& event) {
  Outcome outcome;
  switch (event.type) {
    case SDL_QUIT: outcome.quit = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) outcome.quit = true;
      // SDL can send both events for one resize, so the caller may see resized twice in a row.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
        outcome.resized = true;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Forgetting the fingers goes with CancelAll: a finger still held down has no number any
        // more, so its later moves and its lift are dropped until it touches down again.
        fingers_.clear();
        queue_.Push(InputEvent::CancelAll());
      }
      // Losing focus passes through this test as well as the one above, so it both cancels the
      // input and sends the app to the background.
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        outcome.appState = AppState::Background;
      }
      if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        outcome.appState = AppState::Foreground;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: outcome.appState = AppState::Background; break;
    case SDL_APP_DIDENTERFOREGROUND: outcome.appState = AppState::Foreground; break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        queue_.Push(
            InputEvent::Down(0, FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        queue_.Push(
            InputEvent::UpAt(0, FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion is pushed whether or not a button is held, so pointer 0 also moves while hovering.
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        queue_.Push(
            InputEvent::Move(0, FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // Finger positions are 0..1 across the window.
      const Vec2 at = FromWindow(event.tfinger.x * static_cast<float>(windowWidth_),
                                 event.tfinger.y * static_cast<float>(windowHeight_));
      // Only a touch-down may create a number; a move or lift of an unknown finger gets -1.
      const int pointer = FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (pointer < 0) break;  // a finger we never saw touch down
      if (event.type == SDL_FINGERDOWN) {
        queue_.Push(InputEvent::Down(pointer, at));
      } else if (event.type == SDL_FINGERMOTION) {
        queue_.Push(InputEvent::Move(pointer, at));
      } else {
        queue_.Push(InputEvent::UpAt(pointer, at));
        // Erased after the lift is pushed, so if SDL gives the same id to a later touch, that
        // touch gets a new number.
        fingers_.erase(event.tfinger.fingerId);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // SDL marks the key-downs it generates while a key is held; skipping them leaves one
      // PressKey for each real press.
      if (event.key.repeat != 0) break;
      const KeyCode key = KeyFromSdl(event.key.keysym.sym);
      if (key == KeyCode::Unknown) break;
      queue_.Push(event.type == SDL_KEYDOWN ? InputEvent::PressKey(key) : InputEvent::ReleaseKey(key));
      break;
    }
    default: break;
  }
  return outcome;
}

}  // namespace sf
