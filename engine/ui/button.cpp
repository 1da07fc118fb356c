/*
 * Looks the picture up on the button's own object at each call, so no pointer is kept.
 */
#include "engine/ui/button.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"

namespace engine {

Image* Button::targetGraphic() const {
  return gameObject().GetComponent<Image>();
}

}  // namespace engine
