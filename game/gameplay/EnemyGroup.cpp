#include "game/gameplay/EnemyGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace squadfire {

namespace {

// Positions are kept to the millimetre, as a stage file writes them, so an enemy stands exactly
// where the same position written out in the file would put it.
float Millimetres(double value) { return static_cast<float>(std::round(value * 1000) / 1000); }

}  // namespace

void EnemyGroup::Describe(sf::ComponentType& t) {
  sf::AddField(t, "enemy", &EnemyGroup::enemy);
  sf::AddField(t, "count", &EnemyGroup::count, kCountRange);
  sf::AddField(t, "columns", &EnemyGroup::columns, kColumnsRange);
  sf::AddField(t, "spacing", &EnemyGroup::spacing, kSpacingRange);
}

void EnemyGroup::Created() {
  const std::string where = "EnemyGroup \"" + object().name() + "\"";
  if (count < 0) sf::Log::Warning(where + ": count " + std::to_string(count) + " is negative; the group stays empty");
  if (count <= 0) return;
  if (!enemy) {
    sf::Log::Warning(where + " has no enemy template (enemy); it stays empty");
    return;
  }
  if (columns <= 0) {
    sf::Log::Warning(where + ": columns " + std::to_string(columns) + " is not positive; one row is used");
  }
  // Code may set a count past what a stage file may: the group stays within it.
  const int made = std::min(count, static_cast<int>(kCountRange.most));
  if (made < count) {
    sf::Log::Warning(where + ": count " + std::to_string(count) + " is more than " + std::to_string(made) + "; " +
                     std::to_string(made) + " are made");
  }
  const int perRow = columns > 0 ? columns : made;
  const sf::Vec3 centre = transform().localPosition();
  sf::SpawnOptions options;
  options.localRotation = transform().localRotation();
  // One instance at a time, in order, each named and placed before its components are created,
  // just as a nested entry in the stage file is.
  for (int i = 0; i < made; ++i) {
    const int row = i / perRow;
    const int column = i % perRow;
    const int inRow = std::min(perRow, made - row * perRow);
    const double x = centre.x + (column - (inRow - 1) / 2.0) * spacing;
    const double z = centre.z + static_cast<double>(row) * spacing;
    options.name = object().name() + "_" + std::to_string(i);
    options.localPosition = sf::Vec3(Millimetres(x), centre.y, Millimetres(z));
    runtime().assets().Spawn(*enemy, transform().parent(), options);
  }
}

}  // namespace squadfire
