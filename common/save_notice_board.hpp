#pragma once

#include "engine/core/engine_system.hpp"

namespace brickfall {

/// Tells the player what the save layer recorded in `SceneValues::saveNotices`: at the start of
/// every frame it shows each waiting notice as an error top message, over the scene that is up,
/// and clears the list.
class SaveNoticeBoard : public engine::EngineSystem {
 public:
  void BeginFrame(engine::Engine& engine) override;
};

}  // namespace brickfall
