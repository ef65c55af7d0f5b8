/*
 * Gives each object its own directory and routes its reads and writes through the free functions
 * below, which work on any path.
 */
#include "tests/support/TempFolder.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace sf::test {

TempFolder::TempFolder(const std::string& name) {
  // Shared by all instances in the process, so two folders with the same name still differ.
  static int counter = 0;
  path_ = std::filesystem::temp_directory_path() /
          ("squadfire-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  // A folder left behind by an earlier process with the same pid would otherwise leak old files
  // in.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code form reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& relative, std::string_view bytes) const {
  const std::filesystem::path file = path_ / relative;
  WriteFile(file, bytes);
  return file;
}

std::string TempFolder::Read(const std::filesystem::path& relative) const { return ReadFile(path_ / relative); }

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  // A bare file name has no parent to create.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes can be read back
  // straight away.
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace sf::test
