#include "engine/assets/AssetStore.h"

namespace sf {

AssetStore::AssetStore(Runtime& runtime, std::filesystem::path root) : runtime_(runtime), root_(std::move(root)) {
  (void)runtime_;
}
void AssetStore::PumpAsync() {}
bool AssetStore::InstantiateScene(const std::string&) { return false; }

}  // namespace sf
