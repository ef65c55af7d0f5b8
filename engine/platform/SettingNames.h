// The names of the runtime's settings (RuntimeOptions::settings, `--set NAME=VALUE`): every name
// a module of the engine or the game reads, in one list, so a misspelt name is refused where it is
// given instead of being silently ignored. A module that reads a new setting adds its name here
// (SettingNames_test checks the list against the README's table).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sf {

/// Every setting name, sorted.
const std::vector<std::string>& SettingNames();
/// Whether some module reads the setting `name`.
bool IsSettingName(std::string_view name);

}  // namespace sf
