// JSON from outside the program (asset files, the data folder's files, stored records) is parsed
// with limits, so a hostile or broken file is a clear error instead of a stack overflow or an
// exhausted memory: at most kMostJsonDepth levels of arrays and objects and kMostJsonBytes of text.
// Any thread.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sf {

/// Deepest nesting of arrays and objects accepted; the game's own files stay within a dozen.
inline constexpr int kMostJsonDepth = 64;
/// Largest JSON text accepted, in bytes; the game's largest file is a few hundred kilobytes.
inline constexpr std::size_t kMostJsonBytes = std::size_t{16} << 20;

/// Parses `text` into `out` (nlohmann::json or ordered_json), with // and /* */ comments when
/// `comments`. False, with `error` saying why (the parser's message with line and column, too
/// deep, too large), when it cannot; `out` is then left as it was.
template <typename Json>
bool ParseBoundedJson(std::string_view text, Json& out, std::string& error, bool comments = false) {
  if (text.size() > kMostJsonBytes) {
    error = "is larger than " + std::to_string(kMostJsonBytes >> 20) + " MB";
    return false;
  }
  struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error("too deep") {}
  };
  const auto limit = [](int depth, typename Json::parse_event_t, Json&) {
    if (depth > kMostJsonDepth) throw TooDeep();
    return true;
  };
  try {
    out = Json::parse(text, limit, /*allow_exceptions=*/true, comments);
  } catch (const TooDeep&) {
    error = "nests arrays and objects more than " + std::to_string(kMostJsonDepth) + " deep";
    return false;
  } catch (const typename Json::exception& e) {
    error = std::string("is not valid JSON: ") + e.what();
    return false;
  }
  return true;
}

}  // namespace sf
