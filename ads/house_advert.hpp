#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// The full-screen house advert on screen: it promotes one of the game's packs with live
/// miniatures of its first levels, counts five seconds down and offers a close button from the
/// start. Closed after the countdown, the reward is earned; closed before, nothing is. It runs
/// in real time, whatever the game's time scale, and reports once how it was closed.
class HouseAdvert : public engine::Component {
 public:
  /// Real time the advert must be watched to earn the reward, seconds.
  static constexpr double kWatchSeconds = 5;
  /// Levels of the pack shown as miniatures.
  static constexpr int kMiniatures = 3;
  /// A miniature's ball, canvas units per second of real time, and its size.
  static constexpr float kBallSpeed = 260;
  static constexpr float kBallSize = 22;
  /// How far and how fast the miniatures float, canvas units and radians per second.
  static constexpr float kFloatHeight = 10;
  static constexpr float kFloatRate = 2.2f;

  static constexpr const char* kTemplate = "ads/house-advert";
  static constexpr const char* kCloseButton = "house-advert-close";

  // Set before it comes alive.
  /// The letter of the promoted pack, "a" to "j".
  std::string packLetter = "e";
  /// Told once how the advert was left: true when it was watched to the end.
  std::function<void(bool earned)> onClosed;

  // Set by the template.
  engine::Ref<engine::TextLabel> title;
  engine::Ref<engine::TextLabel> line;
  /// The ring that holds the countdown; hidden once the reward is earned.
  engine::Ref<engine::GameObject> ring;
  engine::Ref<engine::TextLabel> countdown;
  /// The close button's image, lit up once the reward is earned.
  engine::Ref<engine::Image> closeImage;
  engine::Ref<engine::TextLabel> caption;
  engine::Ref<engine::RectTransform> progress;
  /// The cards that hold the miniatures, left to right; each floats with its parent frame.
  std::vector<engine::Ref<engine::GameObject>> cards;

  /// Fills the cards and texts for `packLetter`.
  void OnCreated() override;
  /// Counts down, fills the progress bar and moves the miniatures' balls (real time); the back
  /// key, Enter or Space close the advert as the close button does.
  void OnUpdate() override;
  /// Reports a close that did not come through the button as an early one.
  void OnDestroyed() override;

  /// The close button: reports and removes the advert.
  void Close();
  /// Whether the countdown has run out.
  bool earned() const { return watched_ >= kWatchSeconds; }
  /// Seconds of the countdown still to run, rounded up.
  int secondsLeft() const;

  /// The advert's line for the pack titled `packTitle`: "Ten packs, 274 levels: try the
  /// Halloween pack!", in the player's language.
  static std::string Line(const std::string& packTitle);
  /// The name of the pack with `letter` ("Halloween" for "e"); empty when there is none.
  static std::string PackName(const std::string& letter);
  /// The title of that pack in the player's language ("Halloween pack"); empty when none.
  static std::string PackTitle(const std::string& letter);

 private:
  struct Ball {
    engine::Ref<engine::RectTransform> rect;
    engine::Vec2 half;  // half the card's size less the ball's, canvas units
    engine::Vec2 at;
    engine::Vec2 velocity;
  };

  void FillCard(engine::GameObject& card, const std::string& levelId, int index);
  void ShowTime();
  void Report(bool earned);

  double watched_ = 0;
  double clock_ = 0;
  bool reported_ = false;
  std::vector<Ball> balls_;
  std::vector<float> restY_;
};

}  // namespace brickfall
