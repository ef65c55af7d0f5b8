// A temporary folder owned by one test: made empty on construction, removed with everything in it
// on destruction, with short ways to write and read the files a test puts there.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sf::test {

/// A fresh, empty folder under the system temp dir, removed (with everything in it) on destruction.
class TempFolder {
 public:
  /// Makes "<temp>/squadfire-<name>-<pid>-<n>"; the pid and counter keep parallel and repeated
  /// runs apart.
  explicit TempFolder(const std::string& name);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// The folder itself.
  const std::filesystem::path& path() const { return path_; }
  /// `relative` inside the folder.
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }
  /// Writes `bytes` to `relative` (folders made as needed) and answers the file's path.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const;
  /// The bytes of `relative`, or "" when there is no such file.
  std::string Read(const std::filesystem::path& relative) const;

 private:
  std::filesystem::path path_;
};

/// Writes `bytes` to `file`, making its folders; for files outside a TempFolder's own layout.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
/// The bytes of `file`, or "" when there is no such file.
std::string ReadFile(const std::filesystem::path& file);

}  // namespace sf::test
