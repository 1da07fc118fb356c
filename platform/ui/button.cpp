/*
 * Looks up the Image on the button's own object at every call.
 */
#include "platform/ui/button.hpp"

#include "platform/game_object.hpp"
#include "platform/ui/image.hpp"

namespace engine {

Image* Button::targetGraphic() const {
  return gameObject().GetComponent<Image>();
}

}  // namespace engine
