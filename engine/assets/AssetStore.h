// Loads assets by path under the asset root.
#pragma once

#include <filesystem>
#include <string>

namespace sf {

class Runtime;

class AssetStore {
 public:
  AssetStore(Runtime& runtime, std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  /// Completes asynchronous loads that are due; called once per physics step.
  void PumpAsync();
  /// Creates the objects of a scene asset as roots. False (with a warning) when it cannot.
  bool InstantiateScene(const std::string& path);

 private:
  Runtime& runtime_;
  std::filesystem::path root_;
};

}  // namespace sf
