#include "app/state_dump.hpp"

#include <map>

#include "engine/engine.hpp"
#include "engine/services/cloud_game_services.hpp"
#include "engine/ui/text_label.hpp"
#include "flow/score_bar.hpp"
#include "powerups/power_up_generator.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

using Json = nlohmann::ordered_json;

Json LevelJson(const LevelData& level) {
  return {{"id", level.id},
          {"passed", level.passed},
          {"unlocked", level.unlocked},
          {"bgcolor", level.bgcolor},
          {"bcolor", level.bcolor},
          {"globallight", level.globallight},
          {"glowball", level.glowball},
          {"stars", level.stars}};
}

Json LevelsJson(const std::vector<LevelData>& levels) {
  Json list = Json::array();
  for (const LevelData& level : levels) list.push_back(LevelJson(level));
  return list;
}

Json NameOf(const engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* target = ref.Get();
  return target ? Json(target->name()) : Json(nullptr);
}

/// A service component shows as the name of its object.
template <class T>
Json NameOf(const engine::Ref<T>& ref) {
  return ref.Get() ? Json(ref.Get()->gameObject().name()) : Json(nullptr);
}

/// Services whose classes are not part of the game yet show as set or not.
template <class T>
Json IsSet(const engine::Ref<T>& ref) {
  return ref.Get() ? Json(true) : Json(nullptr);
}

Json SceneValuesJson() {
  using V = SceneValues;
  Json values;
  values["totalBricks"] = V::totalBricks;
  values["brokenBricks"] = V::brokenBricks;
  values["isGamePaused"] = V::isGamePaused;
  values["musicVolume"] = V::musicVolume;
  values["selectedLevelID"] = V::selectedLevelID ? Json(*V::selectedLevelID) : Json(nullptr);
  values["isLevelComplete"] = V::isLevelComplete;
  values["sceneGlobalLight"] = V::sceneGlobalLight;
  values["selectedLevel"] = V::selectedLevel ? LevelJson(*V::selectedLevel) : Json(nullptr);
  values["levelItemPreviewQueue"] = V::levelItemPreviewQueue;
  values["cameFromLevelRoom"] = V::cameFromLevelRoom;
  values["gameOver"] = V::gameOver;
  values["dropsPickedUp"] = V::dropsPickedUp;
  values["scoreBar"] = NameOf(V::scoreBar);
  values["dropsPercentage"] = V::dropsPercentage;
  values["brickDropQueue"] = V::brickDropQueue;
  values["puGenerator"] = NameOf(V::puGenerator);
  values["SceneAdManager"] = IsSet(V::SceneAdManager);
  values["selectedLevelToUnlock"] = IsSet(V::selectedLevelToUnlock);
  values["AndroidGoBackActions"] = V::AndroidGoBackActions.size();
  values["userSigned"] = V::userSigned;
  values["bombRunning"] = V::bombRunning;
  values["bulletsRunning"] = V::bulletsRunning;
  values["fireballRunning"] = V::fireballRunning;
  values["fastForwardRunning"] = V::fastForwardRunning;
  values["fastForwardPlatformInstantiated"] = NameOf(V::fastForwardPlatformInstantiated);
  values["fastForwardCalls"] = V::fastForwardCalls;
  values["bombCalls"] = V::bombCalls;
  values["fireballCalls"] = V::fireballCalls;
  values["bulletsCalls"] = V::bulletsCalls;
  values["levels"] = V::levels ? LevelsJson(*V::levels) : Json(nullptr);
  values["sfxVolume"] = V::sfxVolume;
  values["hearts"] = V::hearts;
  values["secondsPlayed"] = V::secondsPlayed;
  return values;
}

/// Labels that show a transfer code, which signs anyone into the player's cloud account.
bool ShowsSecret(const engine::GameObject& object) {
  return object.name() == "transfer-code-text" || object.name() == "cloud-sign-in-code-typed";
}

}  // namespace

nlohmann::ordered_json DumpState(engine::Engine& engine) {
  Json dump;
  dump["activeScene"] = engine.activeSceneName();
  dump["timeScale"] = engine.time().timeScale;
  dump["fixedDeltaTime"] = engine.time().fixedDeltaTime;
  dump["frame"] = engine.time().frameCount;
  Json values = SceneValuesJson();
  for (auto& [name, value] : values.items()) dump[name] = value;

  std::map<std::string, int> tags;
  Json texts = Json::object();
  for (engine::GameObject* object : engine.scene().ActiveObjects()) {
    tags[object->tag()] += 1;
    if (auto* label = object->GetComponent<engine::TextLabel>()) {
      if (!object->name().empty() && !ShowsSecret(*object)) texts[object->name()] = label->text;
    }
  }
  dump["tags"] = tags;
  dump["texts"] = texts;

  GameData saved = GameDataManager::LoadData(engine);
  dump["save"] = {{"sfxVolume", saved.sfxVolume},
                  {"hearts", saved.hearts},
                  {"saveDate", saved.saveDate},
                  {"secondsPlayed", saved.secondsPlayed},
                  {"levels", LevelsJson(saved.levels)}};

  // Whether this device holds a cloud account; never what is in the file.
  auto* cloud = engine.GetSystem<engine::CloudGameServices>();
  dump["cloudAccount"] = cloud && cloud->AccountFilePresent() ? "present" : "absent";

  Json log = Json::array();
  for (const engine::Log::Line& line : engine.log().lines()) {
    log.push_back({{"level", engine::Log::LevelName(line.level)}, {"text", line.text}});
  }
  dump["log"] = log;
  return dump;
}

}  // namespace brickfall
