// DataFolder: where the player's saved data lives on the web build. In a browser the data folder
// is backed by the page's IndexedDB (emscripten's IDBFS): its files are read into memory before the
// game boots, and written back after every durable write of a data file (engine/prefs/DataFile)
// and whenever SyncDataFolder is called (the page going hidden: phone browsers close background
// tabs without warning). Under node the host's folders are mounted at their own paths (all but
// /dev, /proc, /sys and the packed /assets) and the working folder is the shell's, so paths on the
// command line mean what they mean there.
// Main thread only.
#pragma once

#include <functional>
#include <string>

namespace sf::web {

/// Whether the program runs in a browser page (false: under node).
bool InBrowser();

/// Mounts and loads the data folder `path`, then calls `ready` (later, once IndexedDB has
/// answered). A storage that cannot be read is a warning; the game then starts on an empty
/// folder. Under node it prepares the host's file system and calls `ready` at once.
void LoadDataFolder(const std::string& path, std::function<void()> ready);

/// Writes the data folder back to IndexedDB. Writes asked for while one is under way are made
/// once after it, so the last state always lands. Does nothing under node.
void SyncDataFolder();

}  // namespace sf::web
