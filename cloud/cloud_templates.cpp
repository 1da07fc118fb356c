/*
 * Builds the three cloud dialogs in code and registers each builder under its template name, so
 * that instantiating the template yields a finished object tree. A builder makes the panel, adds
 * the dialog's component to the root, then creates screens, labels and buttons and stores Refs to
 * the parts the component changes later. Clicks reach the component, or the scene's ButtonsClicks,
 * through Refs that are looked up at click time. The component must therefore exist before the
 * buttons are wired, and texts left empty here are filled in by the component's own code.
 */
#include "cloud/cloud_templates.hpp"

#include <array>

#include "cloud/cloud_data_window.hpp"
#include "cloud/cloud_replace_question.hpp"
#include "cloud/cloud_sign_in_dialog.hpp"
#include "cloud/cloud_window_parts.hpp"
#include "common/buttons_clicks.hpp"
#include "common/dialog_frame.hpp"
#include "common/ui_parts.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

using Look = CloudLook;
using Step = void (CloudDataWindow::*)();

constexpr engine::Vec2 kWindowSize{960, 1300};
constexpr engine::Vec2 kWide{Look::kButtonWidth, Look::kButtonHeight};
constexpr engine::Vec2 kHalf{345, Look::kButtonHeight};

/// A click that runs `step` on the window, if it is still there.
std::function<void()> On(CloudDataWindow& window, Step step) {
  // The handler holds a Ref instead of the reference it was given, because the button's click list
  // may outlive the window component; a dead Ref turns the click into nothing.
  engine::Ref<CloudDataWindow> self = window.ref<CloudDataWindow>();
  return [self, step] {
    if (CloudDataWindow* open = self.Get()) (open->*step)();
  };
}

/// A click on the scene's button handler.
std::function<void()> OnClicks(engine::GameObject& root, void (ButtonsClicks::*handler)()) {
  // ButtonsClicks is searched for on each click and not while building, so the handler needs no
  // ButtonsClicks to exist yet when the template is built. The root serves just as the way to the
  // engine.
  engine::Ref<engine::GameObject> self = root.ref();
  return [self, handler] {
    engine::GameObject* window = self.Get();
    ButtonsClicks* clicks = window ? ButtonsClicks::Find(window->engine()) : nullptr;
    if (clicks) (clicks->*handler)();
  };
}

/// A stat of the main screen: a name on the left, its value (returned) on the right.
engine::TextLabel& AddStat(engine::GameObject& screen, const std::string& name,
                           const std::string& caption, const std::string& icon, float y) {
  // The row is 760 wide. The icon, centred at 36 and 64 wide, takes 4 to 68; the caption starts at
  // 90 and is narrowed by the same 90, so it ends at the row's right edge.
  engine::Scene& scene = screen.scene();
  engine::GameObject& row = scene.CreateObject(name + "-row", &screen);
  AddCenteredRect(row, {0.5f, 0.5f}, {0, y}, {760, 80});
  engine::GameObject& mark = scene.CreateObject(name + "-icon", &row);
  AddCenteredRect(mark, {0, 0.5f}, {36, 0}, {64, 64});
  AddImage(mark, UiSprite(mark, icon), {1, 0.78f, 0.25f, 1});
  engine::GameObject& left = scene.CreateObject(name + "-caption", &row);
  AddRect(left, {0, 0}, {1, 1}, {0, 0.5f}, {90, 0}, {-90, 0});
  AddLabel(left, caption, 48, Look::kSoftInk, false).alignment =
      engine::TextLabel::Alignment::kLeft;
  engine::GameObject& right = scene.CreateObject(name, &row);
  // The value covers the whole row, caption included; right alignment against the caption's left
  // alignment is what keeps the two texts apart. The object bears the plain `name`, without a
  // suffix, unlike its siblings.
  AddRect(right, {0, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {0, 0});
  auto& value = AddLabel(right, "", 52, Look::kInk);
  value.alignment = engine::TextLabel::Alignment::kRight;
  return value;
}

void BuildOfflineScreen(engine::GameObject& panel, CloudDataWindow& window) {
  engine::GameObject& screen = AddCloudScreen(panel, "offline-screen");
  AddCloudIcon(screen, "offline-cloud", "cloud", 260, 240, Look::kGrey);
  AddCloudText(screen, "offline-title", Tr("You are offline"), 60, 64, true);
  AddCloudText(screen, "offline-text",
               Tr("Connect to the internet to keep your progress in the cloud or bring it back."),
               -120, 46, false, 200);
  window.OfflineScreen = screen.ref();
}

void BuildNotSignedScreen(engine::GameObject& panel, CloudDataWindow& window,
                          engine::GameObject& root) {
  engine::GameObject& screen = AddCloudScreen(panel, "not-signed-screen");
  AddCloudIcon(screen, "not-signed-cloud", "cloud", 280, 240, Look::kSky);
  AddCloudText(screen, "not-signed-title", Tr("Keep your progress safe"), 80, 62, true);
  AddCloudText(screen, "not-signed-text",
               Tr("Sign in to save your levels and stars in the cloud and to play them on another "
                  "device."),
               -90, 46, false, 200);
  // Signing in goes through ButtonsClicks and not through the window. The window changes its
  // screen later, when UserSignedCallback reports success, so nothing here switches screens.
  engine::Button& signIn =
      AddCloudButton(screen, "sign-in-button", Tr("Sign in"), Look::kGreen, {0, -320}, kWide,
                     OnClicks(root, &ButtonsClicks::PromptSignInToPlayServices));
  window.NotSignedScreen = screen.ref();
  window.SignInButton = signIn.gameObject().ref();
}

void BuildCloudDataScreen(engine::GameObject& panel, CloudDataWindow& window,
                          engine::GameObject& root) {
  engine::Scene& scene = panel.scene();
  engine::GameObject& screen = AddCloudScreen(panel, "cloud-data-screen");
  AddCloudText(screen, "cloud-data-title", Tr("This device"), 480, 58, true);
  // The three stats stand 85 apart (385, 300, 215). Their values start empty, and the Refs kept
  // here are the window's way to fill them in.
  window.CompletedLevels = AddStat(screen, "completed-levels", Tr("Completed levels"), "play", 385)
                               .ref<engine::TextLabel>();
  window.StarsNumber =
      AddStat(screen, "stars-number", Tr("Collected stars"), "star", 300).ref<engine::TextLabel>();
  window.TotalPlayTime =
      AddStat(screen, "total-play-time", Tr("Played time"), "resume", 215).ref<engine::TextLabel>();

  // SaveToCloud and not UploadToCloud: the public step is the one that may ask first when the
  // cloud game is further on, while UploadToCloud sends without asking.
  engine::Button& save =
      AddCloudButton(screen, "save-to-cloud-button", Tr("Upload to cloud"), Look::kSky, {0, 85},
                     kWide, On(window, &CloudDataWindow::SaveToCloud));
  // Behind the cloud game's button, seen while there is none.
  AddCloudText(screen, "no-cloud-game-text", Tr("No game in the cloud yet"), -65, 44).color =
      Look::kSoftInk;
  // Centred at -65 like the text above, so the button covers that text whenever it is active. It
  // has a height of its own, 150, to hold two lines: the caption and the date of the cloud game.
  engine::Button& cloudGame = AddCloudButton(screen, "go-to-cloud-game-button", Tr("Cloud game"),
                                             Look::kGreen, {0, -65}, {Look::kButtonWidth, 150},
                                             On(window, &CloudDataWindow::ShowCloudGameFileScreen));
  // The child is found by the button's name plus "-text" and dereferenced at once, so renaming the
  // button means changing this string too.
  engine::GameObject& caption = *cloudGame.gameObject().FindChild("go-to-cloud-game-button-text");
  // Raised by 22 to free the lower part of the button. The date below it is anchored to the bottom
  // edge and takes 14 to 70 of the 150.
  caption.GetComponent<engine::RectTransform>()->anchoredPosition = {0, 22};
  engine::GameObject& date = scene.CreateObject("cloud-game-date", &cloudGame.gameObject());
  AddRect(date, {0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {0, 56});
  auto& dateLabel = AddLabel(date, "", 40, {1, 1, 1, 0.9f}, false);
  // Hidden until a read has found a cloud game; TakeCloudRead sets the button and its date to
  // match the result.
  cloudGame.gameObject().SetActive(false);

  engine::Button& remove =
      AddCloudButton(screen, "delete-data-button", Tr("Delete data"), Look::kRed, {0, -225}, kWide,
                     On(window, &CloudDataWindow::ShowDeleteDataScreen));
  AddCloudButton(screen, "transfer-code-button", Tr("Transfer code"), Look::kViolet, {-187, -365},
                 kHalf, On(window, &CloudDataWindow::ShowTransferCode));
  // Like signing in, signing out is left to ButtonsClicks. UserSignedOutCallback then moves an
  // open window to its loading screen and on to the not-signed one.
  engine::Button& logout =
      AddCloudButton(screen, "logout-button", Tr("Sign out"), Look::kGrey, {187, -365}, kHalf,
                     OnClicks(root, &ButtonsClicks::PromptSignOutPlayServices));
  // Below its button, inside the panel: a caption and the code on a line of its own.
  engine::TextLabel& code = AddCloudText(screen, "transfer-code-text", "", -472, 40, true, 104);
  // The code stays out of sight until the player asks for it through ShowTransferCode, which works
  // on the Ref stored below.
  code.gameObject().SetActive(false);

  window.CloudDataScreen = screen.ref();
  window.SaveToCloudButton = save.gameObject().ref();
  window.GoToCloudGameScreenButton = cloudGame.gameObject().ref();
  window.LoadFromCloudButtonDate = dateLabel.ref<engine::TextLabel>();
  window.DeleteDataButton = remove.gameObject().ref();
  window.LogoutButton = logout.gameObject().ref();
  window.TransferCodeText = code.ref<engine::TextLabel>();
}

void BuildDeleteDataScreen(engine::GameObject& panel, CloudDataWindow& window) {
  engine::GameObject& screen = AddCloudScreen(panel, "delete-data-screen");
  AddCloudText(screen, "delete-data-title", Tr("Delete progress"), 420, 58, true);
  AddCloudText(screen, "delete-data-text",
               Tr("What is deleted cannot be brought back. Your sound setting stays."), 290, 44,
               false, 140);
  // Both delete buttons call the window's step directly; no question is put in between by this
  // builder, which is why the text above them warns that deleting is final.
  engine::Button& device =
      AddCloudButton(screen, "delete-device-data-button", Tr("Delete device progress"), Look::kRed,
                     {0, 110}, kWide, On(window, &CloudDataWindow::DeleteDeviceGame));
  engine::Button& cloud =
      AddCloudButton(screen, "delete-cloud-data-button", Tr("Delete the cloud game"), Look::kRed,
                     {0, -50}, kWide, On(window, &CloudDataWindow::DeleteCloudGame));
  // Starts hidden, so deleting a cloud game is not on offer until the window's own code activates
  // the button through DeleteCloudDataButton.
  cloud.gameObject().SetActive(false);
  // Back runs the same step that opens the main screen elsewhere, so no separate record of the
  // previous screen is kept.
  AddCloudButton(screen, "delete-data-back-button", Tr("Back"), Look::kViolet, {0, -380}, kWide,
                 On(window, &CloudDataWindow::ShowCloudDataScreen));
  window.DeleteDataScreen = screen.ref();
  window.DeleteDeviceDataButton = device.gameObject().ref();
  window.DeleteCloudDataButton = cloud.gameObject().ref();
}

void BuildLoadingScreen(engine::GameObject& panel, CloudDataWindow& window) {
  engine::GameObject& screen = AddCloudScreen(panel, "loading-screen");
  engine::GameObject& cloud = AddCloudIcon(screen, "loading-cloud", "cloud", 80, 260, Look::kSky);
  auto& animator = cloud.AddComponent<engine::Animator>();
  animator.controller = engine::Animations::Pulse(0.12f, 1.0f);
  // Unscaled time keeps the cloud pulsing even if the game's time scale is zero, in step with the
  // window's waits, which also count real time.
  animator.updateMode = engine::Animator::UpdateMode::kUnscaledTime;
  AddCloudText(screen, "loading-text", Tr("Please wait..."), -130, 54, true);
  window.LoadingScreen = screen.ref();
}

void BuildCloudGameScreen(engine::GameObject& panel, CloudDataWindow& window) {
  engine::GameObject& screen = AddCloudScreen(panel, "cloud-game-screen");
  AddCloudText(screen, "cloud-game-title", Tr("Cloud game"), 440, 58, true);
  // These four labels hold whole lines and not name and value pairs as on the main screen. They
  // stay empty until FillCloudGameFileScreen writes the cloud record into them.
  window.CloudGameSaveDataText =
      AddCloudText(screen, "cloud-game-date-text", "", 320, 48).ref<engine::TextLabel>();
  window.CloudGameCompletedLevelsText =
      AddCloudText(screen, "cloud-game-levels-text", "", 235, 48).ref<engine::TextLabel>();
  window.CloudGameStarsCollectedText =
      AddCloudText(screen, "cloud-game-stars-text", "", 150, 48).ref<engine::TextLabel>();
  window.CloudGamePlayedTimeText =
      AddCloudText(screen, "cloud-game-time-text", "", 65, 48).ref<engine::TextLabel>();
  // Loading replaces the device's progress without a further question from this builder; the note
  // under the button is the player's warning.
  engine::Button& load =
      AddCloudButton(screen, "load-game-from-cloud-button", Tr("Load to this device"), Look::kGreen,
                     {0, -110}, kWide, On(window, &CloudDataWindow::LoadCloudGameContent));
  AddCloudText(screen, "cloud-game-note", Tr("The progress on this device will be replaced."), -220,
               40, false);
  AddCloudButton(screen, "cloud-game-back-button", Tr("Back"), Look::kViolet, {0, -380}, kWide,
                 On(window, &CloudDataWindow::ShowCloudDataScreen));
  window.CloudGameScreen = screen.ref();
  window.LoadGameFromCloudButton = load.gameObject().ref();
}

/// The round close button at the panel's top right: closes the window and takes its back
/// action off the stack.
void AddCloseButton(engine::GameObject& panel, engine::GameObject& root) {
  engine::Scene& scene = panel.scene();
  engine::GameObject& close = scene.CreateObject(kCloudWindowClose, &panel);
  // Anchored to the top right corner: with its centre 80 in and 90 down, the 110 wide button lies
  // 25 from the right edge and 35 from the top.
  AddCenteredRect(close, {1, 1}, {-80, -90}, {110, 110});
  AddImage(close, UiSprite(close, "panel"), Look::kViolet, true);
  engine::GameObject& cross = scene.CreateObject("close-cloud-data-window-cross", &close);
  AddCenteredRect(cross, {0.5f, 0.5f}, {0, 0}, {84, 84});
  AddImage(cross, UiSprite(cross, "close"), {1, 1, 1, 1});
  close.AddComponent<engine::Button>().AddClickHandler(CloseDialogClick(root));
}

void BuildCloudGameWindow(engine::GameObject& root) {
  root.SetName("cloud-game-window");
  // The tag sits on the root, the same object that carries CloudDataWindow, so finding the object
  // by tag also gives the component.
  root.SetTag(CloudDataWindow::kTag);
  engine::GameObject& panel = BuildCloudDialog(root, "cloud-window", Tr("Cloud save"), kWindowSize);
  // Added before the screens, since their builders take the window to bind clicks and to store
  // Refs in it. The root goes along to those parts whose clicks need ButtonsClicks or close the
  // whole dialog.
  auto& window = root.AddComponent<CloudDataWindow>();
  window.Dialog = panel.ref();
  BuildOfflineScreen(panel, window);
  BuildNotSignedScreen(panel, window, root);
  BuildCloudDataScreen(panel, window, root);
  BuildDeleteDataScreen(panel, window);
  BuildLoadingScreen(panel, window);
  BuildCloudGameScreen(panel, window);
  AddCloseButton(panel, root);
}

void BuildSignInDialog(engine::GameObject& root) {
  root.SetName("cloud-sign-in");
  engine::GameObject& panel =
      BuildCloudDialog(root, "cloud-sign-in", Tr("Cloud save"), {940, 1140});
  // Over the cloud window, whose sign-in button may open it.
  root.GetComponent<engine::Canvas>()->sortingOrder += 5;
  auto& dialog = root.AddComponent<CloudSignInDialog>();
  engine::Ref<CloudSignInDialog> self = dialog.ref<CloudSignInDialog>();
  // The same pattern as On, for this dialog's type: the returned click copies the Ref and the
  // step, so it stays valid after this builder and the lambda itself are gone.
  auto on = [self](void (CloudSignInDialog::*step)()) {
    return [self, step] {
      if (CloudSignInDialog* open = self.Get()) (open->*step)();
    };
  };

  engine::GameObject& choices = AddCloudScreen(panel, "cloud-sign-in-choices");
  // This page has to be switched on here, because CloudSignInDialog has no OnCreated that picks a
  // first page. The code page is left alone; ShowCodePage activates it.
  choices.SetActive(true);
  AddCloudText(choices, "cloud-sign-in-title", Tr("Keep your progress safe in the cloud"), 330, 56,
               true, 160);
  AddCloudText(choices, "cloud-sign-in-text",
               Tr("Your levels, stars and hearts go with you to a new phone or a second device."),
               170, 44, false, 160);
  AddCloudButton(choices, "cloud-sign-in-create-button", Tr("Create cloud account"), Look::kGreen,
                 {0, -10}, kWide, on(&CloudSignInDialog::CreateAccount));
  AddCloudButton(choices, "cloud-sign-in-code-button", Tr("I have a transfer code"), Look::kSky,
                 {0, -160}, kWide, on(&CloudSignInDialog::ShowCodePage));
  // The name must be kNotNowButton: CloudSignInPrompt::Ask gives that name to the back action, so
  // the back key clicks whatever button bears it.
  AddCloudButton(choices, CloudSignInDialog::kNotNowButton, Tr("Not now"), Look::kGrey, {0, -310},
                 kWide, on(&CloudSignInDialog::NotNow));
  // Each page has a status label of its own, and SetStatus writes to both, so a message is right
  // whichever page is in view.
  auto& choicesStatus = AddCloudText(choices, "cloud-sign-in-status", "", -430, 40, false, 100);

  engine::GameObject& code = AddCloudScreen(panel, "cloud-sign-in-code-page");
  AddCloudText(code, "cloud-sign-in-code-title", Tr("Transfer code"), 360, 56, true);
  AddCloudText(
      code, "cloud-sign-in-code-text",
      Tr("Type the code shown under Transfer code in the cloud save of your other device."), 220,
      44, false, 160);
  engine::GameObject& box = panel.scene().CreateObject("cloud-sign-in-code-field", &code);
  AddCenteredRect(box, {0.5f, 0.5f}, {0, 70}, {Look::kButtonWidth, 120});
  AddImage(box, UiSprite(box, "panel-wide"), {1, 1, 1, 1}, true);
  engine::GameObject& typed = panel.scene().CreateObject("cloud-sign-in-code-typed", &box);
  // Stretched over the box and 60 narrower, which leaves a margin of 30 on each side of the typed
  // text.
  AddRect(typed, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, 0});
  auto& typedLabel = AddLabel(typed, "", 50, Look::kInk);
  auto& field = box.AddComponent<engine::TextField>();
  // The field shows its text through this separate label, so the label is created first and handed
  // over as a Ref.
  field.label = typedLabel.ref<engine::TextLabel>();
  field.placeholder = "XXXX-XXXX-XXXX-XXXX";  // the code's form, the same everywhere
  field.textColor = Look::kInk;
  field.placeholderColor = {Look::kInk.r, Look::kInk.g, Look::kInk.b, 0.35f};
  // The form above has 19 characters, four groups of four and three dashes, so 24 leaves room for
  // five more, such as stray spaces.
  field.maxLength = 24;
  field.upperCase = true;
  // Submitting from the field and tapping the button below run the same step, so both get the
  // check for an empty code.
  field.onSubmit = on(&CloudSignInDialog::SubmitCode);
  auto& codeStatus = AddCloudText(code, "cloud-sign-in-code-status", "", -50, 40, false, 100);
  AddCloudButton(code, "cloud-sign-in-submit-button", Tr("Sign in"), Look::kGreen, {0, -180}, kWide,
                 on(&CloudSignInDialog::SubmitCode));
  // ShowCodePage pushes a back action for this name, so the back key returns to the choices on
  // this page instead of answering "Not now".
  AddCloudButton(code, CloudSignInDialog::kCodeBackButton, Tr("Back"), Look::kViolet, {0, -330},
                 kWide, on(&CloudSignInDialog::ShowChoices));

  // The dialog treats a null Ref as a missing part and skips it, so a Ref left out here would make
  // a page or a message silently fail to appear.
  dialog.choices = choices.ref();
  dialog.codePage = code.ref();
  dialog.codeField = field.ref<engine::TextField>();
  dialog.choicesStatus = choicesStatus.ref<engine::TextLabel>();
  dialog.codeStatus = codeStatus.ref<engine::TextLabel>();
}

/// One side of the replace question: a card titled `title` with the game's levels, stars, play
/// time and date.
void AddGameCard(engine::GameObject& parent, const std::string& name, const std::string& title,
                 float x, engine::Color tint, std::array<engine::Ref<engine::TextLabel>*, 4> out) {
  engine::Scene& scene = parent.scene();
  engine::GameObject& card = scene.CreateObject(name, &parent);
  // Called with x at -192 and 192, the 370 wide cards reach from 7 to 377 on either side of the
  // middle, leaving a gap of 14.
  AddCenteredRect(card, {0.5f, 0.5f}, {x, 40}, {370, 400});
  AddImage(card, UiSprite(card, "panel"), tint);
  engine::GameObject& heading = scene.CreateObject(name + "-title", &card);
  AddRect(heading, {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-30, 64});
  AddLabel(heading, title, 44, Look::kInk);
  // Icons for the first three rows; the date has none. Their order must match that of `out`:
  // levels, stars, play time, date.
  const char* icons[] = {"play", "star", "resume"};
  for (int row = 0; row < 4; ++row) {
    engine::GameObject& line = scene.CreateObject(name + "-row-" + std::to_string(row), &card);
    // Row centres step down by 75: 55, -20, -95 and -170. With a height of 64 each, 11 stays free
    // between rows.
    AddCenteredRect(line, {0.5f, 0.5f}, {0, 55.0f - 75.0f * float(row)}, {310, 64});
    float textLeft = 0;
    // Also keeps `row` within the three entries of `icons`. The icon takes 0 to 52 of the line, so
    // text starting at 70 leaves 18 between them.
    if (row < 3) {
      engine::GameObject& icon = scene.CreateObject(name + "-icon-" + std::to_string(row), &line);
      AddCenteredRect(icon, {0, 0.5f}, {26, 0}, {52, 52});
      AddImage(icon, UiSprite(icon, icons[row]), {1, 0.78f, 0.25f, 1});
      textLeft = 70;
    }
    engine::GameObject& value = scene.CreateObject(name + "-value-" + std::to_string(row), &line);
    // Moved right and narrowed by the same amount, so the text ends at the line's edge: 240 wide
    // next to an icon, the full 310 for the date, which is centred.
    AddRect(value, {0, 0}, {1, 1}, {0, 0.5f}, {textLeft, 0}, {-textLeft, 0});
    auto& label =
        AddLabel(value, "", row < 3 ? 44 : 38, row < 3 ? Look::kInk : Look::kSoftInk, row < 3);
    label.alignment =
        row < 3 ? engine::TextLabel::Alignment::kLeft : engine::TextLabel::Alignment::kCenter;
    *out[std::size_t(row)] = label.ref<engine::TextLabel>();
  }
}

void BuildReplaceQuestion(engine::GameObject& root) {
  root.SetName("cloud-replace-question");
  // The size repeats the numbers of kWindowSize but is written out here, so a change to that
  // constant does not reach this panel.
  engine::GameObject& panel =
      BuildCloudDialog(root, "cloud-replace", Tr("Cloud save"), {960, 1300});
  // Over the cloud window that asks it.
  root.GetComponent<engine::Canvas>()->sortingOrder += 5;
  // The card builder writes straight into this component's fields through the pointers passed
  // below, so it has to exist by then.
  auto& question = root.AddComponent<CloudReplaceQuestion>();
  engine::Ref<CloudReplaceQuestion> self = question.ref<CloudReplaceQuestion>();
  auto on = [self](void (CloudReplaceQuestion::*step)()) {
    return [self, step] {
      if (CloudReplaceQuestion* open = self.Get()) (open->*step)();
    };
  };
  engine::GameObject& screen = AddCloudScreen(panel, "cloud-replace-screen");
  // The only screen of this dialog, and CloudReplaceQuestion never switches screens, so it is
  // activated while building.
  screen.SetActive(true);
  AddCloudText(screen, "cloud-replace-title", Tr("Replace the cloud game?"), 455, 58, true);
  AddCloudText(screen, "cloud-replace-text",
               Tr("The game in the cloud has more levels passed or a longer play time than this "
                  "device. Uploading replaces it."),
               330, 42, false, 150);
  // The four pointers follow the row order of the card; swapping two would put a figure beside the
  // wrong icon without any error.
  AddGameCard(screen, "cloud-replace-device", Tr("This device"), -192, {0.45f, 0.66f, 0.98f, 0.18f},
              {&question.deviceLevels, &question.deviceStars, &question.devicePlayTime,
               &question.deviceDate});
  AddGameCard(
      screen, "cloud-replace-cloud", Tr("Cloud game"), 192, {0.38f, 0.8f, 0.52f, 0.22f},
      {&question.cloudLevels, &question.cloudStars, &question.cloudPlayTime, &question.cloudDate});
  AddCloudButton(screen, "cloud-replace-confirm-button", Tr("Replace the cloud game"), Look::kRed,
                 {0, -290}, kWide, on(&CloudReplaceQuestion::Replace));
  // Ask pushes its back action under kCancelButton, so the back key takes the same path as a tap:
  // Cancel, then Close.
  AddCloudButton(screen, CloudReplaceQuestion::kCancelButton, Tr("Cancel"), Look::kViolet,
                 {0, -440}, kWide, on(&CloudReplaceQuestion::Cancel));
}

}  // namespace

// Has to run before one of these dialogs is opened, as they are fetched from the resources by
// these names. The names must stay the constants that the opening code uses.
void RegisterCloudTemplates(engine::Resources& resources) {
  resources.RegisterTemplate(kCloudWindow, BuildCloudGameWindow);
  resources.RegisterTemplate(CloudSignInDialog::kTemplate, BuildSignInDialog);
  resources.RegisterTemplate(CloudReplaceQuestion::kTemplate, BuildReplaceQuestion);
}

}  // namespace brickfall
