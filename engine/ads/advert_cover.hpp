#pragma once

namespace engine {

class Engine;

/// Pauses (`covered` true) or resumes what a full-screen advert covers: the game's sound and its
/// keys. The pointer needs no pause: the advert on top takes it.
void CoverGame(Engine& engine, bool covered);

}  // namespace engine
