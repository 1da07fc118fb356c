#pragma once

namespace engine {
class GameObject;
}

namespace brickfall {

class LevelMaker;

/// The maker's controls on `canvas` (laid out for 1080 × 1920): a header with the back button,
/// the level's name, undo and redo; a bar under the field with the tools, the 16 colours, the
/// cursor row's slide, the look, export, the status line, test play, the check and share. It
/// fills the fields of `maker` that refer to them.
void BuildMakerCanvas(engine::GameObject& canvas, LevelMaker& maker);

}  // namespace brickfall
