/*
 * Does the untemplated part of reading a prefab field: converting plain values, splitting
 * reference and asset forms into strings, and wording the warnings. The templates in the header
 * pick a helper by field type and call it with the JSON. A helper that fails leaves its reason in
 * error_ and returns false, and the outermost Read then logs it once through Report.
 */
#include "engine/assets/FieldReader.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPath.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonValues.h"
#include "engine/core/Log.h"

namespace sf {

using nlohmann::json;

// These overloads keep the full JSON library out of the header, which sees only its forward
// declarations.
bool FieldReader::ReadBasic(const json& value, bool& out) { return ReadJson(value, out, error_); }
bool FieldReader::ReadBasic(const json& value, int& out) { return ReadJson(value, out, error_); }
bool FieldReader::ReadBasic(const json& value, float& out) { return ReadJson(value, out, error_); }
bool FieldReader::ReadBasic(const json& value, double& out) { return ReadJson(value, out, error_); }
bool FieldReader::ReadBasic(const json& value, std::string& out) { return ReadJson(value, out, error_); }
bool FieldReader::ReadBasic(const json& value, Vec2& out) { return ReadJson(value, out, error_); }
bool FieldReader::ReadBasic(const json& value, Vec3& out) { return ReadJson(value, out, error_); }
bool FieldReader::ReadBasic(const json& value, Vec4& out) { return ReadJson(value, out, error_); }
bool FieldReader::ReadBasic(const json& value, Quat& out) { return ReadJson(value, out, error_); }
bool FieldReader::ReadBasic(const json& value, Color& out) { return ReadJson(value, out, error_); }

// On null, `empty` is set and the strings are left untouched, so callers must test it before using
// `path`.
bool FieldReader::ReadRefForm(const json& value, bool component, std::string& path, std::string& componentName,
                              bool& empty) {
  const char* form = component ? "{\"ref\": path, \"component\": type} or null" : "{\"ref\": path} or null";
  empty = value.is_null();
  if (empty) return true;
  if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
    error_ = std::string("expected ") + form + ", got " + JsonKind(value);
    return false;
  }
  // Stray keys are refused, not ignored: {"ref": "Door", "component": "Button"} fails for a
  // Ref<Transform>, where `component` is false.
  for (auto& [key, item] : value.items()) {
    if (key == "ref" || (component && key == "component")) continue;
    error_ = "\"" + key + "\" does not belong in a reference (expected " + form + ")";
    return false;
  }
  path = value["ref"].get<std::string>();
  componentName.clear();
  if (value.contains("component")) {
    if (!value["component"].is_string()) {
      error_ = "\"component\" must name a component type, got " + JsonKind(value["component"]);
      return false;
    }
    componentName = value["component"].get<std::string>();
  }
  return true;
}

// The path is normalised in both modes, so a bad one is refused while checking, though ReadAsset
// loads only when creating.
bool FieldReader::ReadAssetForm(const json& value, std::string& path, bool& empty) {
  empty = value.is_null();
  if (empty) return true;
  if (!value.is_object() || value.size() != 1 || !value.contains("asset") || !value["asset"].is_string()) {
    error_ = "expected {\"asset\": path} or null, got " + JsonKind(value);
    return false;
  }
  auto normalised = NormaliseAssetPath(value["asset"].get<std::string>(), error_);
  if (!normalised) return false;
  path = *normalised;
  return true;
}

// An empty `componentName` leaves `named` null, which lets the resolver accept any component type
// that passes `fits`.
bool FieldReader::FindComponent(const std::string& path, const std::string& componentName, ComponentTest fits,
                                Component*& out) {
  const ComponentType* named = nullptr;
  if (!componentName.empty()) {
    named = ComponentRegistry::Find(componentName);
    if (!named) {
      error_ = "no component type is registered as \"" + componentName + "\"";
      return false;
    }
  }
  return resolver_.FindComponent(path, named, fits, out, error_);
}

bool FieldReader::ArraySize(const json& value, std::size_t& count) {
  if (!value.is_array()) {
    error_ = "expected an array, got " + JsonKind(value);
    return false;
  }
  count = value.size();
  return true;
}

// `index` must be below the count from ArraySize, as the const operator[] does no range check. The
// result refers into `value`.
const json& FieldReader::Element(const json& value, std::size_t index) { return value[index]; }

// Reports for itself because the binding calls it after Read has already succeeded.
bool FieldReader::RefuseOutside(const json& value, const FieldRange& range) {
  error_ = value.dump() + " is outside " + range.Text() + ", the values this field takes";
  Report();
  return false;
}

// SetField must come before each read, or the warning names the previous field.
void FieldReader::Report() const { Log::Warning(where_ + ", field \"" + field_ + "\": " + error_); }

}  // namespace sf
