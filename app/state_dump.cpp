/*
 * Builds one ordered JSON snapshot of the running game from the engine, the scene, the shared
 * static values and the save data. DumpState puts the shared values beside the clock fields at the
 * top level, then adds nested sections such as tags, texts, buttons and save. Among the shared
 * values an unset reference or optional value is written as null, so its key stays present.
 * LevelJson serves both the live and the saved levels, which gives the two lists the same shape.
 */
#include "app/state_dump.hpp"

#include <map>

#include "engine/core/engine.hpp"
#include "engine/services/cloud_game_services.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"
#include "flow/score_bar.hpp"
#include "powerups/power_up_generator.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

using Json = nlohmann::ordered_json;

Json LevelJson(const LevelData& level) {
  // A braced list made up only of pairs that start with a string becomes a JSON object, and
  // ordered_json keeps its keys in this order.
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
  // Starts as an array so that an empty vector gives [] and not null.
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
  // A dynamic_cast of a null pointer yields null, so an unset reference and a service that is not
  // a Component both end up as null.
  const auto* component = dynamic_cast<const engine::Component*>(ref.Get());
  return component ? Json(component->gameObject().name()) : Json(nullptr);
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
  // Only the number of entries is written, not the entries themselves.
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
  // The match is on the exact object name. If either label is renamed, its string here must change
  // too, or DumpState would write its text.
  return object.name() == "transfer-code-text" || object.name() == "cloud-sign-in-code-typed";
}

/// Every active button: its object's name, its rectangle on the screen as viewport fractions
/// [left, bottom, right, top], and whether it can be pressed.
Json ButtonsJson(engine::Engine& engine) {
  const engine::Screen& screen = engine.screen();
  // A size of zero gives 0 instead of a division by zero; 270 pixels of 1080 give 0.25.
  auto fraction = [](float pixels, int size) { return size > 0 ? pixels / float(size) : 0.0f; };
  Json buttons = Json::array();
  for (engine::Button* button : engine.scene().FindComponents<engine::Button>()) {
    if (!button->isActiveAndEnabled()) continue;
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) continue;
    auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are the lower-left and upper-right ones, so two points are enough for the
    // rectangle.
    buttons.push_back(
        {{"name", button->gameObject().name()},
         {"rect",
          {fraction(corners[0].x, screen.width), fraction(corners[0].y, screen.height),
           fraction(corners[2].x, screen.width), fraction(corners[2].y, screen.height)}},
         {"interactable", button->interactable}});
  }
  return buttons;
}

/// World positions of the paddle and of the balls in play, world units.
Json FieldJson(engine::Engine& engine) {
  Json field = Json::object();
  // Without an object of this name the "paddle" key is left out, whereas "balls" is present even
  // when empty.
  if (engine::GameObject* paddle = engine.scene().Find("platform")) {
    field["paddle"] = {paddle->position().x, paddle->position().y};
  }
  Json balls = Json::array();
  for (engine::GameObject* ball : engine.scene().FindAllWithTag("Ball")) {
    balls.push_back({ball->position().x, ball->position().y});
  }
  field["balls"] = balls;
  return field;
}

}  // namespace

nlohmann::ordered_json DumpState(engine::Engine& engine) {
  Json dump;
  dump["activeScene"] = engine.activeSceneName();
  dump["timeScale"] = engine.time().timeScale;
  dump["fixedDeltaTime"] = engine.time().fixedDeltaTime;
  dump["frame"] = engine.time().frameCount;
  Json values = SceneValuesJson();
  // Copies the shared values to the top level, where a name equal to an earlier key would
  // overwrite it. The named variable keeps the object alive while items() refers to it.
  for (auto& [name, value] : values.items()) dump[name] = value;

  std::map<std::string, int> tags;
  Json texts = Json::object();
  for (engine::GameObject* object : engine.scene().ActiveObjects()) {
    tags[object->tag()] += 1;
    if (auto* label = object->GetComponent<engine::TextLabel>()) {
      // Labels that share an object name share one key, so the last one visited wins.
      if (!object->name().empty() && !ShowsSecret(*object)) texts[object->name()] = label->text;
    }
  }
  dump["tags"] = tags;
  dump["texts"] = texts;
  dump["buttons"] = ButtonsJson(engine);
  dump["field"] = FieldJson(engine);

  // Kept apart from the shared values: the top-level "hearts" comes from SceneValues and the one
  // under "save" from this record, so the two can differ.
  GameData saved = GameDataManager::LoadData(engine);
  dump["save"] = {{"sfxVolume", saved.sfxVolume},
                  {"hearts", saved.hearts},
                  {"saveDate", saved.saveDate},
                  {"secondsPlayed", saved.secondsPlayed},
                  {"levels", LevelsJson(saved.levels)}};

  // Whether this device holds a cloud account; never what is in the file.
  auto* cloud = engine.GetSystem<engine::CloudGameServices>();
  // A missing cloud service also counts as "absent".
  dump["cloudAccount"] = cloud && cloud->AccountFilePresent() ? "present" : "absent";

  Json log = Json::array();
  for (const engine::Log::Line& line : engine.log().lines()) {
    // Two pairs that each start with a string form an object here, unlike the number pairs in
    // FieldJson, which form arrays.
    log.push_back({{"level", engine::Log::LevelName(line.level)}, {"text", line.text}});
  }
  dump["log"] = log;
  return dump;
}

}  // namespace brickfall
