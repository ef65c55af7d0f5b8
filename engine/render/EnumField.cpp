#include "engine/render/EnumField.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonValues.h"

namespace sf {

namespace {
std::string Choices(const std::vector<NamedNumber>& names) {
  std::string out;
  for (const NamedNumber& n : names) {
    if (!out.empty()) out += ", ";
    out += "\"" + n.name + "\" (" + std::to_string(n.number) + ")";
  }
  return "expected one of " + out;
}
}  // namespace

bool ReadNamedNumber(const nlohmann::json& value, FieldReader& reader, const std::vector<NamedNumber>& names, int& out,
                     std::string& error) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    for (const NamedNumber& n : names) {
      if (n.name == text) return out = n.number, true;
    }
    error = "unknown name \"" + text + "\"; " + Choices(names);
    return false;
  }
  if (!value.is_number()) {
    error = Choices(names) + ", got " + JsonKind(value);
    return false;
  }
  // The reader owns what a whole number is (3.0 yes, 3.5 no) and says so itself.
  int number = 0;
  if (!reader.Read(value, number)) return false;
  for (const NamedNumber& n : names) {
    if (n.number == number) return out = number, true;
  }
  // A number outside the enum would draw as something nobody chose, far from the file that said it.
  error = std::to_string(number) + " is no value of this field; " + Choices(names);
  return false;
}

}  // namespace sf
