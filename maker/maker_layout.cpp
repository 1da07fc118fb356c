/*
 * Builds the level maker's controls in code, a header along the top and a tool bar along the
 * bottom. Each button's click goes through On to one method of the LevelMaker, so no editing logic
 * lives here. In the other direction, the builders store refs to labels and images in the maker's
 * fields, through which it can later change texts and marks. Those in lists are appended, so their
 * order is part of the contract with the maker.
 */
#include "maker/maker_layout.hpp"

#include <array>

#include "common/brick_palette.hpp"
#include "common/template_parts.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/shadow.hpp"
#include "maker/level_maker.hpp"
#include "maker/maker_button.hpp"
#include "maker/maker_colors.hpp"
#include "maker/maker_texts.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

using maker_colors::kBlue;
using maker_colors::kGreen;
using maker_colors::kOrange;
using maker_colors::kRose;
using maker_colors::kTeal;
using maker_colors::kViolet;

namespace texts = maker_texts;

namespace {

// Less than half opaque, so what lies behind the header and the bar stays visible.
constexpr engine::Color kBar{0.07f, 0.06f, 0.11f, 0.45f};
/// Height of the header (the play scene's: the top 1.1 of the 10 world units shown) and of the
/// tool bar at the bottom, canvas units. The bar ends just under the field's lowest row.
constexpr float kHeaderHeight = 1920 * 1.1f / 10;
// The bar's builders anchor their controls at its bottom centre, so their y values count up from
// the lower screen edge and have to stay below this height. The tool row, at 745, is the highest.
constexpr float kBarHeight = 815;

using Action = std::function<void(LevelMaker&)>;

/// The action run on the maker, if it is still there.
std::function<void()> On(LevelMaker& maker, Action action) {
  // A ref instead of a plain reference: the click handler belongs to the button and may run after
  // the maker is gone, in which case the click does nothing.
  engine::Ref<LevelMaker> self = maker.ref<LevelMaker>();
  return [self, action = std::move(action)] {
    if (LevelMaker* still = self.Get()) action(*still);
  };
}

// Adds a white, shadowed label centred at `position`, measured from the parent's bottom centre. It
// starts empty; the callers keep a ref to it so that the maker can write the text.
engine::TextLabel& AddText(engine::GameObject& parent, const std::string& name,
                           engine::Vec2 position, engine::Vec2 size, float fontSize) {
  engine::GameObject& object = parent.scene().CreateObject(name, &parent);
  AddCenteredRect(object, {0.5f, 0}, position, size);
  engine::TextLabel& label = AddLabel(object, "", fontSize, {1, 1, 1, 1});
  object.AddComponent<engine::Shadow>().color = {0.1f, 0.05f, 0.15f, 0.4f};
  return label;
}

/// The image of `button`, which shows whether its tool is chosen.
engine::Ref<engine::Image> ChoiceMark(engine::Button& button) {
  auto* image = button.gameObject().GetComponent<engine::Image>();
  // A button without an image gives an empty ref instead of being skipped, so a list of marks
  // keeps one place for each button and its indexes still match.
  return image ? image->ref<engine::Image>() : engine::Ref<engine::Image>();
}

void BuildHeader(engine::GameObject& canvas, LevelMaker& maker) {
  engine::Scene& scene = canvas.scene();
  engine::GameObject& header = scene.CreateObject("maker-header", &canvas);
  // Anchored to both top corners with a width offset of 0, so the header takes the full canvas
  // width, and hangs down from the top edge by its height.
  AddRect(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kHeaderHeight});
  AddImage(header, {}, kBar);

  // The caption is empty because the arrow is drawn as a child image.
  engine::Button& back = AddMakerButton(header, "maker-back", "", kViolet, {0, 0.5f}, {100, 0},
                                        {136, 136}, On(maker, [](LevelMaker& m) { m.Back(); }));
  engine::GameObject& arrow = scene.CreateObject("maker-back-arrow", &back.gameObject());
  AddCenteredRect(arrow, {0.5f, 0.5f}, {0, 0}, {96, 96});
  AddImage(arrow, UiSprite(arrow, "back-arrow"), {1, 1, 1, 1});

  engine::Button& name = AddMakerButton(header, "maker-name", "", kBlue, {0.5f, 0.5f}, {-60, 0},
                                        {480, 124}, On(maker, [](LevelMaker& m) { m.AskName(); }));
  engine::GameObject& nameText = scene.CreateObject("maker-name-text", &name.gameObject());
  // Stretched over the button but 30 units narrower, so the name has 480 - 30 = 450 units of
  // width.
  AddRect(nameText, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-30, 0});
  maker.nameLabel = AddLabel(nameText, "", 50, {1, 1, 1, 1}).ref<engine::TextLabel>();
  nameText.AddComponent<engine::Shadow>().color = {0.1f, 0.05f, 0.15f, 0.35f};

  // Undo and redo are placed from the right edge, 160 apart and 150 wide, which leaves a gap of
  // 10.
  AddMakerButton(header, "maker-undo", Tr(texts::kUndo), kTeal, {1, 0.5f}, {-250, 0}, {150, 120},
                 On(maker, [](LevelMaker& m) { m.Undo(); }), 40);
  AddMakerButton(header, "maker-redo", Tr(texts::kRedo), kTeal, {1, 0.5f}, {-90, 0}, {150, 120},
                 On(maker, [](LevelMaker& m) { m.Redo(); }), 40);
}

// Lays the colours out in two rows of eight. A seventeenth entry would land on the ninth, as every
// index from 8 up goes to the second row.
void BuildPalette(engine::GameObject& bar, LevelMaker& maker) {
  engine::Scene& scene = bar.scene();
  const auto& palette = BrickPalette::Entries();
  constexpr float kPitch = 124;
  for (int i = 0; i < BrickPalette::kSize; ++i) {
    // Centres eight columns about the middle: index 0 gives -3.5 * 124 = -434 and index 7 gives
    // 434. Index 8 starts again at -434, in the lower row.
    float x = (float(i % 8) - 3.5f) * kPitch;
    float y = i < 8 ? 630 : 520;
    std::string name = std::string("maker-color-") + palette[std::size_t(i)].name;
    // The button's own image starts fully transparent, so at first just the brick on it is seen.
    // That image is what ChoiceMark returns below, and it is larger than the 92-unit brick, so it
    // can show around it.
    engine::Button& swatch =
        AddMakerButton(bar, name, "", {1, 1, 1, 0}, {0.5f, 0}, {x, y}, {118, 108},
                       On(maker, [i](LevelMaker& m) { m.SelectColor(i); }));
    engine::GameObject& brick = scene.CreateObject(name + "-brick", &swatch.gameObject());
    AddCenteredRect(brick, {0.5f, 0.5f}, {0, 0}, {92, 92});
    AddImage(brick, ArtSprite(brick, "bricks", palette[std::size_t(i)].name), {1, 1, 1, 1});
    // The setting is read while the canvas is built; changing it later does not add or remove
    // marks here.
    if (SceneValues::settings.brickMarks) {
      // The colour's mark, half the brick wide, as on the bricks of the field.
      engine::GameObject& mark = scene.CreateObject(name + "-mark", &brick);
      AddCenteredRect(mark, {0.5f, 0.5f}, {0, 0}, {46, 46});
      AddImage(mark, ArtSprite(mark, "bricks", palette[std::size_t(i)].mark), {1, 1, 1, 1});
    }
    // Pushed in palette order, so the place in `swatches` equals the index given to SelectColor.
    maker.swatches.push_back(ChoiceMark(swatch));
  }
}

void BuildTools(engine::GameObject& bar, LevelMaker& maker) {
  using Tool = LevelMaker::Tool;
  struct Entry {
    const char* name;
    // N_ just marks the text for translation; Tr looks it up when the button is made.
    const char* text;
    Tool tool;
  };
  // kBrick is chosen with a swatch; its place among the marks stays empty.
  maker.tools.push_back({});
  // The order here sets both the place on screen and the place in `maker.tools`: after the empty
  // first mark, block is 1, circle 2, eraser 3, capsule 4 and light 5. Moving an entry moves its
  // mark as well.
  const std::array<Entry, 5> entries{{
      {"maker-tool-block", N_("Block"), Tool::kUnbreakable},
      {"maker-tool-circle", N_("Circle"), Tool::kCircle},
      {"maker-tool-eraser", N_("Eraser"), Tool::kEraser},
      {"maker-tool-capsule", N_("Capsule"), Tool::kCapsule},
      {"maker-tool-light", texts::kLight, Tool::kLight},
  }};
  // Seven buttons share this row: the five tools at -3 to 1 times the pitch, then fill at 2 and
  // light off at 3. That runs from -423 to 423, with gaps of 9 between buttons 132 wide.
  constexpr float kPitch = 141;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    Tool tool = entry.tool;
    engine::Button& button = AddMakerButton(
        bar, entry.name, Tr(entry.text), kOrange, {0.5f, 0}, {(float(i) - 3) * kPitch, 745},
        {132, 100}, On(maker, [tool](LevelMaker& m) { m.SelectTool(tool); }), 31);
    maker.tools.push_back(ChoiceMark(button));
  }
  // Fill is switched on and off beside the chosen tool, so its mark has a field of its own and
  // stays out of `tools`.
  engine::Button& fill =
      AddMakerButton(bar, "maker-fill", Tr(texts::kFill), kRose, {0.5f, 0}, {2 * kPitch, 745},
                     {132, 100}, On(maker, [](LevelMaker& m) { m.ToggleFill(); }), 34);
  maker.fillMark = ChoiceMark(fill);
  AddMakerButton(bar, "maker-light-off", Tr(texts::kLightOff), kRose, {0.5f, 0}, {3 * kPitch, 745},
                 {132, 100}, On(maker, [](LevelMaker& m) { m.TakeLightAway(); }), 28);
}

void BuildRowAndLook(engine::GameObject& bar, LevelMaker& maker) {
  // The row's text sits left of the centre, and its slide and speed buttons follow to the right at
  // the same height.
  maker.rowLabel =
      AddText(bar, "maker-row-text", {-300, 405}, {470, 90}, 36).ref<engine::TextLabel>();
  struct Entry {
    const char* name;
    const char* text;
    float x;
    Action action;
  };
  const Entry entries[] = {
      {"maker-slide-left", texts::kSlideLeft, 40, [](LevelMaker& m) { m.SlideRow(-1); }},
      {"maker-slide-still", texts::kSlideStop, 160, [](LevelMaker& m) { m.SlideRow(0); }},
      {"maker-slide-right", texts::kSlideRight, 280, [](LevelMaker& m) { m.SlideRow(1); }},
      {"maker-speed-down", "-", 395, [](LevelMaker& m) { m.ChangeSpeed(-1); }},
      {"maker-speed-up", "+", 485, [](LevelMaker& m) { m.ChangeSpeed(1); }},
  };
  for (const Entry& entry : entries) {
    // The x position also picks the style: the slide buttons, up to 280, are 112 wide with words
    // in size 32, while the speed buttons, from 395, are 82 wide with a single sign in size 54.
    // Moving a button across 350 changes its look.
    float width = entry.x > 350 ? 82 : 112;
    // On takes its own copy of the action, so the click does not depend on this local table.
    AddMakerButton(bar, entry.name, Tr(entry.text), kViolet, {0.5f, 0}, {entry.x, 405}, {width, 96},
                   On(maker, entry.action), entry.x > 350 ? 54 : 32);
  }

  AddMakerButton(bar, "maker-look-previous", "<", kTeal, {0.5f, 0}, {-445, 290}, {100, 96},
                 On(maker, [](LevelMaker& m) { m.StepLook(-1); }), 54);
  maker.lookLabel =
      AddText(bar, "maker-look-text", {-250, 290}, {280, 90}, 40).ref<engine::TextLabel>();
  AddMakerButton(bar, "maker-look-next", ">", kTeal, {0.5f, 0}, {-55, 290}, {100, 96},
                 On(maker, [](LevelMaker& m) { m.StepLook(1); }), 54);
  AddMakerButton(bar, "maker-export", Tr(texts::kExport), kBlue, {0.5f, 0}, {330, 290}, {330, 96},
                 On(maker, [](LevelMaker& m) { m.AskExport(); }), 40);
}

void BuildActions(engine::GameObject& bar, LevelMaker& maker) {
  maker.statusLabel =
      AddText(bar, "maker-status", {0, 185}, {1020, 90}, 34).ref<engine::TextLabel>();
  AddMakerButton(bar, "maker-test-play", Tr(texts::kTestPlay), kGreen, {0.5f, 0}, {-355, 80},
                 {300, 120}, On(maker, [](LevelMaker& m) { m.TestPlay(); }), 44);
  engine::Button& check =
      AddMakerButton(bar, "maker-check", Tr(texts::kCheck), kOrange, {0.5f, 0}, {40, 80},
                     {470, 120}, On(maker, [](LevelMaker& m) { m.Check(); }), 36);
  // The check button's caption is kept so that the maker can change it. Without a label the field
  // is left as it was.
  if (engine::TextLabel* label = MakerButtonLabel(check)) {
    maker.checkLabel = label->ref<engine::TextLabel>();
  }
  AddMakerButton(bar, "maker-share", Tr(texts::kShare), kRose, {0.5f, 0}, {390, 80}, {210, 120},
                 On(maker, [](LevelMaker& m) { m.Share(); }), 44);
}

}  // namespace

// Meant to run once for a maker: `swatches` and `tools` are appended to without being cleared, so
// a second run would leave the old marks in front and shift the indexes.
void BuildMakerCanvas(engine::GameObject& canvas, LevelMaker& maker) {
  BuildHeader(canvas, maker);
  engine::GameObject& bar = canvas.scene().CreateObject("maker-bar", &canvas);
  // Anchored to both bottom corners: full canvas width, growing up from the lower edge.
  AddRect(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBarHeight});
  AddImage(bar, {}, kBar);
  BuildTools(bar, maker);
  BuildPalette(bar, maker);
  BuildRowAndLook(bar, maker);
  BuildActions(bar, maker);
}

}  // namespace brickfall
