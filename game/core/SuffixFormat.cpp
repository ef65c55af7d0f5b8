#include "game/core/SuffixFormat.h"

#include <cstdint>
#include <vector>

namespace squadfire {

namespace {
std::vector<std::string> suffixList;
int generationCount = 0;

// Appends one block: first the single letters a..z without k, then for block g the two-letter
// suffixes whose first letter is the g-th letter.
void AppendBlock() {
  if (generationCount == 0) {
    for (char c = 'a'; c <= 'z'; ++c) {
      if (c != 'k') suffixList.emplace_back(1, c);
    }
  } else {
    const char first = static_cast<char>(96 + generationCount);
    for (char c = 'a'; c <= 'z'; ++c) suffixList.push_back(std::string{first, c});
  }
  ++generationCount;
}
}  // namespace

const std::string& SuffixFormat::Suffix(int index) {
  if (suffixList.empty()) suffixList = {"", "K", "M", "B", "T"};
  if (index < 0) index = 0;
  while (static_cast<std::size_t>(index) >= suffixList.size()) AppendBlock();
  return suffixList[static_cast<std::size_t>(index)];
}

std::string SuffixFormat::FormatWithSuffix(int num) {
  const bool negative = num < 0;
  // Exact magnitude, also for the smallest 32-bit value.
  const std::int64_t magnitude = negative ? -static_cast<std::int64_t>(num) : num;
  const std::string digits = std::to_string(magnitude);
  const int length = static_cast<int>(digits.size());
  if (length < 4) return (negative ? "-" : "") + digits;

  const int a = length - 1;
  const int headLength = a % 3 + 1;
  std::string text = digits.substr(0, static_cast<std::size_t>(headLength)) + "." +
                     digits.substr(static_cast<std::size_t>(headLength), 2);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  text += Suffix(a / 3);
  return (negative ? "-" : "") + text;
}

}  // namespace squadfire
