#pragma once

#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

class MainMenuUI;
class SharedLevelsSection;

/// The menu's "My levels" section, reached from the pack list: "New level", "Play by code",
/// "Import" and "Shared levels", then the player's levels as tiles with their miniatures, their
/// names and whether they can be finished. A tile opens its level in the maker; its play
/// button plays it, its cross removes it once the player confirms. After a play of one's own level,
/// or coming back from the maker, the menu opens here.
class MyLevelsSection : public engine::Component {
 public:
  static constexpr const char* kSectionName = "my-levels-section";
  static constexpr const char* kBackButton = "my-levels-back-button";
  static constexpr const char* kNewLevelButton = "my-levels-new";
  static constexpr const char* kPlayByCodeButton = "my-levels-play-by-code";
  static constexpr const char* kImportButton = "my-levels-import";
  static constexpr const char* kSharedButton = "my-levels-shared";

  // Set by the section's builder.
  engine::Ref<engine::GameObject> section;
  engine::Ref<engine::GameObject> packsSection;
  engine::Ref<engine::Button> packsBackButton;
  engine::Ref<engine::Button> backButton;
  /// The list's content, where the tiles go under the buttons.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::TextLabel> message;
  engine::Ref<SharedLevelsSection> shared;

  /// From the pack list.
  void Open();
  /// The back button: to the pack list.
  void Close();
  /// Shows the section at once (the menu's start after one's own level).
  void ShowNow();
  void NewLevel();
  void Edit(const std::string& id);
  void Play(const std::string& id);
  /// Asks whether to remove the level `id`, and removes it when the player says so.
  void AskRemove(const std::string& id);
  void AskCode();
  void AskImport();
  void OpenShared();
  /// Lays the tiles out anew from the data folder.
  void Fill();
  void Say(const std::string& text);

 private:
  void OpenMaker(const std::string& id);
  /// Tells how an import went and shows the new level.
  void Imported(const std::optional<std::string>& id, const std::string& error);
};

/// Builds the section under `canvas` and connects it with the pack list of `menu`.
MyLevelsSection& BuildMyLevelsSection(engine::GameObject& canvas, MainMenuUI& menu);

}  // namespace brickfall
