/*
 * Takes the first screen size and density from text settings, guards later size changes, and keeps
 * the link between a screen and its input in step at both ends. SetSize takes both numbers or
 * neither, so the stored width and height stay at least 1.
 */
#include "engine/platform/Screen.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

namespace sf {

namespace {

// A whole setting must be a number: "1080px" is as wrong as "wide".
template <class T>
std::optional<T> ParseSetting(const std::map<std::string, std::string>& settings, const std::string& key) {
  auto it = settings.find(key);
  if (it == settings.end()) return std::nullopt;
  const std::string& text = it->second;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars succeeds on "12ab" with 12 and stops at the 'a', so the end must be compared too;
  // empty or out-of-range text sets the error.
  if (error != std::errc() || end != text.data() + text.size()) {
    Log::Warning("setting " + key + "=\"" + text + "\" is not a number; keeping the default");
    return std::nullopt;
  }
  return value;
}

}  // namespace

Screen::Screen(const std::map<std::string, std::string>& settings, Input* input) {
  const auto width = ParseSetting<int>(settings, "screen.width");
  const auto height = ParseSetting<int>(settings, "screen.height");
  // A missing side keeps its current value: width 720 alone gives 720x1920.
  if (width || height) SetSize(width.value_or(width_), height.value_or(height_));
  if (const auto dpi = ParseSetting<float>(settings, "screen.dpi")) SetDpi(*dpi);
  AttachInput(input);
}

Screen::~Screen() { AttachInput(nullptr); }

void Screen::AttachInput(Input* input) {
  if (input_ == input) return;
  // Detach first: Input's own destructor calls back here with nullptr.
  Input* old = input_;
  // Cleared before the old input is told, so a nested AttachInput(nullptr) returns at once.
  input_ = nullptr;
  // An input that already reads another screen is left alone.
  if (old && old->screen() == this) old->AttachScreen(nullptr);
  input_ = input;
  if (input_) input_->AttachScreen(this);
}

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning("screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused; keeping " +
                 std::to_string(width_) + "x" + std::to_string(height_));
    return;
  }
  width_ = width;
  height_ = height;
}

void Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning("rendering resolution " + std::to_string(width) + "x" + std::to_string(height) + " refused");
    return;
  }
  renderWidth_ = width;
  renderHeight_ = height;
}

}  // namespace sf
