// DataFolder: where the player's saved data lives on the web build. In a browser the data folder
// is a folder in memory whose files are kept, one record each, in the page's IndexedDB: read into
// the folder before the game boots, and stored again the moment a data file is durably written
// (engine/prefs/DataFile: each profile write) and, every file of the folder, when SaveDataFolder is
// called (the page going hidden: phone browsers close background tabs without warning). Each store
// is one IndexedDB transaction begun at once, so little is lost if the page goes right after.
// Under node the host's folders are mounted at their own paths (all but /dev, /proc, /sys and the
// packed /assets) and the working folder is the shell's, so paths on the command line mean what
// they mean there. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace sf::web {

/// Whether the program runs in a browser page (false: under node).
bool InBrowser();

/// Makes the data folder `path` and loads its files from the browser's storage, then calls
/// `ready` (later, once IndexedDB has answered). A storage that cannot be opened or read is a
/// warning; the game then starts on an empty folder that lasts as long as the page. Under node it
/// prepares the host's file system and calls `ready` at once.
void LoadDataFolder(const std::string& path, std::function<void()> ready);

/// Stores every file of the data folder in the browser's storage. Does nothing under node.
void SaveDataFolder();

}  // namespace sf::web
