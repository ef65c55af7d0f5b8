// Named settings of one service, read from the runtime's settings (usually the command line,
// "ads.fill_rate=0.8") and from an optional JSON settings file in the data folder whose keys are
// the same names without the service's prefix ({"fill_rate": 0.8}). The runtime's settings win
// over the file. A malformed or out-of-range value is a warning and the default.
//
// Main thread only (it is read while the services are made).
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace sf {

class SettingsReader {
 public:
  /// Settings named `prefix` + name in `settings`, then name in `file` (none when empty or
  /// missing; a malformed file is a warning and ignored).
  SettingsReader(const std::map<std::string, std::string>& settings, std::string prefix,
                 const std::filesystem::path& file = {});

  /// A number in [min, max], or `fallback`.
  double Number(std::string_view name, double fallback, double min, double max) const;
  /// A string, or `fallback`.
  std::string Text(std::string_view name, std::string fallback) const;
  /// A switch: true, false, 1, 0, "true", "false", "yes", "no", "on" or "off"; or `fallback`.
  bool Flag(std::string_view name, bool fallback) const;
  /// One of `allowed`, or `fallback`.
  std::string Choice(std::string_view name, std::string fallback,
                     std::initializer_list<std::string_view> allowed) const;

 private:
  struct Found {
    nlohmann::json value;  // a string from the settings; any JSON value from the file
    std::string source;    // for the warning
  };
  std::optional<Found> Find(std::string_view name) const;

  const std::map<std::string, std::string>& settings_;
  std::string prefix_;
  std::filesystem::path file_;
  nlohmann::json fileValues_ = nlohmann::json::object();
};

}  // namespace sf
