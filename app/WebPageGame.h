// The game on a web page (the web build in a browser): the page's canvas is the window, the
// browser's frame callback runs the frames, the data folder lives in the browser's storage, and
// the page's visibility and back gesture are the app's background, foreground and back key.
#pragma once

namespace squadfire {

struct CommandLine;

/// Where the saved data lives on the page (an IndexedDB-backed folder) and where the packed
/// assets are.
inline constexpr const char* kWebDataDir = "/data";
inline constexpr const char* kWebAssetRoot = "/assets";

/// Loads the saved data, boots the game with the options of `commandLine` (the page's address
/// gives them: web/page.js) and hands its frames to the browser. The data folder and the assets
/// are the page's own whatever it says. Returns at once; the game lives on in the browser's
/// callbacks until it quits, then the page is left.
void StartWebPageGame(const CommandLine& commandLine);

}  // namespace squadfire
