#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class Image;

/// A pressable user-interface control. A press by the player runs the click handlers only while
/// the button is interactable; `Click()` runs them all regardless, as a scripted click does.
class Button final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kButton;
  Button() : Component(kKind) {}

  using Handler = std::function<void()>;

  bool interactable = true;
  /// Held down by the pointer right now (set by the input system); the image shows darker.
  bool pressed = false;

  void AddClickHandler(Handler handler) { handlers_.push_back(std::move(handler)); }
  /// Runs every click handler, in the order they were added.
  void Click() {
    auto handlers = handlers_;  // a handler may add another
    for (auto& handler : handlers) handler();
  }
  std::size_t handlerCount() const { return handlers_.size(); }

  /// The image the button draws (its target graphic); by default the Image on its object.
  Image* targetGraphic() const;

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
