// Helpers every test folder wants the same way: a temporary folder owned by one test, a recorder
// of the warning and error lines written while it lives, and a tiny silent WAV clip for fixtures
// that need a sound on disk. Header-only; nothing here may be used from the game or engine code.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace squadfire::test {

/// A fresh, empty folder under the system temp dir, removed (with everything in it) on destruction.
class TempFolder {
 public:
  /// Makes "<temp>/<prefix>-<pid>-<n>"; the pid and counter keep parallel and repeated runs apart.
  explicit TempFolder(const std::string& prefix) {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  /// The folder itself.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Keeps the warning and error lines written while it lives.
class WarningLines {
 public:
  WarningLines() {
    id_ = sf::Log::AddSink([this](sf::LogLevel level, std::string_view line) {
      if (level != sf::LogLevel::Info) lines.emplace_back(line);
    });
  }
  ~WarningLines() { sf::Log::RemoveSink(id_); }
  WarningLines(const WarningLines&) = delete;
  WarningLines& operator=(const WarningLines&) = delete;
  /// How many lines contain `part`.
  int Count(std::string_view part) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(part) != std::string::npos;
    return n;
  }
  /// How many lines were kept.
  std::size_t Size() const { return lines.size(); }
  /// The kept lines, oldest first.
  std::vector<std::string> lines;

 private:
  int id_ = 0;
};

/// A short mono 16-bit WAV of silence.
inline std::string SilentWav(int frames = 441, int rate = 44100) {
  std::string out;
  auto u16 = [&](std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  const auto data = static_cast<std::uint32_t>(frames * 2);
  out += "RIFF";
  u32(36 + data);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * 2));
  u16(2);
  u16(16);
  out += "data";
  u32(data);
  out.append(data, '\0');
  return out;
}

}  // namespace squadfire::test
