#pragma once

#include <cstdint>
#include <vector>

#include "autoplay/field_view.hpp"
#include "autoplay/play_planner.hpp"
#include "engine/core/engine_system.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Input;
class GameObject;
}  // namespace engine

namespace brickfall {

/// The built-in player. It plays the play scene's level through the same input as a person,
/// by feeding pointer events (moves, presses and releases, screen pixels) into the engine's
/// Input system, touches of one finger on a touch device, and it looks only at what is on
/// screen (FieldView).
///
/// A waiting ball with its aiming control shown is aimed: a press on the control's collider, a
/// drag above the arrow toward a brick the ball can reach, a release. A ball in play is met by
/// the paddle where it will come down, foreseen along its path, at a place on the paddle that
/// sends it back toward a brick; while the ball is far the paddle fetches falling drops and
/// capsules it can catch and still get back in time. When no brick has broken for a long
/// while it tries paths it would otherwise pass over. It stops once the level is complete.
/// When the game is over it taps the continue window's advert button, as a person who wants to
/// go on would (again now and then while the window stays), and it closes a house advert once
/// its reward is earned.
///
/// Add it to the engine before the Input system: its BeginFrame feeds the events that Input
/// applies in the same frame.
class Autoplayer : public engine::EngineSystem {
 public:
  /// Seconds of real time between an aiming control showing and the press on it.
  static constexpr double kAimDelay = 0.25;
  /// Seconds of real time after a release before an aim that did not launch is tried again.
  static constexpr double kRetryAfter = 0.5;
  /// Seconds of game time without a broken brick after which the player counts as stuck.
  static constexpr double kStuckAfter = 20;
  /// Hearts a player must have to risk a ball: while stuck it then aims to break a brick
  /// before it aims for a safe return.
  static constexpr int kSpareHearts = 2;
  /// Seconds of game time without a broken brick after which a player with hearts to spare
  /// lets the ball go, for a fresh aim at the bricks left; at most once in that time.
  static constexpr double kLetGoAfter = 60;
  /// Seconds of game time before a ball reaches the paddle within which the meeting place is
  /// chosen (earlier the path still changes at the bricks).
  static constexpr float kPlanAhead = 1.2f;
  /// Seconds of game time kept in hand when fetching a drop before the ball comes down.
  static constexpr float kFetchMargin = 0.25f;
  /// Candidate launch directions or meeting places judged per frame (each a look ahead through
  /// the bricks), so that no frame pays for a whole choice; the frame that looks at the bricks
  /// judges none.
  static constexpr int kChoicesPerFrame = 1;
  /// Frames between looks for a pointer height clear of the user interface.
  static constexpr int kHeightCheckFrames = 30;
  /// Seconds of real time between a window coming up and a tap on its button, and between two
  /// taps while it stays up.
  static constexpr double kTapDelay = 0.6;
  static constexpr double kTapAgainAfter = 3;
  /// The continue window's advert button and the house advert's close button.
  static constexpr const char* kContinueButton = "continue-ad-btn";
  static constexpr const char* kAdvertCloseButton = "house-advert-close";

  explicit Autoplayer(std::uint32_t seed) : planner_(seed) {}

  void BeginFrame(engine::Engine& engine) override;
  void SceneUnloading(engine::Engine& engine, engine::Scene& scene) override;

  /// Aims released so far (each one launches a ball, unless the press missed).
  int releases() const { return releases_; }
  /// Where the player's pointer is, screen pixels from the bottom left.
  engine::Vec2 pointer() const { return pointer_; }
  /// Whether the player holds the pointer's button down.
  bool pointerHeld() const { return held_; }

 private:
  enum class Step { kSteer, kPress, kDrag, kRelease, kWatch };

  struct Sighting {
    engine::Ref<engine::GameObject> object;
    /// Game time and vertical speed when first seen, to tell how fast it gathers speed.
    double time = 0;
    float velocityY = 0;
  };

  /// Deals with a window over the field (the continue window, an advert); false when there is
  /// none.
  bool HandleWindow(engine::Engine& engine, engine::Input& input);
  /// Taps the control `object`: down now, up in the next frame.
  void Tap(engine::Input& input, const engine::GameObject& object);
  void Aim(engine::Engine& engine, engine::Input& input, const FieldView::Ball& ball);
  void Steer(engine::Engine& engine, engine::Input& input);
  /// Whether no brick has broken for kStuckAfter seconds of game time.
  bool Stuck(engine::Engine& engine);
  /// Where the paddle should go to fetch a falling drop or capsule; false when none is worth it.
  bool FetchTarget(engine::Engine& engine, float ballX, float ballTime, float& targetX);
  /// Seconds of game time until a falling item reaches the paddle's top; negative when never.
  float ArrivalTime(engine::Engine& engine, const FieldView::Item& item);
  void MovePointer(engine::Input& input, engine::Vec2 screen);
  void Press(engine::Input& input, engine::Vec2 screen);
  void Release(engine::Input& input);
  /// A screen point for the pointer at world x `worldX` that is not over the user interface.
  engine::Vec2 SteeringPoint(engine::Input& input, float worldX);
  void Reset();

  PlayPlanner planner_;
  FieldView view_;
  Step step_ = Step::kSteer;
  double stepAt_ = 0;
  int attempts_ = 0;
  int releases_ = 0;
  engine::Vec2 pointer_;
  engine::Vec2 aimPoint_;
  bool held_ = false;
  /// On a touch screen (a phone's browser) the player plays with one finger, which is down
  /// while it steers or aims.
  static constexpr int kFinger = 0;
  bool touch_ = false;
  bool fingerDown_ = false;
  bool moved_ = false;
  /// The pointer's height while steering, screen pixels, and frames until it is looked for again.
  float steeringHeight_ = 0;
  int heightCheck_ = 0;

  /// A choice (launch direction or meeting place) is being made over the coming frames.
  bool choosing_ = false;
  // The meeting with the next ball: where it comes down and where on the paddle it lands.
  bool planned_ = false;
  float planX_ = 0;
  double planAt_ = 0;
  float offset_ = 0;
  /// The way the paddle sweeps through the meeting (-1 left, 1 right); 0 when it waits still.
  float flick_ = 0;

  int lastBroken_ = -1;
  double lastBreak_ = 0;
  /// Letting the present ball go, and when that last ended (game time).
  bool letGoing_ = false;
  double lastLetGo_ = -kLetGoAfter;
  std::vector<Sighting> sightings_;
  /// When the window over the field may be tapped next (real time); 0 while there is none.
  double tapAt_ = 0;
};

}  // namespace brickfall
