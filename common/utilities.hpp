#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scheduler.hpp"

namespace brickfall {

/// Small services that many screens share: the top message, timed calls, the connection test
/// and the short month names.
class Utilities {
 public:
  /// The kind of a top message. Other values are accepted and shown in neutral colours.
  enum class MessageTopTypes : int { Success = 1, Error = 2 };

  /// Shows `message` as the one notice over the current screen, in the colours of `type`,
  /// replacing the previous notice.
  static void CreateMessageTop(engine::Engine& engine, const std::string& message,
                               MessageTopTypes type);
  /// A timed routine that waits `seconds` of game time and then runs `action` once; start it
  /// on one of the caller's components (it dies with that component's object).
  static engine::RoutineStep Delay(std::function<void()> action, float seconds);
  /// Whether the platform reports the internet as reachable. No traffic is made.
  static bool CheckForConnectionAvailability(const engine::Engine& engine);
  /// Short month names, index 0 January.
  static const std::vector<std::string>& ShortMonths();
  static void SetShortMonths(std::vector<std::string> months);

  /// The top message created last.
  static inline engine::Ref<engine::GameObject> messageTopCreated;
};

}  // namespace brickfall
