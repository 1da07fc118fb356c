#pragma once

#include <memory>

namespace engine {

/// A handle to an object or component that may be destroyed while the handle is kept. `Get()`
/// is null once the target is gone; keep handles across frames, never bare pointers.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(std::weak_ptr<T> target) : target_(std::move(target)) {}
  template <class U>
  Ref(const Ref<U>& other) : target_(other.weak()) {}

  T* Get() const {
    auto locked = target_.lock();
    return locked ? locked.get() : nullptr;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Is(const T* other) const { return other && Get() == other; }
  void Reset() { target_.reset(); }
  const std::weak_ptr<T>& weak() const { return target_; }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace engine
