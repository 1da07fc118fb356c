/*
 * Starts the game-services client and signs the player in, then hands the outcome to
 * PlayServicesUtilities, which records it for the rest of the game.
 */
#include "cloud/play_services_manager.hpp"

#include <memory>

#include "cloud/cloud_sign_in_dialog.hpp"
#include "cloud/play_services_utilities.hpp"
#include "engine/core/engine.hpp"
#include "engine/services/sign_in_prompt.hpp"

namespace brickfall {

void PlayServicesManager::AuthenticateUser() {
  engine::GameServices* services = engine().GetSystem<engine::GameServices>();
  if (!services) {
    return PlayServicesUtilities::SignInResult(engine(),
                                               engine::GameServices::SignInStatus::kFailed);
  }
  // Set before Authenticate below, so that the prompt is in place when signing in needs it.
  if (auto* account = engine().GetSystem<engine::CloudAccountInfo>()) {
    account->SetSignInPrompt(std::make_shared<CloudSignInPrompt>(engine()));
  }
  services->Configure(engine::GameServices::ConfigurationWithSavedGames());
  services->Initialize();
  services->SetDebugLogging(true);
  services->Activate();
  // Captures the engine rather than `this`, so the reply doesn't need the component to be alive
  // still.
  engine::Engine* owner = &engine();
  services->Authenticate(engine::GameServices::SignInInteractivity::kCanPromptOnce,
                         [owner](engine::GameServices::SignInStatus status) {
                           PlayServicesUtilities::SignInResult(*owner, status);
                         });
}

}  // namespace brickfall
