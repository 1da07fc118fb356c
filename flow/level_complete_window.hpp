#pragma once

namespace engine {
class GameObject;
}

namespace brickfall {

/// Builds the level-complete window "ui/level-complete" on `root`: a dimmed backdrop over the
/// play field, a panel with the title, five stars that shine one by one, and the next-level,
/// replay and menu buttons. The window's animator hides the next-level button on "hide-next".
void BuildLevelCompleteWindow(engine::GameObject& root);

}  // namespace brickfall
