// The settings window driven as a player would, in the headless menu.

#include "menu/settings_window.hpp"

#include <gtest/gtest.h>

#include "common/buttons_clicks.hpp"
#include "common/game_keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/i18n/translations.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

// Drives the window through the main menu with named buttons and fed key events, and checks two
// results: the text a button shows and the data read back from the save.
class SettingsWindowTest : public testing_support::PlayFieldFixture {
 protected:
  // The compiled catalogues of the build.
  void SetUp() override { engine_->resources().SetRoot(engine::Resources::DefaultRoot("")); }
  // The language is set through a static call and so outlives a test. Putting English back here
  // keeps the German of one test out of the captions the next one reads.
  void TearDown() override { engine::Translations::Use(std::nullopt, "en"); }

  // Goes in by the menu's own button and gives the window 30 frames to open before looking it up.
  // A missing window throws, since a reference has to be returned, and that ends the test at once.
  // The reference is good only while this window exists, so the language test looks the window up
  // again.
  SettingsWindow& OpenSettings() {
    engine_->LoadSceneNow("MainMenu");
    Frames(2);
    Press("settings-button");
    Frames(30);
    auto* window = engine_->scene().FindComponent<SettingsWindow>();
    if (!window) throw std::runtime_error("no settings window");
    return *window;
  }
  // A failed assertion leaves this helper only; the calling test runs on, and the streamed name
  // tells which button was missing.
  void Press(const std::string& name) {
    ASSERT_TRUE(ButtonsClicks::ClickButtonNamed(*engine_, name)) << name;
    Frames(1);
  }
  // Feeds one edge and runs a frame, so a press and its release fall in different frames. A key
  // stays held until the call with down false.
  void Key(const std::string& key, bool down) {
    engine::InputEvent event;
    event.type = down ? engine::InputEvent::Type::kKeyDown : engine::InputEvent::Type::kKeyUp;
    event.key = key;
    input().Feed(event);
    Frames(1);
  }
  // A missing object and an object without a label both give an empty text, so a wrong name fails
  // the comparison instead of crashing.
  std::string Shown(const std::string& name) {
    engine::GameObject* object = engine_->scene().Find(name);
    auto* label = object ? object->GetComponentInChildren<engine::TextLabel>(true) : nullptr;
    return label ? label->text : "";
  }
  // Loads from the save at every call, so an expectation on it proves that the change was written
  // and not merely shown.
  GameData Saved() { return GameDataManager::LoadData(*engine_); }
};

TEST_F(SettingsWindowTest, ChangesAreShownAndSavedAtOnce) {
  OpenSettings();
  Press("settings-sound-button");
  EXPECT_EQ(Shown("settings-sound-button"), "Off");
  EXPECT_EQ(Saved().sfxVolume, 0);
  Press("settings-sound-button");
  for (int i = 0; i < 3; ++i) Press("settings-volume-down");
  EXPECT_EQ(Shown("settings-volume-value"), "70%");
  EXPECT_FLOAT_EQ(Saved().settings.effectsVolume, 0.7f);
  // Twelve presses up are far more than the three just taken down, so the volume has to stop at 1.
  for (int i = 0; i < 12; ++i) Press("settings-volume-up");
  EXPECT_FLOAT_EQ(Saved().settings.effectsVolume, 1);  // no louder than full
  Press("settings-marks-button");
  EXPECT_TRUE(Saved().settings.brickMarks);
  EXPECT_EQ(Shown("settings-marks-button"), "On");
}

TEST_F(SettingsWindowTest, AKeyIsChosenByPressingItAndTheBackKeyOnlyStopsWaiting) {
  SettingsWindow& window = OpenSettings();
  Press("settings-key-left-button");
  EXPECT_EQ(Shown("settings-key-left-button"), "Press a key");
  // Reserved keys are not taken; the back key stops waiting and leaves the window open.
  Key("Tab", true);
  Key("Tab", false);
  EXPECT_TRUE(window.awaited());
  Key("Escape", true);
  Key("Escape", false);
  EXPECT_FALSE(window.awaited());
  ASSERT_NE(engine_->scene().FindComponent<SettingsWindow>(), nullptr);

  Press("settings-key-left-button");
  Key("Q", true);
  EXPECT_EQ(Shown("settings-key-left-button"), "Q");
  EXPECT_EQ(Saved().settings.keys.left, "Q");
  // Q is still down here. It is released next, or it would answer for A in the check that follows.
  EXPECT_TRUE(GameKeys::LeftHeld(input()));
  Key("Q", false);
  // The arrow still steers; A, no longer chosen, does nothing.
  Key("A", true);
  EXPECT_FALSE(GameKeys::LeftHeld(input()));
  Key("A", false);
  Key("Left", true);
  EXPECT_TRUE(GameKeys::LeftHeld(input()));
  Key("Left", false);

  Press("settings-reset-keys");
  // Compares the whole set with a default one, so keys other than left must be back as well.
  EXPECT_EQ(Saved().settings.keys, KeyBindings{});
  // The back key now closes the window.
  Key("Escape", true);
  Key("Escape", false);
  // Gives the window time to go. The reference taken at the start must not be used after this.
  Frames(30);
  EXPECT_EQ(engine_->scene().FindComponent<SettingsWindow>(), nullptr);
}

TEST_F(SettingsWindowTest, AChosenLanguageRebuildsTheMenuInItWithTheWindowOpen) {
  OpenSettings();
  Press("settings-language-button");
  Press("settings-language-de");
  Frames(5);
  EXPECT_EQ(engine::Translations::language(), "de");
  EXPECT_EQ(Saved().settings.language, "de");
  ASSERT_NE(engine_->scene().FindComponent<SettingsWindow>(), nullptr);
  // One caption is from the window and one from the menu behind it, so both must have been built
  // again in German.
  EXPECT_EQ(Shown("settings-title"), "Einstellungen");
  EXPECT_EQ(Shown("play-caption"), "Spielen");

  Press("settings-language-button");
  Press("settings-language-system");
  Frames(5);
  // This engine's device names no language: English, and the button says it is the system's.
  EXPECT_EQ(engine::Translations::language(), "en");
  EXPECT_EQ(Saved().settings.language, "");
  EXPECT_EQ(Shown("settings-language-button"), "System (English)");
}

}  // namespace
}  // namespace brickfall
