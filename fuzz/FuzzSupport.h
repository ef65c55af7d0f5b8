// What the fuzz targets share: the engine's log kept quiet (a malformed input is reported on every
// run, which would drown the fuzzer's own output), and a folder of this process's own under /tmp.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace sf::fuzz {

/// Silences the engine's log once per process; call from each target's entry.
inline void QuietLog() {
  static const bool quiet = [] {
    Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
}

/// A folder for this process alone, made on first use and kept for its run.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("squadfire-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

}  // namespace sf::fuzz
