#include "engine/platform/web/DataFolder.h"

#include <emscripten.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/DataFile.h"

namespace {

std::function<void()>& ReadyCallback() {
  static std::function<void()> ready;
  return ready;
}

}  // namespace

// Called by the page's script once IndexedDB has been read into the folder.
extern "C" EMSCRIPTEN_KEEPALIVE void squadfire_data_folder_loaded(int ok) {
  if (ok == 0) sf::Log::Warning("data folder: the browser's storage could not be read; starting with no saved data");
  if (std::function<void()> ready = std::exchange(ReadyCallback(), nullptr)) ready();
}

// clang-format off
EM_JS(int, squadfire_in_browser, (), {
  return ENVIRONMENT_IS_WEB ? 1 : 0;
});

EM_JS(void, squadfire_mount_data_folder, (const char* pathText), {
  var path = UTF8ToString(pathText);
  if (!ENVIRONMENT_IS_WEB) {
    // The host's folders at their own paths, but for the program's own /dev and /proc and its
    // packed /assets.
    var fs = require("fs");
    fs.readdirSync("/").forEach(function(name) {
      if (name == "dev" || name == "proc" || name == "sys" || name == "assets") return;
      try {
        if (!fs.statSync("/" + name).isDirectory()) return;
        if (!FS.analyzePath("/" + name).exists) FS.mkdir("/" + name);
        FS.mount(NODEFS, { root: "/" + name }, "/" + name);
      } catch (e) {
      }
    });
    FS.chdir(process.cwd());
    _squadfire_data_folder_loaded(1);
    return;
  }
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn("data folder: " + e);
    _squadfire_data_folder_loaded(0);
    return;
  }
  FS.syncfs(true, function(error) {
    _squadfire_data_folder_loaded(error ? 0 : 1);
  });
});

EM_JS(void, squadfire_sync_data_folder, (), {
  if (!ENVIRONMENT_IS_WEB) return;
  var state = Module.squadfireSync || (Module.squadfireSync = { running: false, again: false });
  if (state.running) {
    state.again = true;
    return;
  }
  var run = function() {
    state.running = true;
    state.again = false;
    FS.syncfs(false, function(error) {
      if (error) console.warn("data folder: saving to the browser storage failed: " + error);
      state.running = false;
      if (state.again) run();
    });
  };
  run();
});
// clang-format on

namespace sf::web {

bool InBrowser() { return squadfire_in_browser() != 0; }

void LoadDataFolder(const std::string& path, std::function<void()> ready) {
  ReadyCallback() = std::move(ready);
  // Every durable write of a data file lands in IndexedDB too.
  if (InBrowser()) SetDurableWriteListener([] { SyncDataFolder(); });
  squadfire_mount_data_folder(path.c_str());
}

void SyncDataFolder() { squadfire_sync_data_folder(); }

}  // namespace sf::web
