#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text_label.hpp"
#include "state/game_data.hpp"

namespace engine {
class Engine;
}

namespace brickfall {

/// The cloud save window "ui/cloud-game-window" (tagged "CloudWindow"): the player compares the
/// device's progress with the cloud game, uploads, loads the cloud game into the device, or
/// deletes either side. Six screens, one shown at a time; the choice between offline, not
/// signed in and the main screen is made once, when the window opens.
class CloudDataWindow : public engine::Component {
 public:
  /// Real-time waits before the menu reloads, milliseconds: [min, max) each.
  static constexpr int kDeviceDeleteMinMs = 2000;
  static constexpr int kDeviceDeleteMaxMs = 4000;
  static constexpr int kCloudLoadMinMs = 1500;
  static constexpr int kCloudLoadMaxMs = 3000;
  static constexpr int kSignOutMinMs = 1000;
  static constexpr int kSignOutMaxMs = 2000;
  /// The window's tag.
  static constexpr const char* kTag = "CloudWindow";

  engine::Ref<engine::GameObject> Dialog;
  engine::Ref<engine::GameObject> NotSignedScreen;
  engine::Ref<engine::GameObject> SignInButton;
  engine::Ref<engine::GameObject> OfflineScreen;
  engine::Ref<engine::GameObject> CloudDataScreen;
  engine::Ref<engine::GameObject> SaveToCloudButton;
  engine::Ref<engine::GameObject> GoToCloudGameScreenButton;
  engine::Ref<engine::TextLabel> LoadFromCloudButtonDate;
  engine::Ref<engine::TextLabel> StarsNumber;
  engine::Ref<engine::TextLabel> CompletedLevels;
  engine::Ref<engine::TextLabel> TotalPlayTime;
  engine::Ref<engine::GameObject> DeleteDataButton;
  engine::Ref<engine::GameObject> LogoutButton;
  engine::Ref<engine::GameObject> DeleteDataScreen;
  engine::Ref<engine::GameObject> DeleteDeviceDataButton;
  engine::Ref<engine::GameObject> DeleteCloudDataButton;
  engine::Ref<engine::GameObject> LoadingScreen;
  engine::Ref<engine::GameObject> LoadGameFromCloudButton;
  engine::Ref<engine::GameObject> CloudGameScreen;
  engine::Ref<engine::TextLabel> CloudGameSaveDataText;
  engine::Ref<engine::TextLabel> CloudGameCompletedLevelsText;
  engine::Ref<engine::TextLabel> CloudGameStarsCollectedText;
  engine::Ref<engine::TextLabel> CloudGamePlayedTimeText;
  /// The main screen's transfer code, shown behind its button.
  engine::Ref<engine::TextLabel> TransferCodeText;
  bool connectionAvaliable = false;
  bool userSigned = false;
  bool previouslySavedToCloud = false;
  std::optional<GameData> deserializedDataFromCloud;

  /// Runs once when the window is created: picks its first screen.
  void OnCreated() override;

  void ShowLoadingScreen();
  void ShowSignInScreen();
  void ShowCloudDataScreen();
  void SaveToCloud();
  void ShowDeleteDataScreen();
  void DeleteCloudGame();
  void DeleteDeviceGame();
  void ShowCloudGameFileScreen();
  void LoadCloudGameContent();
  /// Shows this account's transfer code on the main screen.
  void ShowTransferCode();

  /// After every successful sign-in: an open window shows its main screen.
  static void UserSignedCallback(engine::Engine& engine);
  /// After a sign-out: an open window waits a moment on its loading screen, then shows the
  /// not-signed screen.
  static void UserSignedOutCallback(engine::Engine& engine);

  /// Whether an upload of the device's progress would replace a cloud game that has more levels
  /// passed or a longer play time: then the player is asked first.
  bool UploadWouldLoseProgress() const;

  /// "{h}h {m}min" of `seconds`, whole hours and the minutes within the hour.
  static std::string PlayTimeText(int seconds);
  /// A "M/d/yyyy" date shown as "Mar/7/2024"; "1/1/1999" with no record, and the stored text
  /// without its control characters when it is not such a date.
  static std::string ShownDate(const std::optional<GameData>& record);

 private:
  void CheckPlayServicesStatus();
  void OpenCorrespondingDialog();
  void SetCloudDataScreenValues();
  void DeserializeDataFromCloud();
  void SetUpDeleteDataScreen();
  void SetUpCloudGameFileScreen();
  /// The end of a read: the cloud game it found into `deserializedDataFromCloud` (none when the
  /// slot is empty or holds no cloud game this device can load), the main screen's cloud game
  /// button and date set to match. True when there is a cloud game in hand.
  bool TakeCloudRead();
  /// Fills the cloud game screen from `deserializedDataFromCloud` and shows it.
  void FillCloudGameFileScreen();
  /// Fills the main screen's figures of the device.
  void FillDeviceValues();
  /// Uploads the device's progress without asking.
  void UploadToCloud();
  /// The end of an upload: the main screen, read anew; the cloud game screen after it when the
  /// cloud kept another device's game.
  void UploadEnded();
  /// Loads the menu scene after `milliseconds` of real time. The wait belongs to the scene, not
  /// to the window: closing the window does not cancel it.
  void ReloadMenuAfter(int milliseconds);
  std::string GetDateFromGameData() const;
  int GetCompletedLevelsNumber(bool device) const;
  int GetCollectedStarsNumber(bool device) const;
  std::string GetTimeFromSecondsPlayed(bool device) const;
  /// The device's level records (true) or the cloud game's; null when there are none.
  const std::vector<LevelData>* Levels(bool device) const;
  int LevelCount(bool device) const;
  /// Shows `screen` and hides the other five.
  void Show(const engine::Ref<engine::GameObject>& screen);
  /// The window's ended actions: they do nothing once the window is gone.
  std::function<void()> Later(void (CloudDataWindow::*step)());
  /// The cloud game screen follows the read under way (after an upload the cloud did not take).
  bool showCloudGameAfterRead_ = false;
};

}  // namespace brickfall
