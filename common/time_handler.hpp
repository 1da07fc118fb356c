#pragma once

namespace engine {
class Engine;
}

namespace brickfall {

/// The four operations on the game's time scale and fixed physics step: slow motion (a game
/// lost or a level won), leaving it, pausing and un-pausing. Returning to normal speed honours a
/// running fast forward.
class TimeHandler {
 public:
  static constexpr float kSlowMotionTimeScale = 0.05f;
  static constexpr float kBaseFixedDeltaTime = 0.02f;
  static constexpr float kFastForwardTimeScale = 5;

  /// Time scale 0.05, then the fixed step follows it (0.001 s).
  static void DoSlowMotion(engine::Engine& engine);
  /// Time scale 5 during fast forward, else 1; fixed step 0.02 s.
  static void QuitSlowMotion(engine::Engine& engine);
  /// Time scale 0; the game counts as paused.
  static void PauseGame(engine::Engine& engine);
  /// Time scale 5 during fast forward, else 1; not paused. The fixed step is left alone.
  static void UnPauseGame(engine::Engine& engine);
  /// Fixed step back to 0.02 s, whatever slow motion left; every scene change ends with it.
  static void RestoreFixedStep(engine::Engine& engine);
  /// Time scale 1, fixed step 0.02 s, not paused: how every play begins, however its scene
  /// was loaded.
  static void StartPlay(engine::Engine& engine);
};

}  // namespace brickfall
