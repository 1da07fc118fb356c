// Every screen drawn in every language at the phone's smallest size, 360 × 640, and at the
// window's usual 540 × 960: no text may leave its box. Labels shrink to fit or wrap; one that
// still does not fit is a spill. The boxes that show one message at a time (the top message,
// the maker's status line, My levels' and the shared levels' message lines, the prompts'
// reasons) are drawn with every message they can show.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ads/ad_manager.hpp"
#include "ads/house_advert.hpp"
#include "cloud/cloud_data_window.hpp"
#include "cloud/cloud_replace_question.hpp"
#include "cloud/cloud_sign_in_dialog.hpp"
#include "cloud/cloud_templates.hpp"
#include "common/buttons_clicks.hpp"
#include "common/top_message_motion.hpp"
#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "engine/i18n/translations.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/text_label.hpp"
#include "level/level_draft.hpp"
#include "level/own_level_text.hpp"
#include "maker/confirm_prompt.hpp"
#include "maker/level_maker.hpp"
#include "maker/maker_texts.hpp"
#include "maker/my_levels_section.hpp"
#include "maker/own_levels.hpp"
#include "maker/shared_levels_section.hpp"
#include "maker/text_prompt.hpp"
#include "menu/level_item.hpp"
#include "menu/main_menu_ui.hpp"
#include "menu/menu_templates.hpp"
#include "menu/settings_window.hpp"
#include "state/game_data_manager.hpp"
#include "state/game_languages.hpp"
#include "state/level_packs.hpp"
#include "state/save_notice.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

namespace texts = maker_texts;

/// The top messages the game can show; each is drawn in the top message's box.
const std::vector<std::string>& TopMessages() {
  // The entries are English catalogue keys, left untranslated: the list is static and outlives a
  // change of language, so MenuScreens looks each one up with engine::Tr just before it shows it.
  // A message that is not in this list is not measured by that loop.
  static const std::vector<std::string> messages = {
      AdManager::kNotLoadedMessage,
      AdManager::kClosedEarlyMessage,
      "The cloud kept the game uploaded meanwhile: it has as much play time or more.",
      "No connected to internet.",
      "Cannot save to cloud. User is not authenticated.",
      "Failed to save game to server.",
      "Game progress uploaded.",
      "Failed to upload game save file.",
      "Failed to get save file from server. User is not authenticated.",
      "Failed to read data from server.",
      "Failed to get data from server.",
      "User is not authenticated.",
      "Deleted game file succesfuly.",
      "Failed to delete game file.",
      "The cloud game cannot be read.",
      "Type the transfer code of your other device.",
      "The cloud server cannot be reached. Try again later.",
      "No cloud account has this transfer code.",
      "A transfer code has 16 letters and digits, like ABCD-EFGH-JKMN-PQRS.",
      "Too many sign-in attempts. Wait a minute and try again.",
      "The cloud server could not sign you in. Try again later.",
  };
  return messages;
}

// One parameter of the test: a language code and the screen size that SetUp fits. Settings() makes
// two of them for each game language.
struct Setting {
  std::string language;
  int width;
  int height;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// Setting. Without it a failing test would show its parameter as raw bytes instead of, say, "en at
// 360x640".
void PrintTo(const Setting& setting, std::ostream* out) {
  *out << setting.language << " at " << setting.width << "x" << setting.height;
}

// Walks the game screen by screen under one Setting. The walking methods open a screen, let it
// settle and call Check, which collects findings in spills_ instead of failing at once, so a
// single run reports the spills of many screens together. The test body judges the collection at
// the end.
class TextFitTest : public testing_support::PlayFieldFixture,
                    public ::testing::WithParamInterface<Setting> {
 protected:
  void SetUp() override {
    // The compiled catalogues of the build.
    engine_->resources().SetRoot(engine::Resources::DefaultRoot(""));
    // The size is fitted before the test body loads its first scene, so the scenes are laid out
    // for the size under test.
    engine_->screen().Fit(GetParam().width, GetParam().height);
    // Check still calls Draw with drawing switched off, because the renderer's list of spills is
    // read right after that call.
    engine_->GetSystem<engine::Renderer>()->SetDrawing(false);
  }
  // The language in use is static state that outlives the fixture, so it is put back to English
  // for whatever test runs next in the same process.
  void TearDown() override { engine::Translations::Use(std::nullopt, "en"); }

  /// Saves `language` as the player's choice, so that the next scene speaks it.
  void Speak(const std::string& language) {
    // The record is loaded, changed and saved whole, so the player's other saved data stays as it
    // was. The language goes both into the saved record and into SceneValues::settings before
    // ApplyPlayerLanguage runs, so the two copies agree when it is applied.
    GameData record = GameDataManager::LoadData(*engine_);
    record.settings.language = language;
    GameDataManager::SaveData(*engine_, record);
    SceneValues::settings.language = language;
    ApplyPlayerLanguage(*engine_);
    ASSERT_EQ(engine::Translations::language(), language);
  }

  /// Draws the frame and notes every label that spills, as "screen: object "text" reason", and
  /// every label that shows an English text the language has a translation of (a text made
  /// before the language was in use, or not looked up).
  void Check(const std::string& screen) {
    // Draw comes first because textSpills is read as the outcome of that draw. No game frame is
    // run here, so a text that a caller has just put into a label is measured before any update
    // could replace it.
    auto* renderer = engine_->GetSystem<engine::Renderer>();
    renderer->Draw(*engine_);
    // Counts calls of Check, not distinct screens: a screen drawn with 21 messages adds 21.
    ++screens_;
    for (const engine::TextLabel* label : engine_->scene().FindComponents<engine::TextLabel>()) {
      // Hidden and empty labels show nothing to the player. Skipping them matters with ShowOnly,
      // which leaves the other screens in the scene, merely inactive.
      if (!label->isActiveAndEnabled() || label->text.empty()) continue;
      // Looking up the shown text tells whether it is still a key: a key with a translation comes
      // back changed, while a text that is already translated is normally no key and comes back as
      // it is. A translation that equals its English text is therefore not reported.
      if (engine::Tr(label->text.c_str()) != label->text) {
        spills_.insert(engine::Translations::language() + " " + screen + ": " +
                       label->gameObject().name() + " \"" + label->text + "\" in English");
      }
    }
    // These are the spills the renderer found itself. Both kinds of finding start with language
    // and screen and go into the same set, so a label that spills the same way on repeated checks
    // is listed once.
    for (const auto& spill : renderer->textSpills()) {
      spills_.insert(engine::Translations::language() + " " + screen + ": " + spill.object + " \"" +
                     spill.text + "\" " + spill.reason);
    }
  }

  // The object belongs to the scene. The reference is good until Close destroys the object or
  // another scene is loaded.
  engine::GameObject& Open(const std::string& path) {
    return engine_->scene().Instantiate(engine_->resources().Template(path));
  }
  // The frame after Destroy lets the scene move on without the object before the next Check, which
  // looks at the labels of the whole scene. The reference must not be used after this.
  void Close(engine::GameObject& object) {
    engine_->scene().Destroy(object);
    Frames(1);
  }
  /// Shows only the child `shown` of `parent` among `all`.
  static void ShowOnly(engine::GameObject& root, const std::vector<std::string>& all,
                       const std::string& shown) {
    // Switches the wanted screen on and the others off in one pass, so `all` has to name each
    // screen that could be showing; one left out keeps its state. A name without a matching
    // descendant is passed over.
    for (const std::string& name : all) {
      if (engine::GameObject* screen = root.FindDescendant(name)) screen->SetActive(name == shown);
    }
  }

  // Starts from a freshly loaded main menu, so it must run after Speak. The dialogs are opened
  // straight from their templates, not through the play that would lead to them, and each is
  // closed before the next so that their labels are not checked together.
  void MenuScreens() {
    // As a scene change does: the level-complete window of the last language left slow motion.
    engine_->time().timeScale = 1;
    engine_->LoadSceneNow("MainMenu");
    Frames(2);
    Check("title");
    auto* menu = engine_->scene().FindComponent<MainMenuUI>();
    ASSERT_NE(menu, nullptr);
    // The sections are switched through the menu's own methods, and time runs before each Check so
    // that the section is looked at after the move. Each pack's levels are left again before the
    // next pack is opened, since the loop starts from the pack list.
    menu->GoToLevelPacks();
    Seconds(1);
    Check("packs");
    for (const LevelPack& pack : LevelPacks()) {
      menu->GoToPackLevels(pack.key);
      Seconds(0.7);
      Check(std::string("levels of ") + pack.key);
      menu->GoBackToLevelPacks();
      Seconds(0.7);
    }
    // The count is set before Open so that the dialog starts with it: once with no hearts and once
    // with some. SceneValues::hearts stays at 2 after the loop.
    for (int hearts : {0, 2}) {
      SceneValues::hearts = hearts;
      engine::GameObject& dialog = Open(kHeartsDialog);
      Frames(30);
      Check("hearts dialog");
      Close(dialog);
    }
    engine::GameObject& unlock = Open(LevelItem::kUnlockWindow);
    Frames(30);
    Check("unlock dialog");
    Close(unlock);

    engine::GameObject& settings = Open(SettingsWindow::kTemplate);
    Frames(30);
    Check("settings");
    auto* window = settings.GetComponent<SettingsWindow>();
    // Waiting for a key is a state of the open window with a text of its own. It is ended with
    // StopAwaiting before the languages are shown, so that the next Check does not see a
    // half-finished key choice.
    window->AwaitKey(KeyBindings::Action::kAim);
    Frames(1);
    Check("settings awaiting a key");
    window->StopAwaiting();
    window->ShowLanguages();
    Frames(1);
    Check("languages");
    Close(settings);

    CloudScreens();

    for (const LevelPack& pack : LevelPacks()) {
      std::string letter(1, pack.letter);
      // The pack's letter is set in the callback handed to Instantiate, so that it is in place
      // before the frames that follow. The callback captures its own copy of the one-character
      // string.
      engine::GameObject& shown =
          engine_->scene().Instantiate(engine_->resources().Template(HouseAdvert::kTemplate),
                                       nullptr, [letter](engine::GameObject& object) {
                                         if (auto* house = object.GetComponent<HouseAdvert>())
                                           house->packLetter = letter;
                                       });
      Frames(2);
      Check(std::string("house advert ") + pack.key);
      // One advert is enough for the text shown once the watching is done. The wait goes half a
      // second past kWatchSeconds; doing this for each pack would run the whole watch time again
      // each time.
      if (pack.letter == 'a') {
        Seconds(HouseAdvert::kWatchSeconds + 0.5);
        Check("house advert earned");
      }
      Close(shown);
    }

    // CreateMessageTop is handed the translated text. All messages use the Error type here, also
    // those that report a success. They share one screen name, so it is the label's text in the
    // report that tells them apart.
    for (const std::string& message : TopMessages()) {
      Utilities::CreateMessageTop(*engine_, engine::Tr(message.c_str()),
                                  Utilities::MessageTopTypes::Error);
      Frames(20);
      Check("top message");
    }
    // SaveNoticeMessage makes the text from the notice, and the result is shown without another
    // lookup. If it came back in English although a translation exists, Check would report it.
    for (SaveNotice notice : {SaveNotice::kDamagedFileReplaced, SaveNotice::kDamagedFileRewritten,
                              SaveNotice::kUnreadableFileKept, SaveNotice::kSaveFailed}) {
      Utilities::CreateMessageTop(*engine_, SaveNoticeMessage(notice),
                                  Utilities::MessageTopTypes::Error);
      Frames(20);
      Check("save notice");
    }
    engine::GameObject& message = Open("ui/generic-message");
    Frames(2);
    Check("message dialog");
    Close(message);
  }

  void CloudScreens() {
    engine::GameObject& root = Open(kCloudWindow);
    Frames(30);
    auto* window = root.GetComponentInChildren<CloudDataWindow>(true);
    ASSERT_NE(window, nullptr);
    // A cloud game is made up here and handed to the window, so its screen has something to show
    // without a server. 359999 seconds are 99 h 59 min 59 s, the last second before the hours need
    // a third digit.
    GameData cloud = GameData::CreateDefaultData(engine_->device().Now());
    cloud.saveDate = "12/28/2026";
    cloud.secondsPlayed = 359999;
    window->deserializedDataFromCloud = cloud;
    window->ShowCloudGameFileScreen();
    // The cloud game's screen reads the cloud, which tells that it cannot: its top message has
    // come in before the screens are looked at.
    Seconds(TopMessageMotion::kEnterSeconds + 0.1);
    // The labels are overwritten only after the screen has been shown and time has run, or the
    // window's own texts could replace them. 1370 stars are five for each of the 274 levels. A
    // label that the window does not have is skipped.
    if (auto* label = window->CompletedLevels.Get()) label->text = "274/274";
    if (auto* label = window->StarsNumber.Get()) label->text = "1370/1370";
    if (auto* label = window->TotalPlayTime.Get()) {
      label->text = CloudDataWindow::PlayTimeText(359999);
    }
    if (auto* label = window->LoadFromCloudButtonDate.Get()) {
      label->text = "(" + CloudDataWindow::ShownDate(cloud) + ")";
    }
    // The same list serves as the order of the checks and as the set ShowOnly switches off, so a
    // new screen of the window belongs here. Otherwise it would be neither checked nor hidden
    // behind the others.
    const std::vector<std::string> screens = {"offline-screen",    "not-signed-screen",
                                              "cloud-data-screen", "delete-data-screen",
                                              "loading-screen",    "cloud-game-screen"};
    for (const std::string& screen : screens) {
      ShowOnly(root, screens, screen);
      if (screen == "cloud-data-screen" || screen == "delete-data-screen") {
        // Every button of the screen shown, as with a cloud game and a transfer code.
        for (engine::GameObject* object :
             {window->GoToCloudGameScreenButton.Get(), window->DeleteCloudDataButton.Get()}) {
          if (object) object->SetActive(true);
        }
      }
      Frames(1);
      Check(screen);
    }
    window->ShowTransferCode();
    Frames(1);
    Check("transfer code");
    Close(root);

    engine::GameObject& signIn = Open(CloudSignInDialog::kTemplate);
    Frames(30);
    // The two pages are shown by switching them on directly, as with the cloud window, so no
    // sign-in has to take place.
    const std::vector<std::string> pages = {"cloud-sign-in-choices", "cloud-sign-in-code-page"};
    for (const std::string& page : pages) {
      ShowOnly(signIn, pages, page);
      Frames(1);
      Check(page);
    }
    Close(signIn);

    // The widest a side gets: every level and star, the longest play time, a long date.
    CloudReplaceQuestion::Side side{"274/274", "1370/1370", CloudDataWindow::PlayTimeText(359999),
                                    CloudDataWindow::ShownDate(cloud)};
    // The same widest side is given twice, so both halves of the question are tested at their
    // limit together. The callback is empty because the question is closed without a choice.
    CloudReplaceQuestion::Ask(*engine_, side, side, [] {});
    Frames(30);
    Check("cloud replace question");
    // Ask hands nothing back that is used here, so the question is looked up by its object name in
    // order to close it.
    engine::GameObject* question = engine_->scene().Find("cloud-replace-question");
    ASSERT_NE(question, nullptr);
    Close(*question);
  }

  // Goes through the button's name as a player's click would. A missing button is recorded as a
  // failure with its name, but the walk goes on; the frame lets the click take effect before the
  // caller continues.
  void Click(const std::string& name) {
    EXPECT_TRUE(ButtonsClicks::ClickButtonNamed(*engine_, name)) << name;
    Frames(1);
  }
  // Gives null both when the object is missing and when it has no label. CheckEach turns that null
  // into a failure that names the screen.
  engine::TextLabel* Label(const std::string& name) {
    engine::GameObject* object = engine_->scene().Find(name);
    return object ? object->GetComponent<engine::TextLabel>() : nullptr;
  }
  /// Shows each of `messages` in `label` in turn and checks the screen with it.
  void CheckEach(engine::TextLabel* label, const std::vector<std::string>& messages,
                 const std::string& screen) {
    // A null label ends only this helper, so the remaining screens are still walked. The label
    // must stay alive through the loop, which is why callers fetch it after opening the screen it
    // belongs to.
    ASSERT_NE(label, nullptr) << screen;
    for (const std::string& message : messages) {
      label->text = message;
      Check(screen);
    }
  }

  /// What the level reader and the maker refuse, as the player reads it.
  static std::vector<std::string> LevelRefusals() {
    // These are catalogue keys and have to match the game's wording letter for letter. A key with
    // a typo finds no translation, and the English text would be measured instead, without Check
    // noticing.
    const char* reasons[] = {"The picture does not fit the field.",
                             "There is no such brick colour.",
                             "Only a brick can hide a capsule.",
                             "That is outside the field.",
                             "Capsules go in one at a time.",
                             "That row is outside the field.",
                             "A row slides at least 0.5 units a second.",
                             "A row slides at most 10 units a second.",
                             "The light stays inside the field.",
                             "There is no such look.",
                             "The level needs a name.",
                             "That name is too long.",
                             "Use letters, digits and punctuation.",
                             "Add a brick to break.",
                             "The file is too large to be a level.",
                             "The file cannot be read.",
                             "The level cannot be read.",
                             "The level cannot be kept.",
                             "That level cannot be read."};
    // The list is built anew at each call, in the language then in use, unlike the static
    // TopMessages. It yields 25 texts: the 19 plain reasons and six with a value filled in.
    std::vector<std::string> shown;
    for (const char* reason : reasons) shown.push_back(engine::Tr(reason));
    shown.push_back(
        engine::Format(engine::Tr("There is no file {0}."), "my-longest-level-name.txt"));
    // The detail after the colon is put in as it is, in English. Check compares whole label texts
    // with the catalogue, so a part like this is measured for its width but not reported as
    // untranslated.
    shown.push_back(engine::Format(engine::Tr("This is not a level: {0}."),
                                   "line 12, column 18: the row is longer than the field"));
    shown.push_back(engine::Format(engine::Tr("This level cannot be played: {0}."),
                                   "the grid has more rows than the field"));
    shown.push_back(
        engine::Format(engine::Tr("The level cannot be kept: {0}"), "No space left on device"));
    shown.push_back(
        engine::Format(engine::Tr("The file cannot be written: {0}"), "Permission denied"));
    // The limit is passed twice: to TrN, which picks the plural form for that number, and to
    // Format, which writes the number into the text.
    shown.push_back(
        engine::Format(engine::TrN("You have {0} level: remove one first.",
                                   "You have {0} levels: remove one first.", OwnLevels::kMaxLevels),
                       OwnLevels::kMaxLevels));
    return shown;
  }

  /// My levels with two levels (one with the longest name of wide letters), its prompts, the
  /// shared levels with cards, and the maker with its prompts.
  void MakerScreens() {
    // A long name of wide letters, as long as a name may be.
    const std::string wide = "Mighty Walls of the Warm Weekend";
    // The name has 32 characters. If kMaxNameLength changes, this stops the walk, because the name
    // would no longer show the longest case.
    ASSERT_EQ(wide.size(), std::size_t(LevelDraft::kMaxNameLength));
    std::vector<std::string> ids;
    for (const std::string& name : {wide, std::string("Arch")}) {
      std::string error;
      // The smallest level that serves here: the legend maps r to brickRed and the grid is a
      // single row of two such bricks. Read takes the name from the "# name:" line.
      std::optional<LevelDraft> draft = OwnLevelText::Read(
          "# name: " + name + "\nlegend:\n  r = brickRed\ngrid:\n  rr\n", &error);
      ASSERT_TRUE(draft) << error;
      // An empty id is added and handed to Save, and ids[0] is later used for the remove button
      // and for the maker, so Save has to fill it in. The wide name comes first, which makes
      // ids[0] the level with the longest name.
      ids.emplace_back();
      ASSERT_TRUE(OwnLevels(*engine_).Save(ids.back(), *draft, &error)) << error;
    }
    engine_->time().timeScale = 1;
    // The menu is loaded after the two levels are saved, so that My levels finds them. It also
    // replaces the play scene that PlayScreens left behind.
    engine_->LoadSceneNow("MainMenu");
    Frames(2);
    Click("play-button");
    Seconds(1);
    Click("my-levels-button");
    Seconds(1);
    Check("my levels");
    std::vector<std::string> messages = LevelRefusals();
    // With the 25 refusals, these five texts and the two below that carry the widest name, the
    // message line is checked 32 times.
    for (const char* text : {texts::kNoLevels, texts::kLoading, texts::kNoSuchCode,
                             texts::kBadSharedLevel, texts::kOffline}) {
      messages.push_back(engine::Tr(text));
    }
    messages.push_back(texts::Format(engine::Tr(texts::kRemoved), {wide}));
    messages.push_back(texts::Format(engine::Tr(texts::kImported), {wide}));
    CheckEach(Label("my-levels-message"), messages, "my levels message");

    // The button's name ends in the level's id. The question is cancelled, not confirmed: the
    // level has to survive, since MakerScreen opens it at the end.
    Click("my-level-remove-" + ids[0]);
    Frames(30);
    Check("remove question");
    Click(ConfirmPrompt::kCancelButton);
    Frames(2);

    Click(MyLevelsSection::kPlayByCodeButton);
    Frames(30);
    Check("play by code");
    CheckEach(Label("text-prompt-reason"),
              {engine::Tr(texts::kBadCode), engine::Tr(texts::kOffline)}, "play by code reason");
    Click(TextPrompt::kCancelButton);
    Frames(2);
    Click(MyLevelsSection::kImportButton);
    Frames(30);
    Check("import");
    CheckEach(Label("text-prompt-reason"), LevelRefusals(), "import reason");
    Click(TextPrompt::kCancelButton);
    Frames(2);

    // The section is first checked as it opens, then filled by hand through Take, so the cards can
    // be measured without a server.
    Click(MyLevelsSection::kSharedButton);
    Seconds(1);
    Check("shared levels offline");
    auto* shared = engine_->scene().FindComponent<SharedLevelsSection>();
    ASSERT_NE(shared, nullptr);
    engine::CloudLevels::Page page;
    const char* picture = "legend:\n  r = brickRed\ngrid:\n  rr\n";
    // The first card takes the widest name twice and a seven-digit number; the second has short
    // texts and the number 1. Between them they cover the long and the short end of a card.
    page.levels.push_back({"ABCD-2345", wide, wide, picture, 1234567, "2026-12-28"});
    page.levels.push_back({"EFGH-6789", "Arch", "Ann", picture, 1, "2026-12-28"});
    page.next = "more";
    shared->Take(page);
    Frames(2);
    Check("shared levels");
    std::vector<std::string> sharedMessages;
    for (const char* text :
         {texts::kOffline, texts::kLoading, texts::kNoSharedLevels, texts::kCannotRead,
          texts::kNoSuchCode, texts::kReported, texts::kSignInFirst}) {
      sharedMessages.push_back(engine::Tr(text));
    }
    CheckEach(Label("shared-levels-message"), sharedMessages, "shared levels message");

    // This comes last because it loads another scene, which ends the menu objects used above.
    MakerScreen(ids[0], wide);
  }

  void MakerScreen(const std::string& id, const std::string& name) {
    OwnLevelPlay open;
    // The key is the own-level prefix followed by the id. It goes into both ownLevel and
    // selectedLevelID before the scene is loaded, so that the maker starts on this level.
    open.key = std::string(OwnLevels::kKeyPrefix) + id;
    SceneValues::ownLevel = open;
    SceneValues::selectedLevelID = open.key;
    engine_->LoadSceneNow(LevelMaker::kSceneName);
    Frames(2);
    engine::GameObject* object = engine_->scene().Find("level-maker");
    ASSERT_NE(object, nullptr);
    auto* maker = object->GetComponent<LevelMaker>();
    Check("maker");

    std::vector<std::string> status = LevelRefusals();
    for (const char* text : {texts::kNotChecked, texts::kProofFailed, texts::kShareNeedsProof,
                             texts::kSharing, texts::kOffline, texts::kSignInFirst}) {
      status.push_back(engine::Tr(text));
    }
    status.push_back(engine::Tr("The cloud did not take the level."));
    // From here on the placeholders are filled with long or limiting values. The export path, for
    // example, is 9 characters of folder, 32 of name and 4 of ".txt", 45 in all.
    status.push_back(texts::Format(engine::Tr(texts::kShared), {"ABCD-2345"}));
    status.push_back(texts::Format(engine::Tr(texts::kExported), {"/home/me/" + name + ".txt"}));
    status.push_back(texts::Format(engine::Tr(texts::kProgress), {"599.5", "306", "306"}));
    // The two counts can need different plural forms: 1 and 22 do in Polish, for instance.
    status.push_back(texts::Finished("599.9", 1));
    status.push_back(texts::Finished("599.9", 22));
    status.push_back(texts::NotFinished(600));
    status.push_back(texts::Format(engine::Tr(texts::kRowStill), {"17"}));
    CheckEach(maker->statusLabel.Get(), status, "maker status");
    // Both directions are shown, with 0.5 and 10, the slowest and the fastest slide that the
    // refusals above allow.
    CheckEach(maker->rowLabel.Get(),
              {texts::Format(engine::Tr(texts::kRowSlidesLeft), {"17", "0.5"}),
               texts::Format(engine::Tr(texts::kRowSlidesRight), {"17", "10"}),
               texts::Format(engine::Tr(texts::kRowStill), {"17"})},
              "maker row");
    CheckEach(maker->checkLabel.Get(), {engine::Tr(texts::kCheck), engine::Tr(texts::kStop)},
              "maker check");
    CheckEach(maker->lookLabel.Get(), {texts::Format(engine::Tr(texts::kLook), {"J-27"})},
              "maker look");

    // The prompts are opened by calling the maker directly and are left with Cancel, so the level
    // keeps its name and no file is exported. Each has to be gone before the next opens, because
    // Label looks the reason up by a name they share.
    maker->AskName();
    Frames(30);
    Check("name prompt");
    CheckEach(Label("text-prompt-reason"), LevelRefusals(), "name prompt reason");
    Click(TextPrompt::kCancelButton);
    Frames(2);
    maker->AskExport();
    Frames(30);
    Check("export prompt");
    Click(TextPrompt::kCancelButton);
    Frames(2);
    // The share prompt, as Share opens it once the level is proved and the cloud signed in.
    TextPrompt share;
    // Title and placeholder are looked up here because this prompt is put together by the test;
    // passed in plain English, they would be reported by Check.
    share.title = engine::Tr("Share as");
    share.placeholder = engine::Tr("Your name");
    share.done = [](const std::string&) { return std::string(); };
    share.Show(engine_->scene());
    Frames(30);
    Check("share prompt");
    CheckEach(
        Label("text-prompt-reason"),
        {engine::Tr("Type the name to show."), engine::Tr("Use letters, digits and punctuation.")},
        "share prompt reason");
    Click(TextPrompt::kCancelButton);
    Frames(2);
  }

  void PlayScreens() {
    // Two bricks are enough: the level is only the background for the play screen and the windows
    // opened over it.
    OpenLevel({BrickAt(0, 2), BrickAt(1, 2)});
    Check("play");
    // The hint is not taken for granted: if the scene has one, it is switched on whatever its
    // state, so its text is measured too.
    if (engine::GameObject* hint = engine_->scene().Find("first-play-hint")) {
      hint->SetActive(true);
      Frames(1);
      Check("first-play hint");
    }
    engine::GameObject& ballOut = Open("ui/ball-out-message");
    Frames(2);
    Check("ball out");
    Close(ballOut);
    if (engine::GameObject* pause = engine_->scene().Find("pause-btn")) {
      pause->GetComponent<engine::Button>()->Click();
      Frames(30);
      Check("paused");
      // The second click on the same button ends the pause, so that the windows below are opened
      // over a running game.
      pause->GetComponent<engine::Button>()->Click();
      Frames(2);
    }
    engine::GameObject& over = Open("ui/continue-window");
    Seconds(1);
    Check("continue window");
    Close(over);
    // This window leaves slow motion behind, which is why MakerScreens, the next to run, sets
    // timeScale back to 1 before it waits for anything.
    engine::GameObject& complete = Open("ui/level-complete");
    Seconds(2);
    Check("level complete");
    Close(complete);
  }

  int screens_ = 0;
  // GoogleTest makes a new fixture for each parameter, so the set holds the findings of one
  // language and size. Being sorted, it gives the report a steady order.
  std::set<std::string> spills_;
};

// Speak has to come first, because labels take their texts while the scenes are made. The walks
// follow in a fixed order, each loading the scene it needs.
TEST_P(TextFitTest, EveryScreenKeepsItsTextsInTheirBoxes) {
  Speak(GetParam().language);
  MenuScreens();
  PlayScreens();
  MakerScreens();
  // Guards against passing for the wrong reason: if a walk broke off early, few labels would be
  // checked and spills_ could be empty. The top messages and save notices alone give 25 checks, so
  // a full walk lies well above 40.
  EXPECT_GT(screens_, 40);
  std::string all;
  for (const std::string& spill : spills_) all += "\n  " + spill;
  EXPECT_TRUE(spills_.empty()) << spills_.size() << " texts leave their boxes:" << all;
}

std::vector<Setting> Settings() {
  std::vector<Setting> settings;
  // Taken from the game's own list, so a language added there is tested without a change here.
  // Three languages, for example, would give six settings.
  for (const GameLanguage& language : GameLanguages()) {
    settings.push_back({language.code, 360, 640});
    settings.push_back({language.code, 540, 960});
  }
  return settings;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextFitTest, ::testing::ValuesIn(Settings()),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name and needs each name to be unique, hence "en_360x640"
                           // with an underscore and an x. Code and size together keep the names
                           // distinct.
                           return info.param.language + "_" + std::to_string(info.param.width) +
                                  "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace brickfall
