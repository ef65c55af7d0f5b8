#include "engine/platform/web/PageLifecycle.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "engine/platform/InputSourceEvent.h"
#include "engine/platform/InputSourceQueue.h"
#include "engine/platform/Services.h"
#include "engine/platform/web/DataFolder.h"

namespace {

sf::web::PageLifecycle*& Current() {
  static sf::web::PageLifecycle* current = nullptr;
  return current;
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (Current() != nullptr) Current()->PageHidden(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void squadfire_back_gesture() {
  if (Current() != nullptr) Current()->BackGesture();
}

// clang-format off
// The game's own history entry: a back gesture steps off it (popstate) and is answered by
// standing on a new one, so the page stays and the game hears its back key.
EM_JS(void, squadfire_keep_back_gesture, (int keep), {
  if (!keep) {
    if (Module.squadfireBack) window.removeEventListener("popstate", Module.squadfireBack);
    Module.squadfireBack = null;
    return;
  }
  if (Module.squadfireBack) return;
  Module.squadfireBack = function() {
    history.pushState({ squadfire: true }, "");
    _squadfire_back_gesture();
  };
  if (!(history.state && history.state.squadfire)) history.pushState({ squadfire: true }, "");
  window.addEventListener("popstate", Module.squadfireBack);
});

// A wake lock goes when the page is hidden; it is asked for again when the page is shown.
EM_JS(void, squadfire_keep_screen_awake, (int keep), {
  var wake = Module.squadfireWake || (Module.squadfireWake = { wanted: false, lock: null, asking: false });
  wake.wanted = keep != 0;
  var update = function() {
    if (wake.wanted && !wake.lock && !wake.asking && navigator.wakeLock && document.visibilityState == "visible") {
      wake.asking = true;
      navigator.wakeLock.request("screen").then(function(lock) {
        wake.asking = false;
        wake.lock = lock;
        lock.addEventListener("release", function() { wake.lock = null; });
        if (!wake.wanted) lock.release();
      }, function() { wake.asking = false; });
    } else if (!wake.wanted && wake.lock) {
      wake.lock.release();
      wake.lock = null;
    }
  };
  if (!wake.listening) {
    wake.listening = true;
    document.addEventListener("visibilitychange", update);
  }
  update();
});

EM_JS(void, squadfire_leave_page, (), {
  if (Module.squadfireBack) window.removeEventListener("popstate", Module.squadfireBack);
  Module.squadfireBack = null;
  if (Module.onGameClosed) Module.onGameClosed();
  // Past the game's entry and the one it was opened on top of; a page opened on its own stays.
  if (history.length > 2) history.go(-2);
});
// clang-format on

namespace sf::web {

PageLifecycle::PageLifecycle(Services& services, QueuedInputSource& input, std::function<void()> beforeHidden)
    : services_(services), input_(input), beforeHidden_(std::move(beforeHidden)) {
  Current() = this;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
  squadfire_keep_back_gesture(1);
}

PageLifecycle::~PageLifecycle() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  squadfire_keep_back_gesture(0);
  if (Current() == this) Current() = nullptr;
}

void PageLifecycle::KeepScreenAwake(bool keep) { squadfire_keep_screen_awake(keep ? 1 : 0); }

void PageLifecycle::LeavePage() { squadfire_leave_page(); }

void PageLifecycle::PageHidden(bool hidden) {
  if (hidden) {
    if (beforeHidden_) beforeHidden_();
    SaveDataFolder();
    services_.SetAppState(AppState::Background);
  } else {
    services_.SetAppState(AppState::Foreground);
  }
}

void PageLifecycle::BackGesture() {
  // Down and up at once: the next frame reads one press of the back key.
  input_.Push(InputEvent::PressKey(KeyCode::Back));
  input_.Push(InputEvent::ReleaseKey(KeyCode::Back));
}

}  // namespace sf::web
