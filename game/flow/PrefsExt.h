// PrefsExt: bool and double values over the preferences store, which keeps only ints, floats and
// strings. A bool is the int 1 or 0; a double is its shortest text that reads back to the very
// same double ("0.1", "1e+300", "inf"), always with a '.' decimal point whatever the device's
// language, so a value written under one number format reads back under another.
//
// All calls go to the current runtime's store (none running: a warning, and the default).
// Main thread only.
#pragma once

#include <string>

namespace squadfire {

class PrefsExt {
 public:
  /// Stores 1 for true, 0 for false under `name`.
  static void SetBool(const std::string& name, bool value);
  /// True only when the int under `name` is 1; a missing key reads as false.
  static bool GetBool(const std::string& name);
  /// `defaultValue` when `name` is missing, else (stored int == 1).
  static bool GetBool(const std::string& name, bool defaultValue);

  /// Stores `value` under `key` as its shortest round-trip text.
  static void SetDouble(const std::string& key, double value);
  /// The double under `key`: `defaultValue` when missing, 0 for an empty text; a text that is
  /// not a number is a warning and `defaultValue`.
  static double GetDouble(const std::string& key, double defaultValue);
  /// GetDouble(key, 0).
  static double GetDouble(const std::string& key);

  /// The shortest text that reads back to exactly `value`.
  static std::string DoubleToText(double value);
};

}  // namespace squadfire
