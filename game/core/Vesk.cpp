/*
 * Gates log text on one static flag and keeps booleans as integers in the current runtime's
 * preference store; with no runtime, writes are dropped and reads give the default.
 */
#include "game/core/Vesk.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsStore.h"

namespace squadfire {

void Vesk::Log(std::string_view value) {
  if (isDebugBuild) sf::Log::Info(value);
}
void Vesk::LogWarning(std::string_view value) {
  if (isDebugBuild) sf::Log::Warning(value);
}
void Vesk::LogError(std::string_view value) { sf::Log::Error(value); }

void Vesk::SetBool(const std::string& name, bool value) {
  if (auto* r = sf::Runtime::Current()) r->prefs().SetInt(name, value ? 1 : 0);
}
bool Vesk::GetBool(const std::string& name) { return GetBool(name, false); }
bool Vesk::GetBool(const std::string& name, bool defaultValue) {
  auto* r = sf::Runtime::Current();
  if (!r || !r->prefs().HasKey(name)) return defaultValue;
  // A stored 2 reads as false, even when defaultValue is true.
  return r->prefs().GetInt(name, 0) == 1;
}

}  // namespace squadfire
