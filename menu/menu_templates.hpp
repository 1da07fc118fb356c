#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Resource path of the hearts dialog and the name of its close button.
inline constexpr const char* kHeartsDialog = "ui/hearts-dialog";
inline constexpr const char* kHeartsDialogClose = "hears-popup-close-btn";

/// Registers the dialogs "ui/hearts-dialog" and "ui/unlock-level-window", and the level
/// preview pieces "menu/minified-brick" and "menu/minified-unbreakable-brick".
void RegisterMenuTemplates(engine::Resources& resources);

}  // namespace brickfall
