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

/// Loads the saved data, then boots the game with the options of `commandLine` (the page's
/// address gives them: web/page.js) and runs its frames, all in the browser's frame callbacks:
/// the boot's steps (the runtime, the game's types and scenes, the canvas's GL context, the
/// renderer's shaders) take one browser frame each, so none holds the page for long. The data
/// folder and the assets are the page's own whatever it says. Returns at once; the game lives on
/// in the browser's callbacks until it quits, then the page is left; without WebGL2 it stops
/// after telling the page (Module.onNoWebGL2).
void StartWebPageGame(const CommandLine& commandLine);

}  // namespace squadfire
