// The one optional argument a named message carries.
#pragma once

#include <string>
#include <variant>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace sf {

class Transform;

/// none, int, float, bool, vector or transform reference.
class MessageArg {
 public:
  using Value = std::variant<std::monostate, int, float, bool, Vec3, Ref<Transform>>;

  MessageArg() = default;
  MessageArg(int v) : value_(v) {}
  MessageArg(float v) : value_(v) {}
  MessageArg(bool v) : value_(v) {}
  MessageArg(const Vec3& v) : value_(v) {}
  MessageArg(Ref<Transform> v) : value_(v) {}
  MessageArg(Transform* v) : value_(Ref<Transform>(v)) {}

  bool Empty() const { return std::holds_alternative<std::monostate>(value_); }
  template <class T>
  bool Holds() const {
    return std::holds_alternative<T>(value_);
  }
  template <class T>
  const T& As() const {
    return std::get<T>(value_);
  }
  const Value& value() const { return value_; }
  /// "none", "int", "float", "bool", "vector" or "transform", for error lines.
  const char* KindName() const;

 private:
  Value value_;
};

}  // namespace sf
