#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// The offer text of the hearts dialog, chosen once when the dialog opens.
class GetHeartsWindow : public engine::Component {
 public:
  static constexpr const char* kOfferTwo = "Watch an ad video and get 2 lives!";
  static constexpr const char* kOfferOne = "Watch an ad video and get 1 live!";

  engine::Ref<engine::TextLabel> text;

  /// Offers 2 lives below 2 hearts, 1 otherwise.
  void OnStart() override;
};

}  // namespace brickfall
