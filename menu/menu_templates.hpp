#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Registers the dialogs "ui/hearts-dialog" and "ui/unlock-level-window", and the level
/// preview pieces "menu/minified-brick" and "menu/minified-unbreakable-brick".
void RegisterMenuTemplates(engine::Resources& resources);

}  // namespace brickfall
