// UiSpriteSheets: which sprite `<sprite=N>` in a text means. A sheet is a list of sprite asset
// paths; the default sheet (a text that names none) has the coin at index 2, the icon reward
// amounts are written with. A text may name its own sheet: a JSON file "<path>.sheet" holding
// {"sprites": ["Sprites/Coin", ...]}. Main thread only (it reads through the asset store).
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sf {
class AssetStore;
}

namespace sf::gl {

class UiSpriteSheets {
 public:
  /// Sprite paths of the default sheet, by index ("" where there is none).
  static const std::vector<std::string>& DefaultSheet();

  explicit UiSpriteSheets(AssetStore& assets) : assets_(assets) {}

  /// The sprite asset path at `index` of sheet `sheetPath` (empty: the default sheet), or "" with
  /// one warning per sheet and index when there is none.
  std::string SpritePath(const std::string& sheetPath, int index);

 private:
  const std::vector<std::string>& Sheet(const std::string& sheetPath);

  AssetStore& assets_;
  std::map<std::string, std::vector<std::string>> sheets_;
  std::set<std::pair<std::string, int>> warned_;
};

}  // namespace sf::gl
