#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace brickfall {

/// The count label of a pack button: "{passed}/{levels}" for the pack's levels, from the save
/// file, once when the label is first shown. The pack's check mark shows only once every level
/// of the pack is passed, so that "0/30" beside a tick never reads as done.
class PackLevelsPassedChecker : public engine::Component {
 public:
  /// The pack letter, the first character of the pack's level ids.
  char16_t packID = u'a';
  /// The check mark beside the count; may be empty.
  engine::Ref<engine::GameObject> finishedMark;

  void OnCreated() override;

  /// The label text for the pack letter `packID` in the saved progress.
  static std::string CountText(engine::Engine& engine, char16_t packID);
};

}  // namespace brickfall
