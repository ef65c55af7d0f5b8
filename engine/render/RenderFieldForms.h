// RenderFieldForms: the JSON forms of the drawing components' field types the asset loader does
// not read by itself, for AddCustomField (engine/render/CustomField.h):
//   std::optional<Color>   a colour in any of the loader's forms, or null for none
//   Bounds                 {"center": [x, y, z], "size": [x, y, z]} (center defaults to [0, 0, 0];
//                          "extents", half the size, may stand instead of "size")
// Each returns false, with `error` or after the reader's own warning, for a value that does not
// fit. Main thread only (the reader is).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace sf {

/// A colour, or null for none.
bool ReadOptionalColor(const nlohmann::json& value, FieldReader& reader, std::optional<Color>& out, std::string& error);

/// A box from its centre and its size (or extents).
bool ReadBounds(const nlohmann::json& value, FieldReader& reader, Bounds& out, std::string& error);

}  // namespace sf
