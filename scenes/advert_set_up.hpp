#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace brickfall {

/// Where the rewarded adverts come from.
enum class AdvertSource {
  /// The house adverts (in the browser build, the page's ad network when it has one).
  kHouse,
  /// Scripted: every advert loads and is watched to the end.
  kFill,
  /// Scripted: every load fails.
  kFail,
  /// Scripted: no load ever finishes.
  kNever,
  /// Scripted: every advert loads and is closed early.
  kCancel,
};

/// Adds the advertising SDK with the adverts of `source`.
void AddAdverts(engine::Engine& engine, AdvertSource source);

/// Adds the scene's rewarded-ad service, the "ad-manager" object with AdManager.
void AddAdManager(engine::Scene& scene);

}  // namespace brickfall
