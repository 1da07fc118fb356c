/*
 * Runs the menu section that lists the player's own levels. Fill reads them from storage and
 * builds a tile for each, whose clicks come back here with the level's id. Editing and playing
 * hand the level over through SceneValues and then load a scene. Prompts, the file picker and
 * cloud requests answer later, so their callbacks hold a ref to the section and do nothing once it
 * is gone; their results appear in the message line.
 */
#include "maker/my_levels_section.hpp"

#include "common/buttons_clicks.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/file_exchange.hpp"
#include "engine/services/cloud_game_services.hpp"
#include "engine/services/cloud_levels.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/shadow.hpp"
#include "level/level_tool.hpp"
#include "level/own_level_text.hpp"
#include "maker/confirm_prompt.hpp"
#include "maker/level_preview.hpp"
#include "maker/maker_button.hpp"
#include "maker/maker_colors.hpp"
#include "maker/maker_texts.hpp"
#include "maker/menu_section_switch.hpp"
#include "maker/own_levels.hpp"
#include "maker/shared_level_play.hpp"
#include "maker/shared_levels_section.hpp"
#include "maker/text_prompt.hpp"
#include "menu/main_menu_ui.hpp"
#include "menu/menu_parts.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

using maker_colors::kBlue;
using maker_colors::kCard;
using maker_colors::kGreen;
using maker_colors::kOrange;
using maker_colors::kRose;

namespace texts = maker_texts;

namespace {

constexpr engine::Color kCheck{0.3f, 0.7f, 0.45f, 1};
constexpr engine::Color kRemoveColor{0.75f, 0.7f, 0.8f, 1};
constexpr engine::Vec2 kTile{336, 470};
// Distance from one tile to the next, which leaves gaps of 16 across and 24 down.
constexpr engine::Vec2 kPitch{352, 494};
/// The buttons above the tiles and the message line under them, canvas units.
constexpr float kButtonsHeight = 150;
constexpr float kMessageHeight = 90;
// 150 + 90 + 10 = 250 units kept free above the first row. Fill counts the same amount into the
// content's height.
constexpr float kTilesTop = kButtonsHeight + kMessageHeight + 10;

// Turns a method without arguments into a click handler that does nothing once the section is
// gone.
std::function<void()> On(MyLevelsSection& section, void (MyLevelsSection::*action)()) {
  engine::Ref<MyLevelsSection> self = section.ref<MyLevelsSection>();
  return [self, action] {
    if (MyLevelsSection* still = self.Get()) (still->*action)();
  };
}

// Builds one tile with its name, preview, badge and buttons. The tile's name has to start with
// "my-level-", because that is how Fill finds the old tiles to destroy.
void BuildTile(MyLevelsSection& section, engine::GameObject& content, int index,
               const OwnLevels::Entry& entry, const LevelData& look) {
  engine::Scene& scene = content.scene();
  engine::GameObject& tile = scene.CreateObject("my-level-" + entry.id, &content);
  // Three tiles to a row, filled from the top left. Index 4 is column 1, row 1: x = 352 and y =
  // -250 - 494 = -744.
  AddRect(tile, {0, 1}, {0, 1}, {0, 1},
          {float(index % 3) * kPitch.x, -kTilesTop - float(index / 3) * kPitch.y}, kTile);
  AddImage(tile, UiSprite(tile, "panel"), kCard, true);
  engine::Ref<MyLevelsSection> self = section.ref<MyLevelsSection>();
  // The handlers keep a copy of the id, since `entry` belongs to a list that is gone when Fill
  // returns.
  std::string id = entry.id;
  tile.AddComponent<engine::Button>().AddClickHandler([self, id] {
    if (MyLevelsSection* still = self.Get()) still->Edit(id);
  });

  engine::GameObject& name = scene.CreateObject("my-level-name-" + entry.id, &tile);
  // 336 - 90 = 246 units wide and moved 30 to the left, which frees the upper right corner for the
  // remove button. The font is fitted to 226, so a long name keeps a small margin.
  AddRect(name, {0, 1}, {1, 1}, {0.5f, 1}, {-30, -4}, {-90, 76});
  AddLabel(name, entry.draft.name(), FittedFontSize(entry.draft.name(), kTile.x - 110, 40),
           MenuLook::kInk);

  engine::GameObject& window = scene.CreateObject("my-level-window-" + entry.id, &tile);
  AddRect(window, {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {-20, 316});
  AddImage(window, UiSprite(window, "panel"), {1, 1, 1, 1});
  // The width matches the window, 336 - 20 = 316, which is also its height. The bricks come from
  // the draft, and `look` gives the level record whose look is used.
  DrawLevelPreview(window, kTile.x - 20, LevelTool::Records(entry.draft.ToPicture()), look);

  // A level with no proof, or with a proof that ended in another way, gets no badge.
  if (entry.proof && entry.proof->outcome == LevelProofResult::Outcome::kFinished) {
    engine::GameObject& check = scene.CreateObject("my-level-proved-" + entry.id, &tile);
    AddCenteredRect(check, {0, 0}, {48, 40}, {48, 48});
    AddImage(check, UiSprite(check, "check"), kCheck);
  }
  engine::Button& remove = AddMakerButton(tile, "my-level-remove-" + entry.id, "", kRemoveColor,
                                          {1, 1}, {-42, -42}, {64, 64}, [self, id] {
                                            if (MyLevelsSection* still = self.Get())
                                              still->AskRemove(id);
                                          });
  engine::GameObject& cross = scene.CreateObject("my-level-remove-icon", &remove.gameObject());
  AddCenteredRect(cross, {0.5f, 0.5f}, {0, 0}, {40, 40});
  AddImage(cross, UiSprite(cross, "close"), {1, 1, 1, 1});
  AddMakerButton(
      tile, "my-level-play-" + entry.id, Tr(texts::kPlay), kGreen, {1, 0}, {-90, 40}, {150, 64},
      [self, id] {
        if (MyLevelsSection* still = self.Get()) still->Play(id);
      },
      34);
}

}  // namespace

void MyLevelsSection::Say(const std::string& text) {
  if (engine::TextLabel* label = message.Get()) label->text = text;
}

// Rebuilds the whole list from storage, so it has to run after each change to the stored levels.
// It does nothing until `content` is set.
void MyLevelsSection::Fill() {
  engine::GameObject* list = content.Get();
  if (!list) return;
  auto children = list->children();
  for (const auto& child : children) {
    // The hyphen matters: "my-levels-message" has an "s" in its place and is kept. Another child
    // of the list whose name began with "my-level-" would be destroyed here.
    if (child->name().rfind("my-level-", 0) == 0) scene().Destroy(*child);
  }
  std::vector<OwnLevels::Entry> levels = OwnLevels(engine()).List();
  std::vector<LevelData> catalogue = LevelData::CreateDefaultLevelsData();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // A draft whose look names no known level is drawn with the first default level's look.
    LevelData look = catalogue.front();
    if (const LevelData* record = SceneValues::FindLevel(levels[i].draft.look())) look = *record;
    BuildTile(*this, *list, int(i), levels[i], look);
  }
  // Rounds up to whole rows: 0 levels give 0 rows, 3 give 1 and 4 give 2.
  int rows = (int(levels.size()) + 2) / 3;
  if (auto* rect = list->GetComponent<engine::RectTransform>()) {
    // The content's height follows the rows so that the last one can be scrolled to. Four levels
    // give 250 + 2 * 494 + 40 = 1278.
    rect->sizeDelta.y = kTilesTop + float(rows) * kPitch.y + 40;
  }
  // With levels present the message is left alone. A caller with its own message has to say it
  // after Fill, or this one could replace it.
  if (levels.empty()) Say(Tr(texts::kNoLevels));
}

// The tiles are built before the switch, so they are ready when the section appears. The packs
// section's back action is taken off, and Close puts one back.
void MyLevelsSection::Open() {
  Fill();
  SwitchMenuSection(*this, packsSection, section, backButton, true);
}

void MyLevelsSection::Close() {
  SwitchMenuSection(*this, section, packsSection, packsBackButton, true);
}

// Shows the section without a transition. The back actions are cleared first because
// ShowMenuSection pushes this section's own.
void MyLevelsSection::ShowNow() {
  Fill();
  SceneValues::ClearAndroidBackButtonAction();
  ShowMenuSection(section, backButton);
}

// The key is the prefix followed by the id. Both scene values are set before the load, as the next
// scene has no other word from here about which level is meant.
void MyLevelsSection::OpenMaker(const std::string& id) {
  OwnLevelPlay open;
  open.key = std::string(OwnLevels::kKeyPrefix) + id;
  SceneValues::ownLevel = open;
  SceneValues::selectedLevelID = open.key;
  if (ButtonsClicks* clicks = ButtonsClicks::Find(engine())) clicks->LoadScene("LevelMaker");
}

void MyLevelsSection::NewLevel() {
  // An empty id leaves the bare prefix as the key, which stands for a level not stored yet.
  OpenMaker("");
}

void MyLevelsSection::Edit(const std::string& id) {
  OpenMaker(id);
}

void MyLevelsSection::Play(const std::string& id) {
  // Read again from storage by id, since the tile keeps no draft and the level may have changed
  // since the list was filled.
  std::optional<OwnLevels::Entry> entry = OwnLevels(engine()).Find(id);
  if (!entry) {
    Say(Tr("That level cannot be read."));
    return;
  }
  // Unlike OpenMaker, this passes the draft along and not just the key.
  OwnLevelPlay play = OwnLevels::Play(id, entry->draft);
  SceneValues::ownLevel = play;
  SceneValues::selectedLevelID = play.key;
  if (ButtonsClicks* clicks = ButtonsClicks::Find(engine())) clicks->LoadScene("LevelRoom");
}

void MyLevelsSection::AskRemove(const std::string& id) {
  std::optional<OwnLevels::Entry> entry = OwnLevels(engine()).Find(id);
  if (!entry) return;
  ConfirmPrompt prompt;
  prompt.question = texts::Format(Tr(texts::kRemoveQuestion), {entry->draft.name()});
  prompt.confirm = Tr(texts::kRemove);
  engine::Ref<MyLevelsSection> self = ref<MyLevelsSection>();
  // The name is copied now because the level can no longer be looked up once it is removed.
  std::string name = entry->draft.name();
  prompt.confirmed = [self, id, name] {
    MyLevelsSection* still = self.Get();
    if (!still) return;
    OwnLevels(still->engine()).Remove(id);
    // Fill comes before Say: when the last level goes, Fill writes that there are none, and the
    // removal message then replaces it.
    still->Fill();
    still->Say(texts::Format(Tr(texts::kRemoved), {name}));
  };
  prompt.Show(scene());
}

void MyLevelsSection::AskCode() {
  TextPrompt prompt;
  prompt.title = Tr(texts::kCodeTitle);
  prompt.placeholder = Tr(texts::kCodePlaceholder);
  prompt.maxLength = 20;
  prompt.upperCase = true;
  engine::Ref<MyLevelsSection> self = ref<MyLevelsSection>();
  // The returned text tells what is wrong with the input; an empty one means there is nothing to
  // correct. The code's form is checked before the connection, so a mistyped code is reported even
  // when offline.
  prompt.done = [self](const std::string& typed) -> std::string {
    MyLevelsSection* still = self.Get();
    if (!still) return {};
    std::optional<std::string> code = engine::CloudLevels::CanonicalCode(typed);
    if (!code) return Tr(texts::kBadCode);
    auto* services = still->engine().GetSystem<engine::CloudGameServices>();
    if (!services || !still->engine().device().InternetReachable()) return Tr(texts::kOffline);
    still->Say(Tr(texts::kLoading));
    // The answer comes after this function has returned, so the callback checks the ref again
    // instead of using `still`.
    engine::CloudLevels(*services).Fetch(
        *code, [self](engine::CloudLevels::Status status, engine::CloudLevels::Level level) {
          MyLevelsSection* back = self.Get();
          if (!back) return;
          switch (status) {
            case engine::CloudLevels::Status::kOk:
              // Whatever text PlaySharedLevel returns goes to the message line.
              back->Say(PlaySharedLevel(back->engine(), level));
              break;
            case engine::CloudLevels::Status::kNotFound:
              back->Say(Tr(texts::kNoSuchCode));
              break;
            case engine::CloudLevels::Status::kBadAnswer:
              back->Say(Tr(texts::kBadSharedLevel));
              break;
            // All other statuses are told to the player as being offline.
            default:
              back->Say(Tr(texts::kOffline));
              break;
          }
        });
    return {};
  };
  prompt.Show(scene());
}

// The common end of both ways to import. Without an id it shows `error`; with one it refills the
// list first and then names the new level, so that Fill cannot replace the message.
void MyLevelsSection::Imported(const std::optional<std::string>& id, const std::string& error) {
  if (!id) {
    Say(error);
    return;
  }
  Fill();
  if (auto entry = OwnLevels(engine()).Find(*id)) {
    Say(texts::Format(Tr(texts::kImported), {entry->draft.name()}));
    engine().log().Info("Level imported as " + *id);
  }
}

void MyLevelsSection::AskImport() {
  // Where the player has no paths to type (a browser), the file picker chooses the file.
  if (auto* exchange = engine().GetSystem<engine::FileExchange>()) {
    engine::Ref<MyLevelsSection> self = ref<MyLevelsSection>();
    exchange->PickText(OwnLevelText::kMaxBytes, [self](std::optional<std::string> text) {
      MyLevelsSection* still = self.Get();
      if (!still) return;
      // Set beforehand for the case where the picker gives no text. When there is text, ImportText
      // gets this string to put its own reason in.
      std::string error = Tr("The file is too large to be a level.");
      std::optional<std::string> id;
      if (text) id = OwnLevels(still->engine()).ImportText(*text, &error);
      still->Imported(id, error);
    });
    return;
  }
  TextPrompt prompt;
  prompt.title = Tr(texts::kImportTitle);
  prompt.placeholder = texts::kPathPlaceholder;
  prompt.maxLength = 200;
  engine::Ref<MyLevelsSection> self = ref<MyLevelsSection>();
  prompt.done = [self](const std::string& path) -> std::string {
    MyLevelsSection* still = self.Get();
    // An empty path counts as nothing to import, not as an error.
    if (!still || path.empty()) return {};
    std::string error;
    std::optional<std::string> id = OwnLevels(still->engine()).Import(path, &error);
    // A failed import is answered to the prompt, so the reason does not go to the message line
    // behind it.
    if (!id) return error;
    still->Imported(id, error);
    return {};
  };
  prompt.Show(scene());
}

void MyLevelsSection::OpenShared() {
  SharedLevelsSection* screen = shared.Get();
  if (!screen) return;
  // Loading starts before the transition, so the request is already under way while this section
  // leaves. `popBack` is false: this section's back action stays on the stack, beneath the one of
  // the shared levels.
  screen->Load(true);
  SwitchMenuSection(*this, section, screen->section, screen->backButton, false);
}

MyLevelsSection& BuildMyLevelsSection(engine::GameObject& canvas, MainMenuUI& menu) {
  engine::Scene& scene = canvas.scene();
  engine::GameObject& section = AddSection(canvas, MyLevelsSection::kSectionName, false);
  engine::GameObject& column = AddColumn(section, "my-levels-content");
  // Added before the header and the buttons, because their click handlers need a ref to it.
  auto& behaviour = section.AddComponent<MyLevelsSection>();
  engine::Ref<MyLevelsSection> self = behaviour.ref<MyLevelsSection>();
  MenuHeader header = AddHeader(column, "my-levels", Tr(texts::kMyLevels), menu.ref<MainMenuUI>(),
                                [self](MainMenuUI&) {
                                  if (MyLevelsSection* still = self.Get()) still->Close();
                                });
  MenuList list = AddList(column, "my-levels-list", kTilesTop);
  engine::Scrollbar& bar = AddMenuScrollbar(column, "my-levels-scrollbar");
  list.scroll->SetVerticalScrollbar(bar);

  struct Entry {
    const char* name;
    const char* text;
    engine::Color color;
    void (MyLevelsSection::*action)();
  };
  const Entry entries[] = {
      {MyLevelsSection::kNewLevelButton, texts::kNewLevel, kGreen, &MyLevelsSection::NewLevel},
      {MyLevelsSection::kPlayByCodeButton, texts::kPlayByCode, kBlue, &MyLevelsSection::AskCode},
      {MyLevelsSection::kImportButton, texts::kImport, kOrange, &MyLevelsSection::AskImport},
      {MyLevelsSection::kSharedButton, texts::kSharedLevels, kRose, &MyLevelsSection::OpenShared},
  };
  // The buttons stand 260 apart from x = 130, so at 130, 390, 650 and 910, with gaps of 12. They
  // are children of the list's content and scroll away with the tiles.
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    AddMakerButton(*list.content, entries[i].name, Tr(entries[i].text), entries[i].color, {0, 1},
                   {130 + float(i) * 260, -75}, {248, 124}, On(behaviour, entries[i].action), 36);
  }
  engine::GameObject& message = scene.CreateObject("my-levels-message", list.content);
  AddRect(message, {0, 1}, {1, 1}, {0.5f, 1}, {0, -kButtonsHeight}, {-20, kMessageHeight});
  behaviour.message = AddLabel(message, "", 38, MenuLook::kInk).ref<engine::TextLabel>();
  message.AddComponent<engine::Shadow>().color = {1, 1, 1, 0.7f};

  behaviour.section = section.ref();
  // Taken from the menu as they are now, so the menu's section and its back button have to be set
  // before this runs.
  behaviour.packsSection = menu.Seccion2;
  behaviour.packsBackButton = menu.seccion2BackButton;
  behaviour.backButton = header.back->ref<engine::Button>();
  behaviour.content = list.content->ref();
  // Built last, so that the shared section is given a behaviour whose other fields are already
  // filled.
  behaviour.shared = BuildSharedLevelsSection(canvas, menu, behaviour).ref<SharedLevelsSection>();
  return behaviour;
}

}  // namespace brickfall
