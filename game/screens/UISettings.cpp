#include "game/screens/UISettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/render/CustomField.h"
#include "game/core/Vesk.h"
#include "game/flow/UIManager.h"

namespace squadfire {

namespace {

// A switch is an object of named references, a form the prefab loader has no reader of its own for;
// each member is handed back to it so references resolve, and warn, like any other field.
bool ReadToggleData(const nlohmann::json& value, sf::FieldReader& reader, std::vector<ToggleData>& out,
                    std::string& error) {
  if (!value.is_array()) {
    error = "expected an array of switches";
    return false;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    const nlohmann::json& entry = value[i];
    if (!entry.is_object()) {
      error = "switch " + std::to_string(i) + " is not an object";
      return false;
    }
    ToggleData data;
    const auto member = [&entry, &reader](const char* key, auto& field) {
      const auto it = entry.find(key);
      return it == entry.end() || reader.Read(*it, field);
    };
    if (!member("name", data.name) || !member("backgroundOn", data.backgroundOn) || !member("handle", data.handle) ||
        !member("toggle", data.toggle)) {
      return false;
    }
    out.push_back(std::move(data));
  }
  return true;
}

}  // namespace

void UISettings::Describe(sf::ComponentType& t) {
  sf::AddField(t, "accept", &UISettings::accept);
  sf::AddCustomField(t, "toggleData", &UISettings::toggleData, &ReadToggleData);
}

void UISettings::EnableUI() { Vesk::Log("UISettings.EnableUI: placeholder, nothing refreshed"); }

void UISettings::Init() { Vesk::Log("UISettings.Init: placeholder, nothing prepared yet"); }

void UISettings::Accept() {
  Vesk::Log("UISettings.Accept: back to the menu");
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::MENU, 0);
}

}  // namespace squadfire
