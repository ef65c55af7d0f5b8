/*
 * Keeps two process-wide tables: registered names to type records, and type records to one sample
 * component each. Registration fills the first, and lookups by name read it. The second fills
 * lazily, when a sample of a type is first asked for.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace sf {

namespace {

// Function-local statics: registration may happen from other translation units' start-up code.
std::map<std::string, ComponentType*, std::less<>>& Names_() {
  // The transparent comparator std::less<> lets Find look up a string_view without building a
  // std::string.
  static std::map<std::string, ComponentType*, std::less<>> names;
  return names;
}
std::map<const ComponentType*, std::unique_ptr<Component>>& Prototypes_() {
  static std::map<const ComponentType*, std::unique_ptr<Component>> prototypes;
  return prototypes;
}

}  // namespace

void ComponentRegistry::RegisterType(ComponentType& type, std::string name) {
  if (name.empty()) {
    Log::Error("component type " + type.name() + " cannot be registered without a name");
    return;
  }
  if (!type.make) {
    Log::Error("component type " + type.name() + " cannot be created by name, so prefabs cannot use it");
    return;
  }
  auto& names = Names_();
  // Registering the same type again under the same name does nothing, so repeated start-up calls
  // are harmless.
  if (auto it = names.find(name); it != names.end()) {
    if (it->second != &type) {
      Log::Error("component name \"" + name + "\" is already taken by another type; " + type.name() +
                 " is not registered under it");
    }
    return;
  }
  bool known = false;
  // Only a type's first name becomes its own name. Registering "Button" and then "Btn" for one
  // type leaves it called "Button", with both names finding it.
  for (auto& [n, t] : names) known = known || t == &type;
  if (!known) type.SetName(name);
  names.emplace(std::move(name), &type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto& names = Names_();
  auto it = names.find(name);
  return it == names.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [n, t] : Names_()) out.push_back(n);
  return out;
}

// The table owns the sample, so callers must not delete it; later calls return the same pointer.
const Component* ComponentRegistry::Prototype(const ComponentType& type) {
  auto& prototypes = Prototypes_();
  auto it = prototypes.find(&type);
  if (it != prototypes.end()) return it->second.get();
  if (!type.make) return nullptr;
  return prototypes.emplace(&type, type.make()).first->second.get();
}

}  // namespace sf
