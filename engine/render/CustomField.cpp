#include "engine/render/CustomField.h"

#include "engine/core/Log.h"

namespace sf {

// The reader keeps the prefab and object it is reading private, so this line names what it can:
// the component type and the field. The loader's next line names the prefab that failed.
void ReportFieldError(const ComponentType& type, std::string_view field, std::string_view error) {
  Log::Warning("prefab field \"" + std::string(field) + "\" of component " + type.name() + ": " + std::string(error));
}

}  // namespace sf
