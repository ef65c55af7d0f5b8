// The preferences store: int, float and string values by key, flushed to one file.
#pragma once

#include <filesystem>

namespace sf {

class PrefsStore {
 public:
  explicit PrefsStore(std::filesystem::path file) : file_(std::move(file)) {}

 private:
  std::filesystem::path file_;
};

}  // namespace sf
