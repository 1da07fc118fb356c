#pragma once

#include "engine/resources.hpp"

namespace brickfall {

/// Registers the play field's templates: "bricks/ball", "bricks/ball-shadow",
/// "ui/continue-window" and "ui/ball-out-message".
void RegisterPlayTemplates(engine::Resources& resources);

/// The ball and its shadow ("bricks/ball", "bricks/ball-shadow").
void RegisterBallTemplates(engine::Resources& resources);
/// The windows and notices of lost and escaped balls ("ui/continue-window",
/// "ui/ball-out-message").
void RegisterPlayWindowTemplates(engine::Resources& resources);

}  // namespace brickfall
