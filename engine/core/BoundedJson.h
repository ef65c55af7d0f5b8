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

/// The deepest nesting of arrays and objects in `text`, counting brackets outside strings (and
/// outside comments when `comments`); never less than the parser will meet. Linear in the text.
inline int JsonNesting(std::string_view text, bool comments) {
  int depth = 0, deepest = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\') ++i;
      }
    } else if (comments && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n' && text[i] != '\r') ++i;
    } else if (comments && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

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
    // The parser's depth callback makes it look again through every array it closes an object
    // in (a road of 100,000 items took seconds): text shallow enough never to reach the limit is
    // parsed without it, to the same result.
    if (JsonNesting(text, comments) < kMostJsonDepth) {
      out = Json::parse(text, nullptr, /*allow_exceptions=*/true, comments);
      return true;
    }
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
