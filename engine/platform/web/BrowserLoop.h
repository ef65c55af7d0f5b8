// BrowserLoop: the main loop on the web build. A page may not loop forever: the browser calls it
// back once per display frame (requestAnimationFrame) and the page returns in between, so the
// game's loop body is handed over here instead of running in a `while`. Main thread only.
#pragma once

#include <functional>

namespace sf::web {

/// One frame of a loop handed to the browser: `realDelta` is the real time in seconds since the
/// previous call (0 on the first). Returns false to end the loop.
using BrowserFrame = std::function<bool(double realDelta)>;

/// Hands `frame` to the browser's frame callback and returns at once; the callback runs until
/// `frame` returns false, then the loop ends and `frame` is destroyed. One loop at a time: a new
/// one replaces the old.
void RunBrowserFrames(BrowserFrame frame);

}  // namespace sf::web
