// The bounded JSON parse reads shallow text without the parser's depth callback: every text, at
// the depth limit and around it, with brackets in strings and comments, parses to the same result
// (or the same refusal) as the callback parse, which looks at every value.
#include "engine/core/BoundedJson.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace sf {
namespace {

// The parse with the depth callback on every value, refusing the text past the limit.
bool CallbackParse(const std::string& text, nlohmann::json& out, bool comments) {
  const auto limit = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMostJsonDepth) throw std::runtime_error("too deep");
    return true;
  };
  try {
    out = nlohmann::json::parse(text, limit, /*allow_exceptions=*/true, comments);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string Nested(int levels, const std::string& inside) {
  return std::string(static_cast<std::size_t>(levels), '[') + inside +
         std::string(static_cast<std::size_t>(levels), ']');
}

TEST(BoundedJson, ParsesLikeTheCallbackParseAtAndAroundTheDepthLimit) {
  std::vector<std::string> texts;
  for (int levels :
       {1, kMostJsonDepth - 2, kMostJsonDepth - 1, kMostJsonDepth, kMostJsonDepth + 1, kMostJsonDepth + 2}) {
    texts.push_back(Nested(levels, "1"));
    texts.push_back(Nested(levels, ""));
    texts.push_back(Nested(levels, "{\"a\": {}}"));
  }
  // Brackets the parser never sees as nesting, and a shallow text with a deep string.
  const std::string deep = std::string(200, '[');
  texts.push_back("{\"s\": \"" + deep + "\"}");
  texts.push_back("{\"s\": \"\\\"" + deep + "\"}");
  texts.push_back("// " + deep + "\n{\"a\": 1}");
  texts.push_back("/* " + deep + " */ {\"a\": 1}");
  texts.push_back("// \" quote\n" + Nested(kMostJsonDepth + 1, "1"));
  texts.push_back("{\"a\": 1} /* unclosed " + deep);
  texts.push_back("{\"a\": [1, 2,]}");
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 80));
    nlohmann::json bounded, reference;
    std::string error;
    const bool read = ParseBoundedJson(text, bounded, error, /*comments=*/true);
    EXPECT_EQ(read, CallbackParse(text, reference, true)) << error;
    if (read) {
      EXPECT_EQ(bounded, reference);
    }
  }
}

}  // namespace
}  // namespace sf
