#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// Sets up the game-services client and signs the player in when its object is created: the
/// sign-in may prompt once, and a device that already has an account signs in silently.
class PlayServicesManager : public engine::Component {
 public:
  /// Runs once when the object is created: configures, starts and signs in.
  void OnCreated() override { AuthenticateUser(); }

 private:
  void AuthenticateUser();
};

}  // namespace brickfall
