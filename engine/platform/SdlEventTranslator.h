// SdlEventTranslator: turns the window's SDL events into the engine's input events and pushes
// them into a QueuedInputSource. The mouse is pointer 0 (the primary pointer on a desktop);
// fingers are pointers 1 and up, numbered in the order they touched down. Positions become screen
// pixels from the bottom-left (SDL's are from the top-left, in window coordinates, which differ
// from pixels on high-density displays). Escape is the back key, as is the phone's back button.
// Losing focus lets every pointer and key go. The window minimised or its focus lost, and the
// phone's own "entering the background" events, send the app to the background; restored or
// focused again, and the phone's "back in the foreground", bring it back. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/math/Math.h"
#include "engine/platform/InputSourceEvent.h"
#include "engine/platform/services/AdTypes.h"

union SDL_Event;

namespace sf {

class QueuedInputSource;

class SdlEventTranslator {
 public:
  /// What an event asks of the window loop beyond input.
  struct Outcome {
    bool quit = false;                 // the window was closed (or the program asked to stop)
    bool resized = false;              // the window changed size: read its new size
    std::optional<AppState> appState;  // the app went to the background or came back
  };

  /// Pushes into `queue`, which must outlive the translator.
  explicit SdlEventTranslator(QueuedInputSource& queue) : queue_(queue) {}

  /// The window's size in its own coordinates and in pixels (at least 1 each).
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  /// Converts one event.
  Outcome Handle(const SDL_Event& event);

  /// The key code of an SDL key (SDL_Keycode), Unknown for keys the game does not know.
  static KeyCode KeyFromSdl(std::int32_t sdlKey);

 private:
  /// Window coordinates (top-left origin) to screen pixels (bottom-left origin).
  Vec2 FromWindow(float x, float y) const;
  /// A finger's id to its pointer number (made on first touch).
  int FingerPointer(std::int64_t finger, bool create);

  QueuedInputSource& queue_;
  int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
  std::map<std::int64_t, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace sf
