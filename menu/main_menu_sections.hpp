#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace brickfall {

class MainMenuUI;

/// The parts of the menu canvas, laid out for 1080 × 1920. Each builder makes its part under
/// `canvas` and fills the fields of `menu` that refer to it; buttons call `menu` when pressed.

/// Section 1: the title with its brick wall and the play button.
void BuildTitleSection(engine::GameObject& canvas, MainMenuUI& menu);
/// Section 2 "second-section": the scrolling list of pack buttons with their counts.
void BuildPacksSection(engine::GameObject& canvas, MainMenuUI& menu);
/// Section 3 "third-section": the pack title and the ten level lists "<pack>-pack".
void BuildLevelsSection(engine::GameObject& canvas, MainMenuUI& menu);
/// The hearts container: the count and the plus button that opens the hearts dialog.
void BuildHeartsContainer(engine::GameObject& canvas, MainMenuUI& menu);

}  // namespace brickfall
