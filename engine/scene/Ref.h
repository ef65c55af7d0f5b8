// Ref<T>: a weak reference to a scene object, a component or a transform.
// It reads as empty once its target has been destroyed (at the end of the frame that asked for the
// destruction, never before). Resolve it at each use; hold raw pointers only for one call.
#pragma once

#include <memory>

namespace sf {

/// Liveness token every scene object and component carries; a Ref watches it.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  std::weak_ptr<const int> Token() const { return token_; }
  bool Alive() const { return token_ != nullptr; }

 protected:
  ~Lifetime() = default;
  /// Makes every Ref to this target read as empty. Called by the scene when it really deletes.
  void Expire() { token_.reset(); }

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

class Transform;
/// The token that decides whether a transform is alive: its object's.
std::weak_ptr<const int> LifetimeTokenOf(const Transform* t);
inline std::weak_ptr<const int> LifetimeTokenOf(const Lifetime* l) { return l->Token(); }

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = LifetimeTokenOf(target);
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The target, or nullptr once it is gone.
  T* Get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() { *this = Ref(); }

  /// True when both name the same target (two empty refs are equal; a dead ref equals empty).
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const int> token_;
};

}  // namespace sf
