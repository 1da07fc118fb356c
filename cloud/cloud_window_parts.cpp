/*
 * Builds the pieces the cloud save's dialogs are put together from: a titled panel, hidden screens
 * inside it, and the texts, buttons and icons placed on a screen. Callers start with the panel,
 * add screens to it and then hang the other parts on a screen, each as a new child object of the
 * parent passed in. Nothing is kept here between calls; the object tree holds the result.
 */
#include "cloud/cloud_window_parts.hpp"

#include "common/buttons_clicks.hpp"
#include "common/dialog_frame.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/shadow.hpp"

namespace brickfall {

namespace {

/// Room between a text and the sides of its parent.
constexpr float kTextMargin = 110;
/// Buttons narrower than this take a smaller caption.
constexpr float kNarrowButton = 500;

}  // namespace

engine::GameObject& BuildCloudDialog(engine::GameObject& root, const std::string& name,
                                     const std::string& title, engine::Vec2 size) {
  engine::Scene& scene = root.scene();
  engine::GameObject& panel = BuildDialogFrame(root, name, size, CloudLook::kPanel);

  // Between the cloud on the left and the close button on the right, so that a long title
  // shrinks rather than runs under them.
  engine::GameObject& heading = scene.CreateObject(name + "-title", &panel);
  // Stretched across the panel's top and 360 narrower than it, which leaves 180 free at each side.
  // The cloud, 110 wide and centred at 110, ends at 165 and so stays clear of the title.
  AddRect(heading, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-360, 100});
  AddLabel(heading, title, 68, CloudLook::kInk);
  engine::GameObject& cloud = scene.CreateObject(name + "-title-cloud", &panel);
  AddCenteredRect(cloud, {0, 1}, {110, -90}, {110, 110});
  AddImage(cloud, UiSprite(cloud, "cloud"), CloudLook::kSky);
  return panel;
}

engine::GameObject& AddCloudScreen(engine::GameObject& panel, const std::string& name) {
  engine::GameObject& screen = panel.scene().CreateObject(name, &panel);
  // Anchored to the panel's bottom and 170 shorter than it, so the screen's centre lies 85 below
  // the panel's; the `y` of parts placed on a screen counts from there.
  AddRect(screen, {0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -CloudLook::kTitleHeight});
  screen.SetActive(false);
  return screen;
}

engine::TextLabel& AddCloudText(engine::GameObject& parent, const std::string& name,
                                const std::string& text, float y, float fontSize, bool bold,
                                float height) {
  engine::GameObject& object = parent.scene().CreateObject(name, &parent);
  // A `height` of 0 gives one line's room: a font size of 40 makes the box 60 high.
  AddRect(object, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, y},
          {-2 * kTextMargin, height > 0 ? height : fontSize * 1.5f});
  return AddLabel(object, text, fontSize, CloudLook::kInk, bold);
}

engine::Button& AddCloudButton(engine::GameObject& parent, const std::string& name,
                               const std::string& caption, engine::Color color, engine::Vec2 at,
                               engine::Vec2 size, std::function<void()> click) {
  engine::Scene& scene = parent.scene();
  engine::GameObject& object = scene.CreateObject(name, &parent);
  AddCenteredRect(object, {0.5f, 0.5f}, at, size);
  AddImage(object, UiSprite(object, "button"), color, true);
  auto& button = object.AddComponent<engine::Button>();
  engine::GameObject& text = scene.CreateObject(name + "-text", &object);
  text.AddComponent<engine::RectTransform>().Stretch();
  AddLabel(text, caption, size.x < kNarrowButton ? 44 : 52, {1, 1, 1, 1});
  text.AddComponent<engine::Shadow>().color = {0, 0, 0, 0.25f};
  engine::Ref<engine::Button> self = button.ref<engine::Button>();
  // The handler reaches the button through a Ref and does nothing once that no longer resolves.
  // `click` must hold a function, as it is called untested.
  button.AddClickHandler([self, click = std::move(click)] {
    engine::Button* pressed = self.Get();
    if (!pressed) return;
    if (ButtonsClicks* clicks = ButtonsClicks::Find(pressed->engine())) clicks->SoundClick();
    click();
  });
  return button;
}

engine::GameObject& AddCloudIcon(engine::GameObject& parent, const std::string& name,
                                 const std::string& sprite, float y, float size,
                                 engine::Color color) {
  engine::GameObject& icon = parent.scene().CreateObject(name, &parent);
  AddCenteredRect(icon, {0.5f, 0.5f}, {0, y}, {size, size});
  AddImage(icon, UiSprite(icon, sprite), color);
  return icon;
}

}  // namespace brickfall
