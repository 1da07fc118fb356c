#pragma once

#include "engine/core/resources.hpp"

namespace brickfall {

/// Registers the play field's templates: "bricks/ball", "bricks/ball-shadow" and
/// "ui/ball-out-message".
void RegisterPlayTemplates(engine::Resources& resources);

/// The ball and its shadow ("bricks/ball", "bricks/ball-shadow").
void RegisterBallTemplates(engine::Resources& resources);
/// The notice of an escaped ball ("ui/ball-out-message").
void RegisterBallOutMessageTemplate(engine::Resources& resources);

}  // namespace brickfall
