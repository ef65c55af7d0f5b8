#include "tests/support/AssetCopy.h"

namespace squadfire::test {

std::filesystem::path SourceAssets() { return std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets"; }

AssetCopy::AssetCopy() {
  std::filesystem::copy(SourceAssets(), path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void AssetCopy::PlayFirst(const std::string& stage) const {
  std::filesystem::copy_file(path() / ("Prefabs/Stages/" + stage + ".prefab"), path() / "Prefabs/Stages/Stage1.prefab",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace squadfire::test
