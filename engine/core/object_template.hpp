#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

/// A recipe for an object: it adds the components and children of a fresh object. Templates are
/// registered by resource path ("bricks/ball") and copied into a scene with Scene::Instantiate.
class ObjectTemplate {
 public:
  using Builder = std::function<void(GameObject&)>;

  ObjectTemplate() = default;
  ObjectTemplate(std::string path, Builder build)
      : impl_(std::make_shared<const Impl>(Impl{std::move(path), std::move(build)})) {}

  explicit operator bool() const { return impl_ != nullptr; }
  const std::string& path() const {
    static const std::string kNone;
    return impl_ ? impl_->path : kNone;
  }
  void Build(GameObject& object) const {
    if (impl_ && impl_->build) impl_->build(object);
  }

 private:
  struct Impl {
    std::string path;
    Builder build;
  };
  std::shared_ptr<const Impl> impl_;
};

}  // namespace engine
