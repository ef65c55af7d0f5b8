// Font: a TrueType or OpenType font file (".ttf"), kept as its bytes for the text renderer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sf {

/// A loaded font file; immutable and shared once loaded.
struct Font {
  static constexpr const char* kExtension = ".ttf";

  std::string path;                  // asset path it was loaded from
  std::filesystem::path file;        // where it was read
  std::vector<unsigned char> bytes;  // the whole file
};

}  // namespace sf
