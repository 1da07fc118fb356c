#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// The menu canvas: moves between the title screen (section 1), the pack list (section 2) and
/// one pack's level list (section 3) with 0.5 s transitions, shows the hearts container in
/// sections 2 and 3, keeps the back-action stack in step with the section shown, and after a
/// play opens section 3 on the pack of the level just played.
///
/// Every transition turns the canvas's pointer input off at once; the incoming section turns it
/// back on. Sections leave through their animators ("state" = 1) and are swapped by timed calls
/// in game time.
class MainMenuUI : public engine::Component {
 public:
  /// Game time a transition lasts, seconds.
  static constexpr float kTransitionSeconds = 0.5f;
  /// Where the section layout puts the first child of sections 2 and 3, canvas units.
  static constexpr engine::Vec2 kSectionContentPosition{0, -85};

  // Set by the scene's author.
  engine::Ref<engine::GameObject> Seccion1;
  /// Named "second-section".
  engine::Ref<engine::GameObject> Seccion2;
  /// Named "third-section".
  engine::Ref<engine::GameObject> Seccion3;
  engine::Ref<engine::Scrollbar> levelPacksScrollBar;
  engine::Ref<engine::Scrollbar> packScrollBar;
  engine::Ref<engine::AudioSource> clickSound;
  /// The level lists, each named after its pack with "-pack" appended.
  std::vector<engine::Ref<engine::GameObject>> packs;
  engine::Ref<engine::TextLabel> seccion3PackTitle;
  engine::Ref<engine::Button> seccion2BackButton;
  engine::Ref<engine::Button> seccion3BackButton;
  /// The hearts container; its animator shows it on "state" 0 and hides it on 1.
  engine::Ref<engine::GameObject> heartsButton;

  /// Opens the player's own levels from the pack list; and, when the menu starts after a play of
  /// one's own level or after the maker, shows them at once.
  std::function<void()> openMyLevels;
  std::function<void()> showMyLevels;

  // Set by code.
  std::string selectedPack;
  std::map<std::string, std::string> seccion3PackTitles;

  /// Start of the menu: lists to the top, the background figures as if they had run for 30 s,
  /// then section 1, or section 3 after a play.
  void OnCreated() override;

  /// The play button of section 1: to the pack list.
  void GoToLevelPacks();
  /// The back button of section 2: to the title screen.
  void GoBackToMainMenu();
  /// A pack button of section 2: to the level list of `packName`.
  void GoToPackLevels(const std::string& packName);
  /// The back button of section 3: to the pack list.
  void GoBackToLevelPacks();
  /// Plays the menu's click sound once.
  void SoundClick();

  /// Pack names and the titles section 3 shows for them, in pack order.
  static std::vector<std::pair<std::string, std::string>> PackTitles();
  /// Pack letters and the pack names they stand for, in pack order.
  static std::vector<std::pair<char16_t, std::string>> PackLetters();
  /// The pack of the level `levelID` (its first character); none when no pack has that letter.
  static std::optional<std::string> GetPackBySelectedLevelID(const std::string& levelID);

 private:
  void SetInput(bool on);
  void LoadPackLevels();
  void EnableSection1();
  void EnableSection2();
  void EnableSection3();
  void DisableSection1();
  void DisableSection2();
  void DisableSection3();
  void DisableAllSection3Packs();
  void ActivateHeartsContainer();
  void ApplySectionLayout();
  /// Starts a 0.5 s timed call on this component.
  void After(void (MainMenuUI::*step)());
  /// Pushes a back action that clicks `button` while it is interactable.
  void PushBackButtonAction(const engine::Ref<engine::Button>& button);
};

}  // namespace brickfall
