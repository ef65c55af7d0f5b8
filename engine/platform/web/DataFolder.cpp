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

// Called by the page's script once the browser's storage has been read into the folder.
extern "C" EMSCRIPTEN_KEEPALIVE void squadfire_data_folder_loaded(int ok) {
  if (ok == 0) sf::Log::Warning("data folder: the browser's storage cannot be read; saved data lasts only this visit");
  if (std::function<void()> ready = std::exchange(ReadyCallback(), nullptr)) ready();
}

// clang-format off
EM_JS(int, squadfire_in_browser, (), {
  return ENVIRONMENT_IS_WEB ? 1 : 0;
});

// The folder's files in IndexedDB: database "squadfire", store "files", one record per file name
// (its bytes).
EM_JS(void, squadfire_load_data_folder, (const char* pathText), {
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
  FS.mkdirTree(path);
  var failed = function(what) {
    console.warn("data folder: " + what);
    _squadfire_data_folder_loaded(0);
  };
  var request;
  try {
    request = indexedDB.open("squadfire", 1);
  } catch (e) {
    failed(e);
    return;
  }
  request.onupgradeneeded = function() { request.result.createObjectStore("files"); };
  request.onerror = function() { failed(request.error); };
  request.onsuccess = function() {
    var db = request.result;
    var files = db.transaction("files", "readonly").objectStore("files").openCursor();
    files.onerror = function() { failed(files.error); };
    files.onsuccess = function() {
      var cursor = files.result;
      if (cursor) {
        FS.writeFile(path + "/" + cursor.key, new Uint8Array(cursor.value));
        cursor.continue();
        return;
      }
      Module.squadfireData = { db: db, path: path };
      _squadfire_data_folder_loaded(1);
    };
  };
});

// Stores the named files of the folder (all of them when none is named) in one transaction.
EM_JS(void, squadfire_store_data_files, (const char* fileText), {
  var data = Module.squadfireData;
  if (!data) return;
  var names = [];
  if (fileText) {
    var file = UTF8ToString(fileText);
    if (file.startsWith(data.path + "/")) names.push(file.substring(data.path.length + 1));
  } else {
    names = FS.readdir(data.path).filter(function(name) {
      return FS.isFile(FS.stat(data.path + "/" + name).mode);
    });
  }
  if (names.length == 0) return;
  try {
    var transaction = data.db.transaction("files", "readwrite");
    var store = transaction.objectStore("files");
    names.forEach(function(name) {
      var bytes = FS.readFile(data.path + "/" + name);
      store.put(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), name);
    });
    transaction.onerror = function() { console.warn("data folder: storing failed: " + transaction.error); };
    // Committed now rather than when the task ends: the page may be about to go.
    if (transaction.commit) transaction.commit();
  } catch (e) {
    console.warn("data folder: storing failed: " + e);
  }
});
// clang-format on

namespace sf::web {

bool InBrowser() { return squadfire_in_browser() != 0; }

void LoadDataFolder(const std::string& path, std::function<void()> ready) {
  ReadyCallback() = std::move(ready);
  // Every durable write of a data file lands in the browser's storage at once.
  if (InBrowser()) {
    SetDurableWriteListener([](const std::filesystem::path& file) { squadfire_store_data_files(file.c_str()); });
  }
  squadfire_load_data_folder(path.c_str());
}

void SaveDataFolder() { squadfire_store_data_files(nullptr); }

}  // namespace sf::web
