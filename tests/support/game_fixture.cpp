/*
 * Runs a headless engine for tests on a temporary data folder, with the shared scene values
 * restored before and after. The clock stands at one fixed moment, so nothing read from it depends
 * on the day of the run. Time advances only as tests ask for frames of 1/60 s.
 */
#include "support/game_fixture.hpp"

#include <cmath>

#include "common/generic_top_message.hpp"
#include "common/utilities.hpp"
#include "engine/render/renderer.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"

namespace testing_support {

GameFixture::GameFixture() {
  brickfall::SceneValues::RestoreStartValues();
  brickfall::Utilities::messageTopCreated.Reset();
  engine_ = std::make_unique<engine::Engine>(engine::Device(dataDir_.path()), 7);
  engine_->log().SetEcho(false);
  engine_->device().SetClock([] { return engine::LocalDateTime{2026, 3, 7, 12, 0, 0}; });
}

GameFixture::~GameFixture() {
  // The engine goes first, so the restore also overwrites whatever its teardown left in the shared
  // values.
  engine_.reset();
  brickfall::SceneValues::RestoreStartValues();
}

void GameFixture::AddSystems(brickfall::AdvertSource adverts,
                             const engine::HttpLimits& cloudLimits) {
  brickfall::AddGameSystems(*engine_, cloudLimits);
  brickfall::AddAdverts(*engine_, adverts);
  engine_->GetSystem<engine::Renderer>()->SetDrawing(false);
}

void GameFixture::RegisterContent() {
  brickfall::RegisterGameContent(*engine_);
}

void GameFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_->Frame(1.0 / 60);
}

std::string GameFixture::ShownTopMessage() {
  engine::GameObject* notice = brickfall::Utilities::messageTopCreated.Get();
  auto* top = notice ? notice->GetComponentInChildren<brickfall::GenericTopMessage>(true) : nullptr;
  return top && top->message.Get() ? top->message.Get()->text : "";
}

void GameFixture::Seconds(double seconds) {
  // Rounds to the nearest whole frame: 0.5 s gives 30 frames, 0.01 s gives 1 and 0.005 s none.
  Frames(int(std::lround(seconds * 60)));
}

}  // namespace testing_support
