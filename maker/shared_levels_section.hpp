#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/services/cloud_levels.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

class MainMenuUI;
class MyLevelsSection;

/// The menu's "Shared levels" section, reached from "My levels": the levels players shared in
/// the cloud, newest or most liked first, a page at a time ("More" brings the next), each with
/// a miniature drawn from its fetched picture (fetched one at a time, and read by the game's
/// own level reader first), its name, author and likes, and Play, Like and Report. Offline it
/// says so and shows nothing else.
class SharedLevelsSection : public engine::Component {
 public:
  static constexpr const char* kSectionName = "shared-levels-section";
  /// Levels the section holds at most, over all the pages it has loaded.
  static constexpr std::size_t kMaxShown = 200;

  // Set by the section's builder.
  engine::Ref<engine::GameObject> section;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::TextLabel> message;
  engine::Ref<MyLevelsSection> myLevels;
  engine::Ref<engine::GameObject> myLevelsSection;
  engine::Ref<engine::Button> myLevelsBackButton;
  /// The backgrounds of the "Newest" and "Most liked" buttons: the chosen order's turns dark.
  engine::Ref<engine::Image> newestMark;
  engine::Ref<engine::Image> mostLikedMark;

  /// Loads the first page (`fresh`: in the current order, forgetting what was shown).
  void Load(bool fresh);
  /// Shows the levels of a page the cloud sent after those shown.
  void Take(engine::CloudLevels::Page page);
  void ShowOrder(const std::string& order);
  /// Darkens the button of the order shown.
  void MarkOrder();
  void More();
  void Close();
  void Play(const std::string& code);
  void Like(const std::string& code);
  void Report(const std::string& code);
  const std::vector<engine::CloudLevels::Level>& levels() const { return levels_; }

 private:
  engine::CloudLevels* Client();
  void Say(const std::string& text);
  void Lay();
  void FetchNextPicture();
  /// Draws the miniature of `level` into `window`, once its picture is in.
  void ShowPreview(const engine::CloudLevels::Level& level, engine::GameObject* window);
  /// The preview window of the card of `code` now shown; null when there is none.
  engine::GameObject* Window(const std::string& code);

  std::string order_ = "new";
  std::vector<engine::CloudLevels::Level> levels_;
  std::string next_;
  bool loading_ = false;
  /// Incremented by each fresh load; answers for an older one are dropped.
  int generation_ = 0;
  std::map<std::string, std::string> pictures_;
  std::set<std::string> liked_;
  bool fetching_ = false;
  std::unique_ptr<engine::CloudLevels> client_;
};

/// Builds the section under `canvas`; its back button goes back to `myLevels`.
SharedLevelsSection& BuildSharedLevelsSection(engine::GameObject& canvas, MainMenuUI& menu,
                                              MyLevelsSection& myLevels);

}  // namespace brickfall
