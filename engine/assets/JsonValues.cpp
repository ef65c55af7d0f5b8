/*
 * Loads JSON documents under a size limit and converts single values to engine types by overload,
 * so the type of the caller's variable picks the accepted form. The overloads build on each other:
 * vectors go through ReadNumbers, which reads each element with the float overload, which reads a
 * double and checks its range. Rotations and colours reuse ReadNumbers for their array forms. Type
 * mismatches are worded by Expected with the help of JsonKind. Each ReadJson overload writes its
 * out parameter only once the whole value is accepted, so a failed read leaves the caller's
 * default in place.
 */
#include "engine/assets/JsonValues.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/BoundedJson.h"

namespace sf {

using nlohmann::json;

bool ParseJsonFile(const std::filesystem::path& file, json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  std::error_code ec;
  // Checked before the text is read into memory. When the size cannot be found, file_size returns
  // the largest possible value and sets ec; testing ec keeps that from being reported as a file
  // that is too large.
  if (std::filesystem::file_size(file, ec) > kMostJsonBytes && !ec) {
    error = "is larger than " + std::to_string(kMostJsonBytes >> 20) + " MB";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // nlohmann's message carries the line and column, which is what a designer needs.
  return ParseBoundedJson(text.str(), out, error, /*comments=*/true);
}

std::string JsonKind(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array of " + std::to_string(value.size());
    case json::value_t::object: return "an object";
    default: return "an unusable value";
  }
}

namespace {

// The result is false in every case, so a reader can set its message and fail in one return
// statement.
bool Expected(std::string what, const json& value, std::string& error) {
  error = "expected " + std::move(what) + ", got " + JsonKind(value);
  return false;
}

// N and Q are deduced from the out parameter, so one body serves Vec2, Vec3 and Vec4. Elements
// collect in a local vector, because a bad third number must not leave the first two in `out`.
template <glm::length_t N, glm::qualifier Q>
bool ReadNumbers(const json& value, glm::vec<N, float, Q>& out, std::string& error) {
  const std::string what = "an array of " + std::to_string(N) + " numbers";
  if (!value.is_array() || value.size() != static_cast<std::size_t>(N)) return Expected(what, value, error);
  glm::vec<N, float, Q> read{0};
  for (glm::length_t i = 0; i < N; ++i) {
    if (!ReadJson(value[static_cast<std::size_t>(i)], read[i], error)) return Expected(what, value, error);
  }
  out = read;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ReadJson(const json& value, bool& out, std::string& error) {
  if (!value.is_boolean()) return Expected("true or false", value, error);
  out = value.get<bool>();
  return true;
}

bool ReadJson(const json& value, int& out, std::string& error) {
  if (!value.is_number()) return Expected("a whole number", value, error);
  const double d = value.get<double>();
  // The comparison is made in double, so integers beyond int are caught before the conversion: 3.0
  // is read as 3, while 2.5 and 3000000000 are refused.
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
    error = "expected a whole number, got " + value.dump();
    return false;
  }
  out = value.is_number_float() ? static_cast<int>(d) : value.get<int>();
  return true;
}

bool ReadJson(const json& value, double& out, std::string& error) {
  if (!value.is_number()) return Expected("a number", value, error);
  out = value.get<double>();
  return true;
}

bool ReadJson(const json& value, float& out, std::string& error) {
  double d = 0;
  if (!ReadJson(value, d, error)) return false;
  // Must come before the cast, since converting a double outside float's range is undefined. 1e39,
  // for example, fails here.
  if (std::abs(d) > std::numeric_limits<float>::max()) {
    error = "the number " + value.dump() + " is too large";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool ReadJson(const json& value, std::string& out, std::string& error) {
  if (!value.is_string()) return Expected("a string", value, error);
  out = value.get<std::string>();
  return true;
}

bool ReadJson(const json& value, Vec2& out, std::string& error) { return ReadNumbers(value, out, error); }
bool ReadJson(const json& value, Vec3& out, std::string& error) { return ReadNumbers(value, out, error); }
bool ReadJson(const json& value, Vec4& out, std::string& error) { return ReadNumbers(value, out, error); }

bool ReadJson(const json& value, Quat& out, std::string& error) {
  const char* what = "[x, y, z] Euler degrees or an [x, y, z, w] quaternion";
  // The element count alone picks the form: three numbers are Euler degrees, four a quaternion.
  if (value.is_array() && value.size() == 3) {
    Vec3 degrees{0};
    if (!ReadNumbers(value, degrees, error)) return Expected(what, value, error);
    out = EulerDegrees(degrees);
    return true;
  }
  Vec4 q{0};
  if (!value.is_array() || value.size() != 4 || !ReadNumbers(value, q, error)) {
    return Expected(what, value, error);
  }
  const float length = glm::length(q);
  // Keeps the division below away from a length of zero; written negated so that NaN would fail
  // too.
  if (!(length > 1e-6f)) {
    error = "a rotation quaternion cannot be zero";
    return false;
  }
  q /= length;
  // The file order is x, y, z, w but the constructor takes w first. [0, 0, 0, 2] is scaled to [0,
  // 0, 0, 1] and becomes the identity rotation.
  out = Quat(q.w, q.x, q.y, q.z);
  return true;
}

bool ReadJson(const json& value, Color& out, std::string& error) {
  const char* what = "a colour ([r, g, b], [r, g, b, a] or \"#rrggbb[aa]\")";
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return Expected(what, value, error);
    float channels[4] = {1, 1, 1, 1};
    // Two digits make one channel: "#ff8000" gives 255, 128 and 0, so 1, about 0.502 and 0. With
    // only six digits the loop never reaches the fourth channel and alpha keeps its 1.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
      const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
      if (hi < 0 || lo < 0) {
        error = "\"" + text + "\" is not a hex colour";
        return false;
      }
      channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  if (value.is_array() && value.size() == 3) {
    Vec3 rgb{0};
    if (!ReadNumbers(value, rgb, error)) return Expected(what, value, error);
    out = Color{rgb.x, rgb.y, rgb.z, 1};
    return true;
  }
  Vec4 rgba{0};
  if (!value.is_array() || value.size() != 4 || !ReadNumbers(value, rgba, error)) {
    return Expected(what, value, error);
  }
  out = Color{rgba.x, rgba.y, rgba.z, rgba.w};
  return true;
}

}  // namespace sf
