/*
 * Builds the title screen, the list of packs and the hearts counter of the main menu. Each public
 * function creates its objects under the canvas and stores the references that MainMenuUI needs to
 * switch between them. Buttons get a reference to the menu and a small action that calls back into
 * it, so navigation itself stays in MainMenuUI. When calm motion is on, the title wall and the
 * play button get no animation, the hearts icon gets one that does not move, and the hearts
 * panel's style goes through CalmMotion.
 */
#include "menu/main_menu_sections.hpp"

#include <array>
#include <memory>
#include <string>

#include "common/buttons_clicks.hpp"
#include "common/calm_motion.hpp"
#include "common/sprite_atlas_setter.hpp"
#include "common/template_parts.hpp"
#include "common/ui_parts.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/shadow.hpp"
#include "flow/get_hearts_bar.hpp"
#include "flow/get_hearts_button.hpp"
#include "menu/main_menu_ui.hpp"
#include "menu/menu_parts.hpp"
#include "menu/pack_levels_passed_checker.hpp"
#include "playfield/motion_family.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

constexpr engine::Color kTitleColor{0.97f, 0.47f, 0.45f, 1};
constexpr engine::Color kTitleShadow{0.55f, 0.22f, 0.3f, 0.3f};
constexpr engine::Color kPlayColor{0.38f, 0.8f, 0.52f, 1};
constexpr engine::Color kHeartsPanel{0.27f, 0.2f, 0.33f, 0.82f};
constexpr engine::Color kCountCheck{1, 0.85f, 0.25f, 1};
constexpr float kPackHeight = 200;
// Distance from one button's centre to the next, which leaves a gap of 28 between buttons 200
// high.
constexpr float kPackPitch = 228;
constexpr engine::Color kMyLevelsColor{0.31f, 0.24f, 0.38f, 0.85f};

/// The panel colour of each pack's button, in pack order.
constexpr std::array<engine::Color, 10> kPackColors{{
    {0.97f, 0.56f, 0.56f, 1},  // main
    {0.99f, 0.72f, 0.3f, 1},   // emojis
    {0.56f, 0.61f, 0.98f, 1},  // video games
    {0.96f, 0.58f, 0.74f, 1},  // food
    {0.93f, 0.58f, 0.33f, 1},  // halloween
    {0.42f, 0.76f, 0.53f, 1},  // christmas
    {0.38f, 0.72f, 0.9f, 1},   // technology
    {0.78f, 0.63f, 0.46f, 1},  // animals
    {0.69f, 0.55f, 0.93f, 1},  // logos
    {0.38f, 0.7f, 0.7f, 1},    // flags
}};

/// Brick sprites of the little walls: the title's and the pack buttons' icons.
constexpr std::array<const char*, 8> kWallBricks{{"brickRed", "brickDarkOrange", "brickDarkYellow",
                                                  "brickDarkGreen", "brickDarkCyan",
                                                  "brickDarkBlue", "brickPurple", "brickDarkRed"}};

/// A looping bob, up and down by `height` canvas units every `period` seconds.
std::shared_ptr<const engine::AnimatorController> Bob(float height, float period) {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip bob;
  // The first and last keys are equal, so the loop restarts without a jump. With height 14 and
  // period 3.2 the object is 14 units up after 1.6 seconds. A negative height dips first, and 0
  // keeps it still.
  bob.Offset({{0, {0, 0}},
              {period * 0.5f, {0, height}, engine::Ease::kInOutSine},
              {period, {0, 0}, engine::Ease::kInOutSine}});
  bob.loop = true;
  controller->AddState("bob", std::move(bob));
  return controller;
}

engine::GameObject& AddBrick(engine::GameObject& parent, const std::string& name,
                             const char* sprite, engine::Vec2 position, float size) {
  engine::GameObject& brick = parent.scene().CreateObject(name, &parent);
  AddCenteredRect(brick, {0.5f, 0.5f}, position, {size, size});
  AddImage(brick, ArtSprite(brick, "bricks", sprite), {1, 1, 1, 1});
  return brick;
}

// Lays eleven bricks in two rows, six above five. The wall as a whole bobs while the bricks swell
// in turn, so the two motions add up.
void BuildTitleWall(engine::GameObject& column) {
  engine::GameObject& wall = column.scene().CreateObject("title-wall", &column);
  AddCenteredRect(wall, {0.5f, 0.5f}, {0, 560}, {800, 240});
  const bool calm = CalmMotion::On(column.engine());
  if (!calm) wall.AddComponent<engine::Animator>().controller = Bob(14, 3.2f);
  constexpr float kBrick = 104;
  constexpr float kPitch = 112;
  int index = 0;
  for (int row = 0; row < 2; ++row) {
    int count = 6 - row;
    for (int i = 0; i < count; ++i) {
      // Centres each row on its own count. The upper row runs from -280 to 280 and the lower from
      // -224 to 224, which shifts it by half a pitch, 56 units, as in real brickwork.
      float x = (float(i) - float(count - 1) * 0.5f) * kPitch;
      float y = (0.5f - float(row)) * kPitch;
      // There are more bricks than sprites, so the ninth starts again with the first sprite.
      engine::GameObject& brick = AddBrick(wall, "title-brick-" + std::to_string(index),
                                           kWallBricks[std::size_t(index) % 8], {x, y}, kBrick);
      // The bricks swell one after the other, a wave that runs along the wall.
      ++index;
      if (calm) continue;
      auto& swell = brick.AddComponent<Scale>();
      swell.cycleSecond = 2;
      swell.maxScale = 1.1f;
      swell.minScale = 0.96f;
      // The index has already moved on, hence the minus one. The first brick starts at once and
      // the eleventh after 1.2 seconds.
      swell.startDelaySeconds = 0.12f * float(index - 1);
      swell.cycleDelaySeconds = 1.3f;
    }
  }
}

// Adds one pack's row to the list. `index` chooses the panel colour and the place, and must be
// below the ten entries of kPackColors.
void BuildPackButton(engine::GameObject& content, std::size_t index, char16_t letter,
                     const std::string& name, const std::string& title,
                     engine::Ref<MainMenuUI> menu) {
  engine::Scene& scene = content.scene();
  // The click action runs long after this call, so it carries its own copy of the name.
  std::string packName = name;
  // The place is one further down than the index, since the player's own levels take the top one.
  // Pack 0 is centred at -100 - 16 - 228 = -344, one pitch below that button's -116.
  engine::Button& button = AddMenuButton(
      content, name + "-pack-button", "panel-wide", kPackColors[index], {0.5f, 1},
      {0, -kPackHeight * 0.5f - 16 - float(index + 1) * kPackPitch}, {980, kPackHeight}, menu,
      [packName](MainMenuUI& ui) { ui.GoToPackLevels(packName); });
  engine::GameObject& panel = button.gameObject();

  // A little wall of four bricks as the pack's badge.
  engine::GameObject& badge = scene.CreateObject(name + "-badge", &panel);
  AddCenteredRect(badge, {0, 0.5f}, {110, 0}, {124, 124});
  for (std::size_t i = 0; i < 4; ++i) {
    // Goes through the corners left to right and top to bottom: (-30, 30), (30, 30), (-30, -30),
    // (30, -30).
    engine::Vec2 at{(i % 2 == 0 ? -1.0f : 1.0f) * 30, (i < 2 ? 1.0f : -1.0f) * 30};
    // Steps through every second sprite from the pack's index, so neighbouring packs look
    // different. Pack 3 uses sprites 3, 5, 7 and 1.
    AddBrick(badge, name + "-badge-" + std::to_string(i), kWallBricks[(index + i * 2) % 8], at, 56);
  }

  engine::GameObject& label = scene.CreateObject(name + "-pack-title", &panel);
  // Ends well before the check mark, with room for the longest title ("Video games pack").
  AddRect(label, {0, 0}, {1, 1}, {0, 0.5f}, {196, 0}, {-500, 0});
  AddLabel(label, title, 50, {1, 1, 1, 1}).alignment = engine::TextLabel::Alignment::kLeft;
  label.AddComponent<engine::Shadow>().color = {0.25f, 0.1f, 0.2f, 0.35f};

  // A finished pack: a check mark beside its count (none before).
  engine::GameObject& check = scene.CreateObject(name + "-count-check", &panel);
  AddCenteredRect(check, {1, 0.5f}, {-238, 0}, {60, 60});
  AddImage(check, UiSprite(check, "check"), kCountCheck);

  engine::GameObject& count = scene.CreateObject(name + "-pack-count", &panel);
  AddRect(count, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-36, 0}, {176, 90});
  AddLabel(count, "0/0", 54, {1, 1, 1, 1}).alignment = engine::TextLabel::Alignment::kRight;
  count.AddComponent<engine::Shadow>().color = {0.25f, 0.1f, 0.2f, 0.35f};
  auto& checker = count.AddComponent<PackLevelsPassedChecker>();
  checker.packID = letter;
  // The checker sits on the count's own object and is given the mark, so the two can be updated
  // together.
  checker.finishedMark = check.ref();
}

/// The button of the player's own levels, at the top of the pack list.
void BuildMyLevelsButton(engine::GameObject& content, engine::Ref<MainMenuUI> menu) {
  engine::Scene& scene = content.scene();
  engine::Button& button =
      AddMenuButton(content, "my-levels-button", "panel-wide", kMyLevelsColor, {0.5f, 1},
                    {0, -kPackHeight * 0.5f - 16}, {980, kPackHeight}, menu, [](MainMenuUI& ui) {
                      // The action may be unset, and a tap then does nothing.
                      if (ui.openMyLevels) ui.openMyLevels();
                    });
  engine::GameObject& panel = button.gameObject();
  // A little wall with a gap, waiting for a brick: the player's own.
  engine::GameObject& badge = scene.CreateObject("my-levels-badge", &panel);
  AddCenteredRect(badge, {0, 0.5f}, {110, 0}, {124, 124});
  // Uses the first three corners of the pack badge's square, which leaves the gap at the bottom
  // right. The sprites are 0, 3 and 6.
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Vec2 at{(i % 2 == 0 ? -1.0f : 1.0f) * 30, (i < 2 ? 1.0f : -1.0f) * 30};
    AddBrick(badge, "my-levels-badge-" + std::to_string(i), kWallBricks[i * 3 % 8], at, 56);
  }
  engine::GameObject& label = scene.CreateObject("my-levels-title", &panel);
  // Wider than a pack's title, 980 - 240 = 740 units, because there is no count or check mark to
  // leave room for.
  AddRect(label, {0, 0}, {1, 1}, {0, 0.5f}, {196, 0}, {-240, 0});
  AddLabel(label, Tr("My levels"), 50, {1, 1, 1, 1}).alignment =
      engine::TextLabel::Alignment::kLeft;
  label.AddComponent<engine::Shadow>().color = {0.25f, 0.1f, 0.2f, 0.35f};
}

}  // namespace

// Builds the opening screen from top to bottom: wall, name, play button and caption. The section
// is stored in the menu last, once its content is complete.
void BuildTitleSection(engine::GameObject& canvas, MainMenuUI& menu) {
  engine::Scene& scene = canvas.scene();
  engine::GameObject& section = AddSection(canvas, "first-section", false);
  engine::GameObject& column = AddColumn(section, "title-content");
  BuildTitleWall(column);

  engine::GameObject& title = scene.CreateObject("title", &column);
  AddCenteredRect(title, {0.5f, 0.5f}, {0, 280}, {1000, 260});
  AddLabel(title, "Brickfall", 210, kTitleColor);
  auto& shadow = title.AddComponent<engine::Shadow>();
  shadow.color = kTitleShadow;
  shadow.distance = {0, -12};

  // A reference and not a pointer goes to the button, so its action can tell whether the menu
  // still exists.
  engine::Ref<MainMenuUI> self = menu.ref<MainMenuUI>();
  engine::Button& play =
      AddMenuButton(column, "play-button", "play", kPlayColor, {0.5f, 0.5f}, {0, -220}, {340, 340},
                    self, [](MainMenuUI& ui) { ui.GoToLevelPacks(); });
  if (!CalmMotion::On(scene.engine())) {
    // The negative height moves the button 16 units down and back every 1.6 seconds.
    play.gameObject().AddComponent<engine::Animator>().controller = Bob(-16, 1.6f);
  }

  engine::GameObject& caption = scene.CreateObject("play-caption", &column);
  AddCenteredRect(caption, {0.5f, 0.5f}, {0, -470}, {600, 110});
  AddLabel(caption, Tr("Play"), 90, MenuLook::kInk);
  menu.Seccion1 = section.ref();
}

void BuildPacksSection(engine::GameObject& canvas, MainMenuUI& menu) {
  engine::GameObject& section = AddSection(canvas, "second-section", false);
  engine::GameObject& column = AddColumn(section, "packs-content");
  engine::Ref<MainMenuUI> self = menu.ref<MainMenuUI>();
  MenuHeader header = AddHeader(column, "packs", Tr("Level packs"), self,
                                [](MainMenuUI& ui) { ui.GoBackToMainMenu(); });

  // The two lists are read side by side by index below, so they must have the same order, and
  // letters must be at least as long as titles.
  auto titles = MainMenuUI::PackTitles();
  auto letters = MainMenuUI::PackLetters();
  // The player's own levels stand first, then the packs.
  MenuList list = AddList(column, "packs-list", 32 + float(titles.size() + 1) * kPackPitch);
  BuildMyLevelsButton(*list.content, self);
  // The content height above counts one place more than there are packs, for the player's own
  // levels. With ten packs it is 32 + 11 × 228 = 2540, and the last button ends at 2496.
  for (std::size_t i = 0; i < titles.size(); ++i) {
    BuildPackButton(*list.content, i, letters[i].first, titles[i].first, titles[i].second, self);
  }
  engine::Scrollbar& bar = AddMenuScrollbar(column, "packs-scrollbar");
  list.scroll->SetVerticalScrollbar(bar);

  menu.Seccion2 = section.ref();
  menu.seccion2BackButton = header.back->ref<engine::Button>();
  menu.levelPacksScrollBar = bar.ref<engine::Scrollbar>();
}

// Puts a pill with the heart count and a plus icon in the top right corner. It hangs on the canvas
// and not in a section, so it does not come and go with any one of them.
void BuildHeartsContainer(engine::GameObject& canvas, MainMenuUI& menu) {
  engine::Scene& scene = canvas.scene();
  engine::GameObject& container = scene.CreateObject("hearts-container", &canvas);
  AddRect(container, {1, 1}, {1, 1}, {1, 1}, {-28, -22}, {290, 112});
  AddImage(container, UiSprite(container, "panel"), kHeartsPanel);
  engine::Animations::ShowLeaveStyle drop;
  // The panel comes down from 90 units above its place and leaves the same way.
  drop.enterOffset = {0, 90};
  drop.leaveOffset = {0, 90};
  container.AddComponent<engine::Animator>().controller =
      engine::Animations::ShowLeave(CalmMotion::Style(scene.engine(), drop));
  // Starts hidden; the reference stored in the menu at the end is the handle for showing it.
  container.SetActive(false);

  // The whole pill is the plus button: a tap on the count opens the dialog as one on the icon.
  engine::GameObject& bar = scene.CreateObject("hearts-bar", &container);
  bar.AddComponent<engine::RectTransform>().Stretch();
  // Fully transparent, yet it takes taps, which gives the button below the whole pill as its
  // target.
  AddImage(bar, {}, {1, 1, 1, 0}, true);

  engine::GameObject& count = scene.CreateObject("hearts-count", &bar);
  AddRect(count, {0, 0}, {1, 1}, {0, 0.5f}, {34, 0}, {-150, 0});
  auto& label = AddLabel(count, "x0", 62, {1, 1, 1, 1});
  label.alignment = engine::TextLabel::Alignment::kLeft;
  count.AddComponent<GetHeartsButton>().numberOfHearts = label.ref<engine::TextLabel>();

  engine::GameObject& icon = scene.CreateObject("heart-plus", &bar);
  icon.SetTag("BarHeartIcon");
  AddCenteredRect(icon, {1, 0.5f}, {-70, 2}, {104, 104});
  AddImage(icon, {}, {1, 1, 1, 1});
  auto& setter = icon.AddComponent<SpriteAtlasSetter>();
  setter.atlas = scene.engine().resources().Atlas("ui");
  setter.uiImage = true;
  setter.spriteName = "heart-plus";
  // The plus bobs while the offer is there (the bar switches its animator on and off).
  auto& animator = icon.AddComponent<engine::Animator>();
  // Calm motion gets a bob of height 0 and not a missing animator, so there is still one to switch
  // on and off.
  animator.controller = Bob(CalmMotion::On(scene.engine()) ? 0 : 6, 1.2f);
  // Keeps the bob running at normal speed while game time is slowed or stopped.
  animator.updateMode = engine::Animator::UpdateMode::kUnscaledTime;
  icon.AddComponent<GetHeartsBar>();
  auto& plus = bar.AddComponent<engine::Button>();
  engine::Ref<engine::Button> self = plus.ref<engine::Button>();
  // Looks up the button and the click handler at the moment of the tap. If either is gone, neither
  // the sound nor the dialog follows.
  plus.AddClickHandler([self] {
    engine::Button* pressed = self.Get();
    ButtonsClicks* clicks = pressed ? ButtonsClicks::Find(pressed->engine()) : nullptr;
    if (!clicks) return;
    clicks->SoundClick();
    clicks->InstantiateGetHeartsDialog();
  });
  menu.heartsButton = container.ref();
}

}  // namespace brickfall
