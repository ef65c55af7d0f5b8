// EffectFieldForms: the JSON forms of a particle effect's range fields, for AddCustomField
// (engine/render/CustomField.h):
//   FloatRange   a number (min = max), or [min, max]
//   ColorRange   a colour in any of the loader's forms (both ends the same), or [colourA, colourB]
//                ([[1, 0, 0], "#ffff00"]); an array of numbers is always one colour
// The ends are kept as written: a range whose max is below its min picks its min, as FloatRange
// says. Each returns false, with `error` or after the reader's own warning, for a value that does
// not fit. Main thread only (the reader is).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/effects/ColorRange.h"
#include "engine/effects/FloatRange.h"

namespace sf {

/// A number or [min, max].
bool ReadFloatRange(const nlohmann::json& value, FieldReader& reader, FloatRange& out, std::string& error);

/// A colour or [colourA, colourB].
bool ReadColorRange(const nlohmann::json& value, FieldReader& reader, ColorRange& out, std::string& error);

}  // namespace sf
