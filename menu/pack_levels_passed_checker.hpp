#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace brickfall {

/// The count label of a pack button: "{passed}/{levels}" for the pack's levels, from the save
/// file, once when the label is first shown.
class PackLevelsPassedChecker : public engine::Component {
 public:
  /// The pack letter, the first character of the pack's level ids.
  char16_t packID = u'a';

  void OnCreated() override;

  /// The label text for the pack letter `packID` in the saved progress.
  static std::string CountText(engine::Engine& engine, char16_t packID);
};

}  // namespace brickfall
