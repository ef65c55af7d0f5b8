// Reading asset files' JSON: the file itself (comments allowed) and the engine's value types in
// the forms hand-written assets use. Each reader returns false and says why in `error` (never
// throws); the caller adds where the value was.
//
// Forms: bool, numbers, strings as JSON has them; an int is a whole number; Vec2/3/4 an array of 2,
// 3 or 4 numbers; a rotation [x, y, z] Euler degrees or [x, y, z, w] a quaternion; a colour
// [r, g, b] or [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/Math.h"

namespace sf {

/// Reads and parses a JSON file (// and /* */ comments allowed). False with `error` on failure.
bool ParseJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

/// What a JSON value is, for messages ("a string", "an array of 2", "null").
std::string JsonKind(const nlohmann::json& value);

/// Reads `value` in the form of the out parameter's type (see the forms above).
bool ReadJson(const nlohmann::json& value, bool& out, std::string& error);
bool ReadJson(const nlohmann::json& value, int& out, std::string& error);
bool ReadJson(const nlohmann::json& value, float& out, std::string& error);
bool ReadJson(const nlohmann::json& value, double& out, std::string& error);
bool ReadJson(const nlohmann::json& value, std::string& out, std::string& error);
bool ReadJson(const nlohmann::json& value, Vec2& out, std::string& error);
bool ReadJson(const nlohmann::json& value, Vec3& out, std::string& error);
bool ReadJson(const nlohmann::json& value, Vec4& out, std::string& error);
/// [x, y, z] Euler degrees (see EulerDegrees) or [x, y, z, w] a quaternion (normalised).
bool ReadJson(const nlohmann::json& value, Quat& out, std::string& error);
bool ReadJson(const nlohmann::json& value, Color& out, std::string& error);

}  // namespace sf
