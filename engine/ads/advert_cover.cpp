/*
 * Pauses or resumes sound and key input together, passing over whichever of the two systems the
 * engine lacks.
 */
#include "engine/ads/advert_cover.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"

namespace engine {

void CoverGame(Engine& engine, bool covered) {
  if (auto* audio = engine.GetSystem<AudioSystem>()) audio->SetPaused(covered);
  if (auto* input = engine.GetSystem<Input>()) input->SetKeysBlocked(covered);
}

}  // namespace engine
