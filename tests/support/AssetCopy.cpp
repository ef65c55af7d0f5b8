/*
 * Copies the whole asset tree into the object's own temporary folder on construction, then changes
 * that copy by overwriting files in place.
 */
#include "tests/support/AssetCopy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace squadfire::test {

std::filesystem::path SourceAssets() { return std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets"; }

AssetCopy::AssetCopy() {
  std::filesystem::copy(SourceAssets(), path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void AssetCopy::PlayFirst(const std::string& stage) const {
  // The chosen stage takes over the Stage1 file name, so the copy's own Stage1 contents are gone
  // after this call.
  std::filesystem::copy_file(path() / ("Prefabs/Stages/" + stage + ".prefab"), path() / "Prefabs/Stages/Stage1.prefab",
                             std::filesystem::copy_options::overwrite_existing);
}

void AssetCopy::Replace(const std::string& file, const std::string& from, const std::string& to) const {
  const std::filesystem::path target = path() / file;
  std::ifstream in(target, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string content = text.str();
  const std::size_t at = content.find(from);
  // On a mismatch the assertion returns from this function before the write, leaving the file as
  // it was; the caller itself carries on.
  ASSERT_NE(at, std::string::npos) << file << " has no \"" << from << "\"";
  content.replace(at, from.size(), to);
  std::ofstream(target, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace squadfire::test
