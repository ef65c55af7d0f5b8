// SuffixFormat: whole numbers as short texts with a magnitude suffix (1.23K, 45.6M, 2.14B).
// Main thread only (the suffix table is shared and grows on demand).
#pragma once

#include <string>

namespace squadfire {

class SuffixFormat {
 public:
  /// 999 → "999", 1234 → "1.23K", 1999 → "1.99K" (truncated, never rounded), -1234 → "-1.23K".
  static std::string FormatWithSuffix(int num);
  /// The suffix for 1000^index, growing the table as needed (index 0 is "").
  static const std::string& Suffix(int index);
};

}  // namespace squadfire
