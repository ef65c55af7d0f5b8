// PageLifecycle: the browser page's life as the app's. The page hidden (another tab, the phone's
// home screen, the screen off) sends the app to the background through Services::SetAppState, as a
// phone's own events would, after `beforeHidden` has saved what the game keeps and the data folder's
// files have been stored in the browser's storage: a phone's browser may close a hidden page without another word.
// Shown again, the app comes back to the foreground. The browser's back gesture (or button) is the back key, where the
// browser lets a page keep it: the page stays in the history by standing on an entry of its own. Main thread only; one
// at a time.
#pragma once

#include <functional>

namespace sf {
class QueuedInputSource;
class Services;
}  // namespace sf

namespace sf::web {

class PageLifecycle {
 public:
  /// Starts listening. `services`, `input` must outlive this object.
  PageLifecycle(Services& services, QueuedInputSource& input, std::function<void()> beforeHidden);
  /// Stops listening.
  ~PageLifecycle();
  PageLifecycle(const PageLifecycle&) = delete;
  PageLifecycle& operator=(const PageLifecycle&) = delete;

  /// Keeps the screen on while `keep` (the browser's screen wake lock, taken again each time the
  /// page is shown); where the browser has none or refuses, the screen dims as it would.
  static void KeepScreenAwake(bool keep);

  /// The game has ended: goes back past the game's own history entry, as leaving an app would;
  /// where there is nothing to go back to, the page says that the game has closed.
  static void LeavePage();

  /// The page went hidden (true) or shown (false). Called by the browser's event.
  void PageHidden(bool hidden);
  /// The browser's back gesture. Called by the browser's event.
  void BackGesture();

 private:
  Services& services_;
  QueuedInputSource& input_;
  std::function<void()> beforeHidden_;
};

}  // namespace sf::web
