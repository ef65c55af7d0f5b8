/*
 * Resolves a sheet path and a sprite index to a sprite asset path, reading a named sheet's file at
 * most once. SpritePath asks Sheet for the list, which comes from the built-in default, the cache
 * or a JSON file parsed on first use. A sheet that fails to load becomes an empty list, so its
 * lookups end at the same bounds check and warning as a bad index.
 */
#include "engine/render/gl/UiSpriteSheets.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace sf::gl {

const std::vector<std::string>& UiSpriteSheets::DefaultSheet() {
  static const std::vector<std::string> sheet = {"", "", "Sprites/Coin"};
  return sheet;
}

const std::vector<std::string>& UiSpriteSheets::Sheet(const std::string& sheetPath) {
  if (sheetPath.empty()) return DefaultSheet();
  auto it = sheets_.find(sheetPath);
  if (it != sheets_.end()) return it->second;
  std::vector<std::string> sprites;
  if (auto file = assets_.FileFor(sheetPath, ".sheet")) {
    std::ifstream in(*file);
    auto json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (json.is_object() && json.contains("sprites") && json["sprites"].is_array()) {
      // A non-string entry still takes a slot, so later indices don't shift: in ["A", 5, "B"], B
      // stays at 2.
      for (const auto& entry : json["sprites"]) sprites.push_back(entry.is_string() ? entry.get<std::string>() : "");
    } else {
      Log::Warning("ui renderer: sprite sheet " + sheetPath + " is not {\"sprites\": [paths]}");
    }
  } else {
    Log::Warning("ui renderer: sprite sheet " + sheetPath + " is missing");
  }
  // Failures are cached too, so a bad file is read and reported once.
  return sheets_[sheetPath] = std::move(sprites);
}

std::string UiSpriteSheets::SpritePath(const std::string& sheetPath, int index) {
  const auto& sheet = Sheet(sheetPath);
  if (index >= 0 && static_cast<std::size_t>(index) < sheet.size() && !sheet[static_cast<std::size_t>(index)].empty()) {
    return sheet[static_cast<std::size_t>(index)];
  }
  if (warned_.insert({sheetPath, index}).second) {
    Log::Warning("ui renderer: no sprite " + std::to_string(index) + " in " +
                 (sheetPath.empty() ? std::string("the default sprite sheet") : "sprite sheet " + sheetPath));
  }
  return {};
}

}  // namespace sf::gl
