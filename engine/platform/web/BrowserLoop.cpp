#include "engine/platform/web/BrowserLoop.h"

#include <emscripten.h>

#include <utility>

namespace sf::web {
namespace {

BrowserFrame& CurrentFrame() {
  static BrowserFrame frame;
  return frame;
}

double& LastCall() {
  static double last = -1;
  return last;
}

void CallFrame() {
  const double now = emscripten_get_now() / 1000.0;
  const double delta = LastCall() < 0 ? 0 : now - LastCall();
  LastCall() = now;
  if (CurrentFrame()(delta)) return;
  emscripten_cancel_main_loop();
  // Destroyed after the call has returned: the frame function is never destroyed while it runs.
  BrowserFrame ended = std::exchange(CurrentFrame(), nullptr);
}

}  // namespace

void RunBrowserFrames(BrowserFrame frame) {
  if (CurrentFrame()) emscripten_cancel_main_loop();
  CurrentFrame() = std::move(frame);
  LastCall() = -1;
  // 0 frames a second: at the display's rate, through requestAnimationFrame. Not simulating an
  // infinite loop: the caller returns, and what the frame needs must outlive the call.
  emscripten_set_main_loop(CallFrame, 0, 0);
}

}  // namespace sf::web
