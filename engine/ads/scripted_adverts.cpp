/*
 * Answers each advert request from preset outcomes inside the call itself: a presentation reports
 * back at once, and so does a fetch, except that kNever counts it without ever calling `done`.
 */
#include "engine/ads/scripted_adverts.hpp"

namespace engine {

void ScriptedAdverts::Fetch(Engine& engine, const std::string& unitId,
                            std::function<void(bool filled)> done) {
  (void)engine;
  ++fetches;
  lastUnitId = unitId;
  if (load == LoadOutcome::kNever) return;
  done(load == LoadOutcome::kFill);
}

void ScriptedAdverts::Present(Engine& engine, const std::string& unitId,
                              std::function<void(bool earned)> closed) {
  (void)engine;
  (void)unitId;
  ++presents;
  closed(show == ShowOutcome::kEarn);
}

}  // namespace engine
