/*
 * Registers the ball templates, then the notice of an escaped ball.
 */
#include "playfield/play_templates.hpp"

namespace brickfall {

void RegisterPlayTemplates(engine::Resources& resources) {
  RegisterBallTemplates(resources);
  RegisterBallOutMessageTemplate(resources);
}

}  // namespace brickfall
