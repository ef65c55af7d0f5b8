// Vesk: the game's debug log and boolean preferences. Log and LogWarning print only when
// isDebugBuild is set (off in shipped builds; `--debug-log` turns it on); LogError always prints.
#pragma once

#include <string>
#include <string_view>

namespace squadfire {

class Vesk {
 public:
  /// Turns the debug log on. False when the program starts.
  static inline bool isDebugBuild = false;

  static void Log(std::string_view value);
  static void LogWarning(std::string_view value);
  static void LogError(std::string_view value);

  /// Stores 1 for true and 0 for false under `name`.
  static void SetBool(const std::string& name, bool value);
  /// True only when the integer under `name` is 1; a missing key reads as false.
  static bool GetBool(const std::string& name);
  /// `defaultValue` when the key is missing, else (stored integer == 1).
  static bool GetBool(const std::string& name, bool defaultValue);
};

}  // namespace squadfire
