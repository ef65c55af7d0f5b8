/*
 * Turns the JSON of an optional colour or a box into its value, leaving vectors and colours to the
 * reader and checking the shape here.
 */
#include "engine/render/RenderFieldForms.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonValues.h"

namespace sf {

bool ReadOptionalColor(const nlohmann::json& value, FieldReader& reader, std::optional<Color>& out,
                       std::string& /*error*/) {
  if (value.is_null()) {
    out.reset();
    return true;
  }
  // Read into a local, so a failed read leaves out untouched; error stays empty because the reader
  // has already warned.
  Color color;
  if (!reader.Read(value, color)) return false;
  out = color;
  return true;
}

bool ReadBounds(const nlohmann::json& value, FieldReader& reader, Bounds& out, std::string& error) {
  constexpr const char* kForm = "expected {\"center\": [x, y, z], \"size\": [x, y, z]}";
  if (!value.is_object()) {
    error = std::string(kForm) + ", got " + JsonKind(value);
    return false;
  }
  // Unknown keys fail first, so a misspelt "centre" cannot pass as a box at the default centre.
  for (const auto& [key, item] : value.items()) {
    if (key == "center" || key == "size" || key == "extents") continue;
    error = "\"" + key + "\" does not belong in a box (" + kForm + ")";
    return false;
  }
  const bool hasSize = value.contains("size"), hasExtents = value.contains("extents");
  // Equal flags mean both were given or neither.
  if (hasSize == hasExtents) {
    error = std::string("a box needs exactly one of \"size\" and \"extents\" (") + kForm + ")";
    return false;
  }
  Vec3 center{0}, span{0};
  if (value.contains("center") && !reader.Read(value["center"], center)) return false;
  if (!reader.Read(hasSize ? value["size"] : value["extents"], span)) return false;
  // Extents are half sizes: [1, 2, 3] becomes the size [2, 4, 6].
  out = Bounds::FromCenterSize(center, hasSize ? span : span * 2.0f);
  return true;
}

}  // namespace sf
