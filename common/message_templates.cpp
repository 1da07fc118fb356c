/*
 * Defines two builders that each fill a root object with a canvas, a panel and a text, and
 * registers them as templates. Each ends by putting a component on the root that refers to the
 * text label, so whoever creates a message can set its text without knowing the objects below. The
 * top message lets the pointer through, while the dialog carries a button that destroys it.
 */
#include "common/message_templates.hpp"

#include "common/canvas_order.hpp"
#include "common/generic_message.hpp"
#include "common/generic_top_message.hpp"
#include "common/top_message_motion.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

void BuildTopMessage(engine::GameObject& root) {
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = CanvasOrder::kTopMessage;
  // This order is above the dialogs', so a canvas that took the pointer would block whatever lies
  // under the message.
  canvas.receivesPointer = false;
  root.AddComponent<engine::RectTransform>();

  engine::Scene& scene = root.scene();
  engine::GameObject& panel = scene.CreateObject("message-panel", &root);
  auto& panelRect = panel.AddComponent<engine::RectTransform>();
  panelRect.anchorMin = panelRect.anchorMax = {0.5f, 1};
  panelRect.pivot = {0.5f, 1};
  // With anchor and pivot on the top edge, the panel hangs 36 units below the top of the canvas.
  panelRect.anchoredPosition = {0, -36};
  panelRect.sizeDelta = {980, 150};
  auto& panelImage = panel.AddComponent<engine::Image>();
  panelImage.sprite = UiSprite(root, "panel");
  panelImage.color = {0.09f, 0.08f, 0.13f, 0.88f};
  panelImage.raycastTarget = false;
  panel.AddComponent<TopMessageMotion>();

  engine::GameObject& text = scene.CreateObject("message-text", &panel);
  auto& textRect = text.AddComponent<engine::RectTransform>();
  textRect.Stretch();
  // On a stretched rect a negative size is an inset: 30 units stay free on the left and on the
  // right.
  textRect.sizeDelta = {-60, 0};
  auto& label = text.AddComponent<engine::TextLabel>();
  label.fontSize = 44;
  auto& shadow = text.AddComponent<engine::Shadow>();

  auto& top = root.AddComponent<GenericTopMessage>();
  top.message = label.ref<engine::TextLabel>();
  top.shadow = shadow.ref<engine::Shadow>();
}

void BuildMessageDialog(engine::GameObject& root) {
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = CanvasOrder::kMessageDialog;
  root.AddComponent<engine::RectTransform>();
  engine::Scene& scene = root.scene();

  engine::GameObject& dim = scene.CreateObject("message-dim", &root);
  dim.AddComponent<engine::RectTransform>().Stretch();
  dim.AddComponent<engine::Image>().color = {0, 0, 0, 0.55f};

  engine::GameObject& panel = scene.CreateObject("message-dialog", &root);
  auto& panelRect = panel.AddComponent<engine::RectTransform>();
  panelRect.sizeDelta = {900, 520};
  auto& panelImage = panel.AddComponent<engine::Image>();
  panelImage.sprite = UiSprite(root, "panel");
  panelImage.color = {1, 0.97f, 0.93f, 1};

  engine::GameObject& text = scene.CreateObject("message-text", &panel);
  auto& textRect = text.AddComponent<engine::RectTransform>();
  textRect.Stretch();
  // The text area starts at 0.3 of 520, which is 156; half of the 60 taken off its height raises
  // that to 186, clear of the button, whose top is at 50 + 120 = 170.
  textRect.anchorMin = {0, 0.3f};
  textRect.sizeDelta = {-100, -60};
  auto& label = text.AddComponent<engine::TextLabel>();
  label.fontSize = 50;
  label.color = {0.25f, 0.2f, 0.3f, 1};

  engine::GameObject& close = scene.CreateObject("message-close-button", &panel);
  auto& closeRect = close.AddComponent<engine::RectTransform>();
  closeRect.anchorMin = closeRect.anchorMax = {0.5f, 0};
  closeRect.pivot = {0.5f, 0};
  closeRect.anchoredPosition = {0, 50};
  closeRect.sizeDelta = {360, 120};
  auto& closeImage = close.AddComponent<engine::Image>();
  closeImage.sprite = UiSprite(root, "button");
  closeImage.color = {0.55f, 0.7f, 1, 1};
  auto& button = close.AddComponent<engine::Button>();
  engine::GameObject& closeText = scene.CreateObject("message-close-text", &close);
  closeText.AddComponent<engine::RectTransform>().Stretch();
  auto& closeLabel = closeText.AddComponent<engine::TextLabel>();
  // Translated once, when the dialog is built; nothing here updates the caption afterwards.
  closeLabel.text = Tr("OK");
  closeLabel.fontSize = 52;
  closeLabel.bold = true;
  engine::Ref<engine::GameObject> dialog = root.ref();
  // The handler holds a Ref to the root, so it does nothing if the dialog is already gone.
  button.AddClickHandler([dialog] {
    if (engine::GameObject* object = dialog.Get()) object->scene().Destroy(*object);
  });

  root.AddComponent<GenericMessage>().message = label.ref<engine::TextLabel>();
}

}  // namespace

// The builders are local to this file, so other code reaches them through these names.
void RegisterMessageTemplates(engine::Resources& resources) {
  resources.RegisterTemplate("ui/generic-message-top", BuildTopMessage);
  resources.RegisterTemplate("ui/generic-message", BuildMessageDialog);
}

}  // namespace brickfall
