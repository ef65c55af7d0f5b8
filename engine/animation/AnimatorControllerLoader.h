// Reads animator controllers from their JSON form (format in engine/animation/AnimatorController.h).
// A malformed controller, of any kind (bad JSON, a missing or mistyped key, an unknown state or
// parameter named by a transition, a duplicate name) is one warning naming the file and the fault,
// and an empty result: callers never see half a controller. Any thread; no shared state.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"

namespace sf {

/// Builds a controller from parsed JSON; `name` goes into warnings and the result. Null when malformed.
std::shared_ptr<AnimatorController> ParseAnimatorController(const nlohmann::json& json, std::string_view name);
/// Parses JSON text, then builds the controller. Null (with a warning) when malformed.
std::shared_ptr<AnimatorController> ParseAnimatorControllerText(std::string_view text, std::string_view name);
/// Reads a ".controller" file. Null (with a warning) when missing, unreadable or malformed.
std::shared_ptr<AnimatorController> LoadAnimatorController(const std::filesystem::path& file);

}  // namespace sf
